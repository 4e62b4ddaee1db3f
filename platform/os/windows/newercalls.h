// The system's calls that Windows Vista lacks (the manifest promises Vista; they came with
// Windows 7 or its loader update), looked up at run time: where one is missing, the caller
// takes the older call. Include after systemapi.h.
#pragma once

#include <shlobj.h>

#include <string>

#include "platform/os/module.h"

struct TNewerCalls {
    BOOL(WINAPI* SetThreadErrorMode)(DWORD, LPDWORD) = nullptr;
    HRESULT(WINAPI* SHGetKnownFolderPath)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*) = nullptr;
    BOOL(WINAPI* SetDefaultDllDirectories)(DWORD) = nullptr; // and the LOAD_LIBRARY_SEARCH_ flags
};

// The calls as the given libraries of the process have them (each null where not).
TNewerCalls LookUpNewerCalls(const wchar_t* kernel, const wchar_t* shell);
// The system's own, looked up at the first call.
const TNewerCalls& NewerCalls();

// What the system layer does with them, each through the older call where one is null.
void RestrictModuleSearchWith(const TNewerCalls& calls);
TModuleHandle LoadModuleWith(const std::string& absolutePath, const TNewerCalls& calls);
bool ProbeModuleWith(const std::string& absolutePath, const char* exportName, const TNewerCalls& calls);
std::string DocumentsFolderWith(const TNewerCalls& calls);
