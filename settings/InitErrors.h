// What CConfigData's start-up failures say: fixed English texts, shown to the
// player in a box before any sheet. The profile tool says the same where it
// meets the same failure.
#pragma once

#include "libs/base/GameFiles.h"
#include "libs/base/JoinTexts.h"

inline constexpr char kErrorInitializingFactory[] = "Error initializing engine factory";

namespace init_errors {
inline constexpr auto kErrorLoadingRenderer = base::JoinTexts("Error loading ", kRendererLibrary);
inline constexpr auto kNoDescriptorExport = base::JoinTexts("CRD function not found in ", kRendererLibrary);
}  // namespace init_errors

// The renderer library, its descriptor export, its descriptor.
inline constexpr const char* kErrorLoadingRenderer = init_errors::kErrorLoadingRenderer.data();
inline constexpr const char* kNoDescriptorExport = init_errors::kNoDescriptorExport.data();
inline constexpr char kErrorCreatingDescriptor[] = "Error creating renderer descriptor";

// A data file's path that cannot be made absolute (MakeDataPathAbsolute).
inline constexpr char kNoCurrentFolder[] = "Cannot find the current folder";
inline constexpr char kDataPathTooLong[] = "Path of the data folder is too long";
