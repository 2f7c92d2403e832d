// Run-time loading of the renderer library, in the shape the system code
// expects of Win32. Libraries are looked up in the executable's own folder
// only, never in the current directory or the loader's search path, so a game
// folder cannot be made to load a library from somewhere else.
#pragma once

struct ModuleHandle;
using HMODULE = ModuleHandle*;
using FARPROC = void (*)();

// Loads `fileName` (a bare file name such as "D3D.dll") from the folder of the
// running executable. Null when it is not there or cannot be loaded.
HMODULE LoadLibraryA(const char* fileName);

// The exported function `procName` of the module. A stdcall-decorated name
// ("_Name@N") is looked up as "Name". Null when the module lacks it.
FARPROC GetProcAddress(HMODULE module, const char* procName);

// Unloads a module LoadLibraryA returned; true on success.
bool FreeLibrary(HMODULE module);
