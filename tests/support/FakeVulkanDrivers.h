// Vulkan driver manifests for tests: the fake drivers that crash, hang or
// are slow when loaded, and Mesa's software driver when it is installed.
// The loader reads the list of manifests from VK_DRIVER_FILES.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "libs/renderer/system/vulkan/VulkanDevices.h"

enum class FakeDriver { Crashes, Hangs, IsSlow };

// Writes a manifest naming the fake driver's library into `folder`.
std::filesystem::path WriteFakeDriverManifest(const std::filesystem::path& folder, FakeDriver driver);

// A driver of its own named `name` in `folder` (a copy of the fake ICD) that
// reports `devices`, and the manifest that names it.
std::filesystem::path WriteFakeIcd(const std::filesystem::path& folder, const std::string& name,
                                   const std::vector<renderer::VulkanDevice>& devices);

// Mesa's llvmpipe manifest; empty when mesa-vulkan-drivers is not installed.
std::string LlvmpipeManifest();

// `manifests` joined with ':' for VK_DRIVER_FILES.
std::string DriverFileList(const std::vector<std::string>& manifests);

// The processes running `program` (an absolute path), by their ids.
std::vector<int> ProcessesRunning(const std::filesystem::path& program);

// The ids of this process's children, zombies included.
std::vector<int> ChildProcesses();
