#include "platform/os/instance.h"
#include "platform/os/instancename.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

bool ForEachInstanceFile(const std::string& name, const char* suffix,
                         const std::function<bool(const std::string&)>& use, TMissingFolder missing)
{
    if (!IsPlainInstanceName(name))
        return false;
    const std::string runtime = RuntimeFolder();
    if (!runtime.empty() && use(runtime + name + suffix))
        return true;
    const std::string home = HomeRuntimeFolder(missing);
    return !home.empty() && use(home + name + suffix);
}

namespace {

// The lock file at path, held; -1 when it cannot be opened or locked (held: another holds it).
int LockAt(const std::string& path, bool& held)
{
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO planted at that name fails the open
    // instead of redirecting or blocking it.
    TFileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat st {};
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        return -1;
    }
    return fd.Release();
}

} // namespace

// A lock file that cannot be made in one folder (a full runtime folder) is looked for in the
// next; one that another holds anywhere means another instance.
std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const std::string& name, TLockRefusal* why)
{
    TLockRefusal ignored;
    TLockRefusal& refusal = why != nullptr ? *why : ignored;
    refusal = TLockRefusal::Unavailable;
    int fd = -1;
    ForEachInstanceFile(name, ".lock", [&](const std::string& path) {
        bool held = false;
        fd = LockAt(path, held);
        if (held)
            refusal = TLockRefusal::HeldElsewhere;
        return held || fd >= 0;
    });
    if (fd >= 0) {
        refusal = TLockRefusal::None;
        return std::unique_ptr<TInstanceLock>(new TInstanceLock(fd));
    }
    return nullptr;
}

TInstanceLock::~TInstanceLock()
{
    // The file stays: removing it would let a racing start lock a different inode.
    close(static_cast<int>(handle_));
}
