// Ending on a signal: SIGTERM, SIGINT and SIGHUP (a log-out, a shutdown, kill, Ctrl-C in a
// terminal) ask the program to end. The handler only notes the signal in a pipe; a watcher
// thread of ours passes it on, so the program can end in its normal order on its own thread.
#pragma once

#include <functional>
#include <memory>

class TEndSignals {
public:
    // Catches the signals from now on; onSignal runs on the watcher thread, once per signal.
    explicit TEndSignals(std::function<void()> onSignal);
    // Stops watching (when that is not done yet) and puts the previous handlers back.
    ~TEndSignals();
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

    // Joins the watcher; signals that arrive from now on are caught and dropped, since the
    // program is ending anyway. onSignal is not running once this returns.
    void StopWatching();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};
