// Whole-file reading with a size cap, and replacing a file so that it either holds the
// new content completely or stays exactly as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

enum class TFileState {
    Missing,    // no file at that path
    Read,       // content holds the whole file
    TooLarge,   // larger than the cap; content holds nothing
    Unreadable, // not a regular file, or reading failed
};

struct TFileContent {
    TFileState state = TFileState::Missing;
    std::string bytes;
};

TFileContent ReadFileCapped(const std::string& path, std::size_t cap);

// How each system's ReadFileCapped ends once it has read the file, up to one byte past the
// cap: with the bytes, or TooLarge.
inline TFileContent CappedContent(std::string bytes, std::size_t cap)
{
    if (bytes.size() > cap)
        return {TFileState::TooLarge, {}};
    return {TFileState::Read, std::move(bytes)};
}

// How a write ended: true, or false with the reason in words for a log line.
struct TWriteResult {
    std::string failure; // empty when the write succeeded
    explicit operator bool() const { return failure.empty(); }
    static TWriteResult Failed(std::string why) { return {why.empty() ? "unknown error" : std::move(why)}; }
};

// Writes `content` to a new temporary file beside `path` (O_EXCL, fsync) and renames it
// over `path`. An existing file keeps its permission bits. False, with `path` untouched and
// no temporary left, when any step fails.
// A symbolic link is followed: the file it leads to is replaced, in that file's folder.
// A read-only file is never written (false). An existing file in a folder where no
// temporary can be made is rewritten in place instead.
TWriteResult ReplaceFile(const std::string& path, std::string_view content);

// Removes the temporaries a killed ReplaceFile of `path` left: plain files of this user
// named like the file plus "." and six letters or digits, beside the file a link leads to.
void RemoveStaleTemporaries(const std::string& path);
