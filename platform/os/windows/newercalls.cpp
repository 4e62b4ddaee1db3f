/*
 * Finds system calls by name in libraries the process has already loaded, so a call the running
 * Windows lacks becomes a null pointer instead of a program that won't start.
 */
#include "platform/os/windows/systemapi.h"

#include "platform/os/windows/newercalls.h"

namespace {

template <typename Function> void LookUp(Function& function, const wchar_t* library, const char* name)
{
    // Both libraries are loaded already: the program imports older calls from them.
    HMODULE module = GetModuleHandleW(library);
    function =
        module == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

TNewerCalls LookUpNewerCalls(const wchar_t* kernel, const wchar_t* shell)
{
    TNewerCalls calls;
    LookUp(calls.SetThreadErrorMode, kernel, "SetThreadErrorMode");
    LookUp(calls.SetDefaultDllDirectories, kernel, "SetDefaultDllDirectories");
    LookUp(calls.SHGetKnownFolderPath, shell, "SHGetKnownFolderPath");
    return calls;
}

const TNewerCalls& NewerCalls()
{
    // Looked up once, at the first call; concurrent first callers wait until the table is
    // complete.
    static const TNewerCalls calls = LookUpNewerCalls(L"kernel32.dll", L"shell32.dll");
    return calls;
}
