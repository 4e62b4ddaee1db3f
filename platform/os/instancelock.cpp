/*
 * Builds a path in the runtime folder from a checked name and takes an exclusive flock on the file
 * there. The descriptor is released to the lock object only once flock has succeeded.
 */
#include "platform/os/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os/paths.h"

namespace {

bool IsPlainName(const std::string& name)
{
    constexpr std::size_t longestName = 64;
    // Refusing a leading dot rules out "." and ".."; with '/' refused below, the name stays a
    // single path component.
    if (name.empty() || name.size() > longestName || name.front() == '.')
        return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

std::string InstanceFilePath(const std::string& name, const char* suffix)
{
    if (!IsPlainName(name))
        return {};
    std::string folder = RuntimeFolder();
    return folder.empty() ? std::string() : folder + name + suffix;
}

std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const std::string& name)
{
    std::string path = InstanceFilePath(name, ".lock");
    if (path.empty())
        return nullptr;
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and could
    // keep the lock held after this process ends.
    TFileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.Valid() || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return std::unique_ptr<TInstanceLock>(new TInstanceLock(fd.Release()));
}

TInstanceLock::~TInstanceLock()
{
    // The file stays: removing it would let a racing start lock a different inode.
    close(fd_);
}
