/*
 * Reads a file up to a size cap, and replaces a file's content by way of a temporary beside it.
 * The new bytes are written, flushed and closed under a random name and only then moved over the
 * target, so a failure before the move leaves the old content as it was. Where the folder denies
 * new files, an existing file is overwritten in place instead. A run that ends midway can leave
 * its temporary behind; a separate call finds such leftovers by name and deletes them. Paths
 * arrive as UTF-8 and are converted to UTF-16 for the system.
 */
#include "platform/os/windows/systemapi.h"

#include <algorithm>
#include <random>
#include <string>

#include "platform/os/atomicfile.h"
#include "platform/os/temporaryname.h"
#include "platform/os/windows/widestring.h"

namespace {

// Sole owner of a handle, closed once; copying is barred because two owners would close it twice.
class TFileHandle {
public:
    explicit TFileHandle(HANDLE handle) : handle_(handle) {}
    ~TFileHandle() { Close(); }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Called explicitly where the result matters, since the destructor drops it. The handle is
    // given up even when closing fails, and a further call returns true.
    bool Close()
    {
        if (!Valid())
            return true;
        bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

bool WriteFully(HANDLE file, std::string_view content)
{
    while (!content.empty()) {
        // WriteFile takes a 32-bit count, so the content goes in pieces of at most 1 MiB: 2.5 MiB
        // is offered as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
        DWORD written = 0;
        // A write that succeeds with no bytes would otherwise repeat forever; a short one resumes
        // after the bytes taken.
        if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0)
            return false;
        content.remove_prefix(written);
    }
    return true;
}

// The system's words for its last error, after what was being done.
TWriteResult Failed(const char* doing)
{
    // Read first: the calls below may overwrite the thread's last error. For the same reason
    // callers come here straight after the call that failed.
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // System messages end in a line break, which would split the text they are put into.
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' '))
        words.pop_back();
    const std::string why = words.empty() ? "error " + std::to_string(error) : Utf8FromUtf16(words);
    return TWriteResult::Failed(std::string(doing) + ": " + why);
}

// A missing folder on the way counts as a missing file.
bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Letters and digits at random; the first is never a lower-case letter (temporaryname.h).
std::wstring RandomSuffix()
{
    static constexpr char kFirst[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr char kOthers[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::wstring suffix;
    // The minus one leaves out the literal's closing NUL, which must not get into a file name.
    suffix += static_cast<wchar_t>(kFirst[random() % (sizeof kFirst - 1)]);
    while (suffix.size() < kTemporarySuffixLength)
        suffix += static_cast<wchar_t>(kOthers[random() % (sizeof kOthers - 1)]);
    return suffix;
}

// A new temporary beside `target` (never an existing file); INVALID_HANDLE_VALUE with the
// system's error set when none can be made.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temporary)
{
    constexpr int attempts = 8;
    for (int i = 0; i < attempts; ++i) {
        temporary = target + L"." + RandomSuffix();
        HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try; any other error goes back at once, still
        // set for the caller to read.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Overwrites the file in place: the only way when no temporary can be made beside it.
// The room is reserved first, so a full disk fails before any byte changes.
TWriteResult RewriteInPlace(const std::wstring& path, std::string_view content)
{
    constexpr const char* doing = "rewriting it in place";
    TFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.Valid())
        return Failed(doing);
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return TWriteResult::Failed("not a plain file");
    if (!GetFileSizeEx(file.Get(), &size))
        return Failed(doing);
    LARGE_INTEGER wanted{};
    wanted.QuadPart = static_cast<LONGLONG>(content.size());
    // Growing from 100 to 300 bytes sets the end at 300 before anything is written. When
    // shrinking, the old length stays until the content is in.
    if (wanted.QuadPart > size.QuadPart
        && (!SetFilePointerEx(file.Get(), wanted, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get())))
        return Failed(doing);
    LARGE_INTEGER start{};
    // SetEndOfFile cuts at the file pointer, which stands just behind the content after
    // WriteFully; the order of these calls matters.
    if (!SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) || !WriteFully(file.Get(), content)
        || !SetEndOfFile(file.Get()) || !FlushFileBuffers(file.Get()))
        return Failed(doing);
    return {};
}

} // namespace

TFileContent ReadFileCapped(const std::string& path, std::size_t cap)
{
    TFileContent result;
    const std::wstring wide = Utf16FromUtf8(path);
    if (wide.empty()) {
        result.state = path.empty() ? TFileState::Missing : TFileState::Unreadable;
        return result;
    }
    // Full sharing lets others write, rename or delete the file while it is being read.
    TFileHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        result.state = IsMissing(GetLastError()) ? TFileState::Missing : TFileState::Unreadable;
        return result;
    }
    // A pipe or a device of that name is no file to read.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        result.state = TFileState::Unreadable;
        return result;
    }
    // Reading one byte past the cap also catches a file that grew since it was opened.
    std::string bytes;
    char chunk[65536];
    // With a cap of 100, a file of exactly 100 bytes gets one more read, which finds the end. A
    // longer one leaves the loop above the cap, holding at most 65536 bytes more than it.
    while (bytes.size() <= cap) {
        DWORD n = 0;
        if (!ReadFile(file.Get(), chunk, sizeof chunk, &n, nullptr)) {
            result.state = TFileState::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    return CappedContent(std::move(bytes), cap);
}

TWriteResult ReplaceFile(const std::string& path, std::string_view content)
{
    const std::wstring target = Utf16FromUtf8(path);
    if (target.empty() || target.back() == L'\\' || target.back() == L'/')
        return TWriteResult::Failed("no file name");
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return TWriteResult::Failed("not a plain file");
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return TWriteResult::Failed("the file is read-only");
    std::wstring temporary;
    TFileHandle file(CreateTemporary(target, temporary));
    if (!file.Valid()) {
        // A folder the user may not create files in, holding a file he may write.
        if (exists && GetLastError() == ERROR_ACCESS_DENIED)
            return RewriteInPlace(target, content);
        return Failed("making a new file beside it");
    }
    TWriteResult result;
    if (!WriteFully(file.Get(), content) || !FlushFileBuffers(file.Get()))
        result = Failed("writing it");
    // Closed even after a failed write, because the handle shares nothing and would block both the
    // move and the deletion. The first failure's words are kept.
    if (!file.Close() && result)
        result = Failed("writing it");
    // Write-through: the move is on the disk when the call returns.
    if (result && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = Failed("putting the new file in its place");
    if (!result)
        DeleteFileW(temporary.c_str());
    return result;
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::wstring target = Utf16FromUtf8(path);
    if (target.empty() || target.back() == L'\\' || target.back() == L'/')
        return;
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    // For "C:\docs\game.ini" the folder is "C:\docs\" and the prefix "game.ini."; without a
    // separator the folder stays empty and names are relative to the current one.
    const std::wstring prefix = target.substr(folder.size()) + L".";
    WIN32_FIND_DATAW found{};
    HANDLE search =
        FindFirstFileExW((target + L".*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // The search pattern is looser than the names CreateTemporary makes, so length, prefix
        // (ignoring case) and suffix are checked again. The length test comes first, so the prefix
        // comparison stays inside the name.
        const std::wstring name = found.cFileName;
        // Only plain files: a folder or a link of that name is no temporary of ours.
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0
            || name.size() != prefix.size() + kTemporarySuffixLength
            || CompareStringOrdinal(name.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                    static_cast<int>(prefix.size()), TRUE)
                   != CSTR_EQUAL)
            continue;
        if (IsTemporarySuffix(Utf8FromUtf16(name.substr(prefix.size()))))
            DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
