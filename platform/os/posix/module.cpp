#include "platform/os/module.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <memory>
#include <utility>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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

bool AwaitAnswer(int fd, std::chrono::steady_clock::time_point deadline)
{
    pollfd ready = {fd, POLLIN, 0};
    int polled;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        polled = poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    } while (polled < 0 && errno == EINTR);
    char answer = 0;
    return polled == 1 && read(fd, &answer, 1) == 1 && answer == kUsable;
}

// A module being tried in a child of ours.
struct TProbe {
    pid_t Child = -1;
    std::unique_ptr<TFileDescriptor> Answer;
};

// In the probe's child: a crash there leaves no core file behind.
bool Usable(const std::string& absolutePath, const char* exportName, std::size_t index, const TExportCheck& check)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    TModuleHandle module = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = module != nullptr ? dlsym(module, exportName) : nullptr;
    return found != nullptr && (!check || check(index, found));
}

TProbe StartProbe(const std::string& absolutePath, const char* exportName, std::size_t index, const TExportCheck& check)
{
    TProbe probe;
    if (!IsLoadable(absolutePath) || exportName == nullptr)
        return probe;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return probe;
    TFileDescriptor answer(fds[0]);
    TFileDescriptor writeEnd(fds[1]);
    // The module's constructors run in a child of ours: whatever they do stays there.
    const pid_t child = fork();
    if (child < 0)
        return probe;
    if (child == 0) {
        const char verdict = Usable(absolutePath, exportName, index, check) ? kUsable : kUseless;
        (void)!write(writeEnd.Get(), &verdict, 1);
        _exit(0); // no destructors or exit handlers of the parent's in the child
    }
    probe.Child = child;
    probe.Answer = std::make_unique<TFileDescriptor>(answer.Release());
    return probe;
}

bool FinishProbe(TProbe& probe, std::chrono::steady_clock::time_point deadline)
{
    if (probe.Child < 0)
        return false;
    const bool usable = AwaitAnswer(probe.Answer->Get(), deadline);
    kill(probe.Child, SIGKILL); // it has answered or it never will
    while (waitpid(probe.Child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return usable;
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
    return ProbeModules({absolutePath}, exportName, timeoutMs).front();
}

std::vector<bool> ProbeModules(const std::vector<std::string>& absolutePaths, const char* exportName, int timeoutMs,
                               const TExportCheck& check)
{
    return TModuleProbes(absolutePaths, exportName, timeoutMs, check).Answers();
}

struct TModuleProbes::TTries {
    std::chrono::steady_clock::time_point Deadline;
    std::vector<TProbe> Probes;
};

// Every child is started before the first answer is awaited: the loads overlap.
TModuleProbes::TModuleProbes(std::vector<std::string> absolutePaths, const char* exportName, int timeoutMs,
                             const TExportCheck& check)
    : paths_(std::move(absolutePaths)), tries_(std::make_unique<TTries>())
{
    tries_->Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (std::size_t i = 0; i < paths_.size(); ++i)
        tries_->Probes.push_back(StartProbe(paths_[i], exportName, i, check));
}

TModuleProbes::~TModuleProbes()
{
    if (tries_ == nullptr)
        return;
    for (TProbe& probe : tries_->Probes)
        FinishProbe(probe, std::chrono::steady_clock::now());
}

const std::vector<bool>& TModuleProbes::Answers()
{
    if (tries_ != nullptr) {
        for (TProbe& probe : tries_->Probes)
            answers_.push_back(FinishProbe(probe, tries_->Deadline));
        tries_.reset();
    }
    return answers_;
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
