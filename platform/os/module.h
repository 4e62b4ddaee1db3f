// Loadable modules (shared libraries), loaded from an absolute path only.
#pragma once

#include <string>

using TModuleHandle = void*; // nullptr = not loaded

// Called first at start: on Windows the system then loads libraries it needs by name from
// its own folder only; elsewhere nothing to do.
void RestrictModuleSearch();

// The file name of the module `base` as the system names such files ("Vort1.so", "Vort1.dll").
std::string ModuleFileName(const std::string& base);

// nullptr when the path is not absolute, the file is missing or cannot be loaded.
TModuleHandle LoadModule(const std::string& absolutePath);
// nullptr when the module has no such export.
void* GetModuleExport(TModuleHandle module, const char* name);
// True on success; a null handle answers false.
bool FreeModule(TModuleHandle module);
