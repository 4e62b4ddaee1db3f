// One running instance per user. A lock held by the running instance marks it, and a
// second start signals it: on POSIX systems a lock file and a Unix socket in the user's
// private runtime folder; on Windows a named mutex of the session and the private window
// message sent to the window that bears the running main window's caption.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Why TryAcquire gave no lock: only HeldElsewhere means that another instance runs.
enum class TLockRefusal {
    None,
    HeldElsewhere, // another open of the lock holds it
    Unavailable,   // no runtime folder, or the lock file cannot be opened or locked
};

// An exclusive lock (flock on a file of the runtime folder; a named mutex on Windows). The
// system drops it when the process ends in any way, so a crashed instance never blocks the
// next start.
class TInstanceLock {
public:
    // nullptr when another open of the lock (another process, or another TInstanceLock)
    // holds it, or the lock file cannot be opened; `why` (if given) tells the two apart.
    static std::unique_ptr<TInstanceLock> TryAcquire(const std::string& name, TLockRefusal* why = nullptr);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

private:
    explicit TInstanceLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_; // the lock file's descriptor, or the mutex's handle
};

using TInstanceHandler = std::function<void(int wParam, int lParam)>;

// Accepts messages from SendInstanceMessage, one at a time; the sender is answered when the
// handler has returned. POSIX: on a background thread, only from peers of the same user and
// only well-formed messages. Windows: on the thread that created the window captioned
// `caption` (the caller's, which must own that window), as the private window message.
class TInstanceListener {
public:
    TInstanceListener(const std::string& name, TInstanceHandler handler, const std::string& caption = {});
    // Stops accepting; waits for a handler that is running.
    ~TInstanceListener();
    TInstanceListener(const TInstanceListener&) = delete;
    TInstanceListener& operator=(const TInstanceListener&) = delete;

    bool Listening() const;

    // How long a connected peer may take to deliver its message.
    static constexpr int kReadTimeoutMs = 250;

    class TChannel; // the system's own

private:
    std::unique_ptr<TChannel> channel_;
};

// Sends one message to the listener of `name` (Windows: to the top-level window whose
// caption is exactly `caption`) and waits for its answer. False when nobody listens, the
// listener is not this user's, or no answer came within timeoutMs.
bool SendInstanceMessage(const std::string& name, int wParam, int lParam, int timeoutMs,
                         const std::string& caption = {});
