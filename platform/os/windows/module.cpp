#include "platform/os/windows/systemapi.h"

#include "platform/os/module.h"
#include "platform/os/windows/newercalls.h"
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

// No error box for a broken or missing file while a library loads: the thread's error mode
// where the system has one, else the process's, for the moment of the load.
class TQuietErrors {
public:
    explicit TQuietErrors(const TNewerCalls& calls) : calls_(calls)
    {
        constexpr UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
        if (calls_.SetThreadErrorMode != nullptr)
            calls_.SetThreadErrorMode(quiet, &old_);
        else
            old_ = SetErrorMode(quiet);
    }
    ~TQuietErrors()
    {
        if (calls_.SetThreadErrorMode != nullptr)
            calls_.SetThreadErrorMode(old_, nullptr);
        else
            SetErrorMode(old_);
    }
    TQuietErrors(const TQuietErrors&) = delete;
    TQuietErrors& operator=(const TQuietErrors&) = delete;

private:
    const TNewerCalls& calls_;
    DWORD old_ = 0;
};

} // namespace

void RestrictModuleSearchWith(const TNewerCalls& calls)
{
    // Libraries the system loads by name for us come from System32 only, never from the
    // current folder or PATH; without the loader update, at least not from the current folder.
    if (calls.SetDefaultDllDirectories != nullptr)
        calls.SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    else
        SetDllDirectoryW(L"");
}

void RestrictModuleSearch() { RestrictModuleSearchWith(NewerCalls()); }

std::string ModuleFileName(const std::string& base) { return base + ".dll"; }

TModuleHandle LoadModuleWith(const std::string& absolutePath, const TNewerCalls& calls)
{
    const std::wstring path = Utf16FromUtf8(absolutePath);
    if (!IsAbsolute(path))
        return nullptr;
    // A card library needs nothing but system libraries; its own folder is searched for
    // nothing else, and a broken file brings up no error box. The search flags came with
    // SetDefaultDllDirectories; before, the library's own folder comes first.
    const TQuietErrors quiet(calls);
    const DWORD search = calls.SetDefaultDllDirectories != nullptr
                             ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32
                             : LOAD_WITH_ALTERED_SEARCH_PATH;
    return LoadLibraryExW(path.c_str(), nullptr, search);
}

TModuleHandle LoadModule(const std::string& absolutePath) { return LoadModuleWith(absolutePath, NewerCalls()); }

bool ProbeModuleWith(const std::string& absolutePath, const char* exportName, const TNewerCalls& calls)
{
    const std::wstring path = Utf16FromUtf8(absolutePath);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (!IsAbsolute(path) || exportName == nullptr || attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Mapped without its entry point or imports: none of the module's code runs, so nothing
    // in it can crash or hang the caller; its export table can still be read.
    HMODULE module = nullptr;
    {
        const TQuietErrors quiet(calls);
        module = LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    }
    if (module == nullptr)
        return false;
    const bool found = GetProcAddress(module, exportName) != nullptr;
    FreeLibrary(module);
    return found;
}

bool ProbeModule(const std::string& absolutePath, const char* exportName, int /*timeoutMs*/)
{
    return ProbeModuleWith(absolutePath, exportName, NewerCalls());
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
