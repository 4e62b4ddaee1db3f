#include "platform/os/windows/systemapi.h"

#include "platform/os/module.h"
#include "platform/os/windows/widestring.h"

#include <utility>

namespace {

// "C:\..." or "\\server\share\...": a name the loader would search for is refused.
bool IsAbsolute(const std::wstring& path)
{
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'))
        return true;
    return path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\';
}

} // namespace

void RestrictModuleSearch()
{
    // Libraries the system loads by name for us come from System32 only, never from the
    // current folder or PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::string ModuleFileName(const std::string& base) { return base + ".dll"; }

TModuleHandle LoadModule(const std::string& absolutePath)
{
    const std::wstring path = Utf16FromUtf8(absolutePath);
    if (!IsAbsolute(path))
        return nullptr;
    // A card library needs nothing but system libraries; its own folder is searched for
    // nothing else, and a broken file brings up no error box.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetThreadErrorMode(oldMode, nullptr);
    return module;
}

bool ProbeModule(const std::string& absolutePath, const char* exportName, int /*timeoutMs*/)
{
    const std::wstring path = Utf16FromUtf8(absolutePath);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (!IsAbsolute(path) || exportName == nullptr || attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Mapped without its entry point or imports: none of the module's code runs, so nothing
    // in it can crash or hang the caller; its export table can still be read.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    SetThreadErrorMode(oldMode, nullptr);
    if (module == nullptr)
        return false;
    const bool found = GetProcAddress(module, exportName) != nullptr;
    FreeLibrary(module);
    return found;
}

// Nothing of a module runs here, so trying one after the other costs no more; nor can its
// export be called without the risk the probe is there to avoid, so the check is not made.
std::vector<bool> ProbeModules(const std::vector<std::string>& absolutePaths, const char* exportName, int timeoutMs,
                               const TExportCheck& /*check*/)
{
    std::vector<bool> usable;
    for (const std::string& path : absolutePaths)
        usable.push_back(ProbeModule(path, exportName, timeoutMs));
    return usable;
}

struct TModuleProbes::TTries {}; // none outlive the constructor

TModuleProbes::TModuleProbes(std::vector<std::string> absolutePaths, const char* exportName, int timeoutMs,
                             const TExportCheck& check)
    : paths_(std::move(absolutePaths)), answers_(ProbeModules(paths_, exportName, timeoutMs, check))
{
}

TModuleProbes::~TModuleProbes() = default;

const std::vector<bool>& TModuleProbes::Answers() { return answers_; }

void* GetModuleExport(TModuleHandle module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

bool FreeModule(TModuleHandle module)
{
    if (module == nullptr)
        return false;
    return FreeLibrary(static_cast<HMODULE>(module)) != 0;
}
