#include "platform/os/endsignals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};
constexpr unsigned char kStopByte = 0; // no signal has number 0

// The pipe lives as long as the process: a handler may still run while a TEndSignals goes,
// and must never write to a descriptor that was closed and perhaps reused.
int pipeRead = -1;
std::atomic<int> pipeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads it");

bool OpenPipeOnce()
{
    if (pipeWrite.load() >= 0)
        return true;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    pipeRead = ends[0];
    pipeWrite.store(ends[1]);
    return true;
}

void Note(unsigned char byte)
{
    const int fd = pipeWrite.load();
    // A full pipe already holds a request to end; losing this one changes nothing.
    while (fd >= 0 && write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

// Async-signal-safe: write() and errno only.
extern "C" void NoteSignal(int number)
{
    const int saved = errno;
    Note(static_cast<unsigned char>(number));
    errno = saved;
}

// Drops what an earlier watcher left unread.
void DrainPipe()
{
    unsigned char bytes[64];
    while (read(pipeRead, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

struct TEndSignals::TState {
    std::function<void()> OnSignal;
    std::array<struct sigaction, kEndSignals.size()> Previous{};
    std::thread Watcher;
    std::atomic<bool> Stopping{false}; // also seen when the stop byte found the pipe full
    bool Installed = false;

    void Watch()
    {
        for (;;) {
            pollfd p{pipeRead, POLLIN, 0};
            if (poll(&p, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            unsigned char byte = 0;
            const ssize_t n = read(pipeRead, &byte, 1);
            if (Stopping.load() || (n == 1 && byte == kStopByte))
                return;
            if (n == 1)
                OnSignal();
        }
    }
};

TEndSignals::TEndSignals(std::function<void()> onSignal) : state_(std::make_unique<TState>())
{
    state_->OnSignal = std::move(onSignal);
    if (!OpenPipeOnce())
        return; // without the pipe the signals keep their default: they end the program at once
    DrainPipe();
    state_->Watcher = std::thread([state = state_.get()] { state->Watch(); });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the program's own system calls go on undisturbed
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        sigaction(kEndSignals[i], &action, &state_->Previous[i]);
    state_->Installed = true;
}

void TEndSignals::StopWatching()
{
    if (!state_->Watcher.joinable())
        return;
    state_->Stopping.store(true);
    Note(kStopByte);
    state_->Watcher.join();
}

TEndSignals::~TEndSignals()
{
    StopWatching();
    if (state_->Installed)
        for (std::size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &state_->Previous[i], nullptr);
}
