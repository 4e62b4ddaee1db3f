#include "platform/os/module.h"

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/posix/socketio.h"

namespace {

// A relative name would let dlopen search LD_LIBRARY_PATH and the system folders, so a
// stray library of the same name could be picked up instead of ours. Anything but a regular
// file (a FIFO, a device) is refused before it is opened.
bool IsLoadable(const std::string& path)
{
    struct stat st {};
    return !path.empty() && path.front() == '/' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The child's answer; nothing at all means it died or hung.
constexpr char kUsable = 'y';
constexpr char kUseless = 'n';

bool AwaitAnswer(int fd, int timeoutMs)
{
    pollfd ready = {fd, POLLIN, 0};
    int polled;
    do {
        polled = poll(&ready, 1, timeoutMs);
    } while (polled < 0 && errno == EINTR);
    char answer = 0;
    return polled == 1 && read(fd, &answer, 1) == 1 && answer == kUsable;
}

} // namespace

void RestrictModuleSearch()
{
    // The dynamic loader takes no library from the current folder by itself.
}

std::string ModuleFileName(const std::string& base) { return base + ".so"; }

TModuleHandle LoadModule(const std::string& absolutePath)
{
    if (!IsLoadable(absolutePath))
        return nullptr;
    return dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool ProbeModule(const std::string& absolutePath, const char* exportName, int timeoutMs)
{
    if (!IsLoadable(absolutePath) || exportName == nullptr)
        return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    TFileDescriptor answer(fds[0]);
    TFileDescriptor writeEnd(fds[1]);
    // The module's constructors run in a child of ours: whatever they do stays there.
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        TModuleHandle module = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char verdict = module != nullptr && dlsym(module, exportName) != nullptr ? kUsable : kUseless;
        (void)!write(writeEnd.Get(), &verdict, 1);
        _exit(0); // no destructors or exit handlers of the parent's in the child
    }
    writeEnd.Reset();
    const bool usable = AwaitAnswer(answer.Get(), timeoutMs);
    kill(child, SIGKILL); // it has answered or it never will
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return usable;
}

void* GetModuleExport(TModuleHandle module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    return dlsym(module, name);
}

bool FreeModule(TModuleHandle module)
{
    if (module == nullptr)
        return false;
    return dlclose(module) == 0;
}
