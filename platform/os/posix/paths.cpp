#include "platform/os/paths.h"
#include "platform/os/posix/userfolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsOwnPrivateFolder(const struct stat& st)
{
    // The mask includes the setuid, setgid and sticky bits, so 02700 is refused just as 0750 is.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

} // namespace

std::string ProgramFile()
{
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path silently, so a full buffer proves nothing: 4096 bytes read
        // means another try with 8192.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2); // the link may have been cut off
    }
}

std::string ProgramFolder()
{
    std::string path = ProgramFile();
    // Keeps the slash: "/opt/x/game" gives "/opt/x/".
    return path.empty() ? path : path.substr(0, path.rfind('/') + 1);
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (!home.empty())
        return WithSlash(home);
    // sysconf answers -1 when there is no fixed limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return {};
    return WithSlash(found->pw_dir);
}

std::string TemporaryFolder()
{
    std::string folder = Environment("TMPDIR");
    return WithSlash(folder.empty() ? std::string("/tmp") : folder);
}

std::string EnsurePrivateFolder(const std::string& path)
{
    if (path.empty())
        return {};
    // A folder that already exists is only checked below, not repaired: mode 0755 gives an empty
    // result.
    if (mkdir(path.c_str(), 0700) == 0) {
        // The umask may have taken bits away; we want exactly 0700.
        if (chmod(path.c_str(), 0700) != 0)
            return {};
    } else if (errno != EEXIST) {
        return {};
    }
    // lstat: a link planted by someone else must not redirect us.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !IsOwnPrivateFolder(st))
        return {};
    return WithSlash(path);
}

std::string RuntimeFolder()
{
    std::string runtime = Environment("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.empty() && runtime.front() == '/' && stat(runtime.c_str(), &st) == 0 && IsOwnPrivateFolder(st))
        return WithSlash(runtime);
    return {};
}

std::string HomeRuntimeFolder(TMissingFolder missing)
{
    std::string state = Environment("XDG_STATE_HOME");
    if (state.empty() || state.front() != '/') {
        const std::string home = HomeFolder();
        if (home.empty() || home.front() != '/')
            return {};
        state = home + ".local/state";
    }
    const std::string folder = WithSlash(state) + "lorvanta";
    if (missing == TMissingFolder::Skip) {
        struct stat st {};
        return lstat(folder.c_str(), &st) == 0 && IsOwnPrivateFolder(st) ? WithSlash(folder) : std::string();
    }
    // The folders on the way are the user's own; missing ones are made for him alone.
    for (std::size_t slash = state.find('/', 1); slash != std::string::npos; slash = state.find('/', slash + 1))
        mkdir(state.substr(0, slash).c_str(), 0700);
    // The loop stops at the last slash, so the final component is made here. Failures are ignored
    // because EnsurePrivateFolder then fails too.
    mkdir(state.c_str(), 0700);
    return EnsurePrivateFolder(folder);
}
