#include "platform/os/atomicfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/socketio.h"

namespace {

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool WriteFully(int fd, std::string_view content)
{
    while (!content.empty()) {
        ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permission bits the replacement gets: the old file's, or owner-only for a new file.
mode_t ModeFor(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600;
}

void SyncFolder(const std::string& folder)
{
    // Makes the rename itself durable; a folder that cannot be opened costs only that.
    TFileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        fsync(fd.Get());
}

} // namespace

TFileContent ReadFileCapped(const std::string& path, std::size_t cap)
{
    TFileContent result;
    // O_NONBLOCK: a FIFO at that path must not hang the reader.
    TFileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        result.state = errno == ENOENT ? TFileState::Missing : TFileState::Unreadable;
        return result;
    }
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.state = TFileState::Unreadable;
        return result;
    }
    // Reading one byte past the cap also catches a file that grew since it was opened.
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= cap) {
        ssize_t n = read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.state = TFileState::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    if (bytes.size() > cap) {
        result.state = TFileState::TooLarge;
        return result;
    }
    result.state = TFileState::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool ReplaceFile(const std::string& path, std::string_view content)
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string temporary = path + ".XXXXXX";
    TFileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC)); // creates with O_EXCL
    if (!fd.Valid())
        return false;
    bool written = fchmod(fd.Get(), ModeFor(path)) == 0 && WriteFully(fd.Get(), content)
        && fsync(fd.Get()) == 0;
    bool closed = close(fd.Release()) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}
