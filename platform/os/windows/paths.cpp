/*
 * Finds the program's own file and folder, the documents folder and the temporary folder, asking
 * Windows in UTF-16 and converting the answer to UTF-8 last. A query that fails gives an empty
 * string and no error, so callers must test for that. Folders keep a separator at the end, ready
 * for a file name to be appended.
 */
#include "platform/os/windows/systemapi.h"

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/os/paths.h"
#include "platform/os/windows/newercalls.h"
#include "platform/os/windows/widestring.h"

namespace {

std::wstring ModuleFileName()
{
    // The buffer grows until the whole name fits: a long or deep path is never cut short.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name cut short reports the full buffer size, so only a smaller length proves that it
        // fitted: 260 of 260 means another round with 520.
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        if (name.size() >= 32768)
            return {};
        name.resize(name.size() * 2);
    }
}

} // namespace

std::string ProgramFile() { return Utf8FromUtf16(ModuleFileName()); }

std::string ProgramFolder()
{
    const std::wstring name = ModuleFileName();
    const std::size_t separator = name.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return {};
    return Utf8FromUtf16(name.substr(0, separator + 1));
}

std::string DocumentsFolderWith(const TNewerCalls& calls)
{
    if (calls.SHGetKnownFolderPath != nullptr) {
        PWSTR path = nullptr;
        std::string folder;
        if (SUCCEEDED(calls.SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &path)))
            folder = Utf8FromUtf16(WithBackslash(path));
        CoTaskMemFree(path); // also when the call failed
        if (!folder.empty())
            return folder;
    }
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        return Utf8FromUtf16(WithBackslash(path));
    return {};
}

std::string DocumentsFolder() { return DocumentsFolderWith(NewerCalls()); }

std::string TemporaryFolder()
{
    wchar_t path[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // When the buffer is too small, the result is the size needed, not a length written, and path
    // must not be read.
    if (length == 0 || length > MAX_PATH)
        return {};
    return Utf8FromUtf16(WithBackslash(std::wstring(path, length)));
}
