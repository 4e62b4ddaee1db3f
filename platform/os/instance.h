// One running instance per user. A lock held by the running instance marks it; a Unix
// socket in the user's private runtime folder lets a second start signal it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <sys/types.h>

#include "platform/os/socketio.h"

// The file of the instance `name` in the runtime folder, e.g. InstanceFilePath(n, ".lock").
// Empty when the name is not a plain file name (letters, digits, '-', '_', '.', not
// starting with '.') or no private runtime folder exists.
std::string InstanceFilePath(const std::string& name, const char* suffix);

// Why TryAcquire gave no lock: only HeldElsewhere means that another instance runs.
enum class TLockRefusal {
    None,
    HeldElsewhere, // another open of the lock holds it
    Unavailable,   // no runtime folder, or the lock file cannot be opened or locked
};

// An exclusive lock (flock) on a file of the runtime folder. The kernel drops it when the
// process ends in any way, so a crashed instance never blocks the next start.
class TInstanceLock {
public:
    // nullptr when another open of the lock (another process, or another TInstanceLock)
    // holds it, or the lock file cannot be opened; `why` (if given) tells the two apart.
    static std::unique_ptr<TInstanceLock> TryAcquire(const std::string& name, TLockRefusal* why = nullptr);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

private:
    explicit TInstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

using TInstanceHandler = std::function<void(int wParam, int lParam)>;

// Accepts messages from SendInstanceMessage on a background thread. Only peers of the same
// user and only well-formed messages reach the handler; the sender is answered when the
// handler has returned. The handler runs on the listener's thread, one message at a time.
class TInstanceListener {
public:
    TInstanceListener(const std::string& name, TInstanceHandler handler);
    // Stops accepting and joins the thread; waits for a handler that is running.
    ~TInstanceListener();
    TInstanceListener(const TInstanceListener&) = delete;
    TInstanceListener& operator=(const TInstanceListener&) = delete;

    bool Listening() const { return thread_.joinable(); }

    // How long a connected peer may take to deliver its message.
    static constexpr int kReadTimeoutMs = 250;

private:
    bool Open(const std::string& path);
    void Run();
    void Serve(int client);

    TInstanceHandler handler_;
    std::string path_;
    TFileDescriptor socket_;
    TFileDescriptor stopRead_;
    TFileDescriptor stopWrite_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::thread thread_;
};

// Sends one message to the listener of `name` and waits for its answer. False when nobody
// listens, the listener is not this user's, or no answer came within timeoutMs.
bool SendInstanceMessage(const std::string& name, int wParam, int lParam, int timeoutMs);
