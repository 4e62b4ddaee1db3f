#include "platform/os/atomicfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/posix/socketio.h"
#include "platform/os/temporaryname.h"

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

// A new temporary beside `target` (O_EXCL), its name in `temporary`; -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temporary)
{
    constexpr int attempts = 8;
    for (int i = 0; i < attempts; ++i) {
        temporary = target + "." + std::string(kTemporarySuffixLength, 'X');
        int fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0 || IsTemporarySuffix(std::string_view(temporary).substr(target.size() + 1)))
            return fd;
        unlink(temporary.c_str());
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The path with every symbolic link along its last component followed (a link may lead
// to a file that does not exist yet); the path itself when it is no link, empty for a
// loop of links.
std::string LinkTarget(std::string path)
{
    constexpr int deepest = 40; // as the kernel allows
    for (int depth = 0; depth < deepest; ++depth) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

// A file the user made read-only is read and never written: its owner's write bit (or,
// for a file of another user, whether we may write it) decides, also for root.
bool IsReadOnly(const std::string& path, const struct stat& st)
{
    if (st.st_uid == geteuid())
        return (st.st_mode & S_IWUSR) == 0;
    return access(path.c_str(), W_OK) != 0;
}

// The system's words for an error number, after what was being done.
TWriteResult Failed(const char* doing, int error)
{
    return TWriteResult::Failed(std::string(doing) + ": " + std::strerror(error));
}

// Overwrites the file in place: the only way when no temporary can be made beside it.
// The room is reserved first, so a full disk or a size limit fails before any byte changes.
TWriteResult RewriteInPlace(const std::string& path, std::string_view content)
{
    constexpr const char* doing = "rewriting it in place";
    TFileDescriptor fd(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0)
        return Failed(doing, errno);
    if (!S_ISREG(st.st_mode))
        return TWriteResult::Failed("not a plain file");
    const auto size = static_cast<off_t>(content.size());
    if (size > st.st_size) {
        if (const int error = posix_fallocate(fd.Get(), 0, size); error != 0)
            return Failed(doing, error);
    }
    if (lseek(fd.Get(), 0, SEEK_SET) != 0 || !WriteFully(fd.Get(), content) || ftruncate(fd.Get(), size) != 0
        || fsync(fd.Get()) != 0)
        return Failed(doing, errno);
    return {};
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
    return CappedContent(std::move(bytes), cap);
}

TWriteResult ReplaceFile(const std::string& path, std::string_view content)
{
    if (path.empty() || path.back() == '/')
        return TWriteResult::Failed("no file name");
    // Through a link (as dotfile managers make) the file it leads to is the one to replace;
    // replacing the link itself would break it.
    const std::string target = LinkTarget(path);
    if (target.empty())
        return Failed("following its links", ELOOP);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return TWriteResult::Failed("not a plain file");
    if (exists && IsReadOnly(target, st))
        return TWriteResult::Failed("the file is read-only");
    std::string temporary;
    TFileDescriptor fd(CreateTemporary(target, temporary));
    if (!fd.Valid()) {
        // A folder the user may not create files in, holding a file he may write.
        if (exists && (errno == EACCES || errno == EPERM))
            return RewriteInPlace(target, content);
        return Failed("making a new file beside it", errno);
    }
    TWriteResult result;
    if (fchmod(fd.Get(), exists ? (st.st_mode & 07777) : 0600) != 0 || !WriteFully(fd.Get(), content)
        || fsync(fd.Get()) != 0)
        result = Failed("writing it", errno);
    if (close(fd.Release()) != 0 && result)
        result = Failed("writing it", errno);
    if (result && rename(temporary.c_str(), target.c_str()) != 0)
        result = Failed("putting the new file in its place", errno);
    if (!result) {
        unlink(temporary.c_str());
        return result;
    }
    SyncFolder(FolderOf(target));
    return {};
}

void RemoveStaleTemporaries(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return;
    const std::string target = LinkTarget(path);
    if (target.empty())
        return;
    const std::string folder = FolderOf(target);
    const std::string prefix = target.substr(target.rfind('/') + 1) + ".";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix) || !IsTemporarySuffix(std::string_view(name).substr(prefix.size())))
            continue;
        // Only plain files of our own: a folder or a link of that name is no temporary of ours.
        struct stat st {};
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == geteuid())
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}
