#include "platform/os/instance.h"
#include "platform/os/instancename.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

std::string InstanceFilePath(const std::string& name, const char* suffix)
{
    if (!IsPlainInstanceName(name))
        return {};
    std::string folder = RuntimeFolder();
    return folder.empty() ? std::string() : folder + name + suffix;
}

std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const std::string& name, TLockRefusal* why)
{
    TLockRefusal ignored;
    TLockRefusal& refusal = why != nullptr ? *why : ignored;
    refusal = TLockRefusal::Unavailable;
    std::string path = InstanceFilePath(name, ".lock");
    if (path.empty())
        return nullptr;
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO planted at that name fails the open
    // instead of redirecting or blocking it.
    TFileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat st {};
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            refusal = TLockRefusal::HeldElsewhere;
        return nullptr;
    }
    refusal = TLockRefusal::None;
    return std::unique_ptr<TInstanceLock>(new TInstanceLock(fd.Release()));
}

TInstanceLock::~TInstanceLock()
{
    // The file stays: removing it would let a racing start lock a different inode.
    close(static_cast<int>(handle_));
}
