// Vulkan driver manifests for tests: the fake drivers that crash, hang or
// are slow when loaded, and Mesa's software driver when it is installed.
// The loader reads the list of manifests from VK_DRIVER_FILES.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum class FakeDriver { Crashes, Hangs, IsSlow };

// Writes a manifest naming the fake driver's library into `folder`.
std::filesystem::path WriteFakeDriverManifest(const std::filesystem::path& folder, FakeDriver driver);

// Mesa's llvmpipe manifest; empty when mesa-vulkan-drivers is not installed.
std::string LlvmpipeManifest();

// `manifests` joined with ':' for VK_DRIVER_FILES.
std::string DriverFileList(const std::vector<std::string>& manifests);

// The processes running `program` (an absolute path), by their ids.
std::vector<int> ProcessesRunning(const std::filesystem::path& program);

// The ids of this process's children, zombies included.
std::vector<int> ChildProcesses();
