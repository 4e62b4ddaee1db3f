// The game under measurement: a child process with its first window, what /proc tells of
// it, and real X input through xdotool (XTest).
#pragma once

#include <chrono>
#include <string>
#include <vector>
#include <sys/types.h>

#include "xinput.h"

typedef struct _XDisplay Display;

// Screen places on the table in its first card set, after "Start".
struct TTable {
    TPoint PushButton;
    TPoint LastCardOfFirstColumn;
    TPoint Stock;
};

class TGameProcess {
public:
    // Starts program with a fresh X connection watching for its first mapped window.
    TGameProcess(Display* display, const std::string& program);
    ~TGameProcess();
    TGameProcess(const TGameProcess&) = delete;
    TGameProcess& operator=(const TGameProcess&) = delete;

    bool Started() const { return window_ != 0; }
    unsigned long XWindow() const { return window_; }
    double MsToFirstWindow() const { return msToWindow_; }

    // All threads' processor time so far, also of threads that have ended.
    double CpuMs() const;
    // Voluntary and forced context switches of the threads living now.
    long long ContextSwitches() const;
    double ResidentKb() const;
    double ProportionalKb() const;
    int SharedLibraries() const;

    // The whole-window scale the game runs at (LORVANTA_SCALE): its window is this many times
    // the table's size, and every place on it this many times as far from the window's corner.
    int Scale() const { return scale_; }
    TTable Table() const;
    void Click(TPoint screen) const;
    void Press(TPoint screen) const;
    // One move every intervalMs, the button held.
    void MoveAlong(const std::vector<TPoint>& path, int intervalMs) const;
    // Moves onto the table below the columns, where no card may go, and releases there.
    void Release() const;

private:
    void WaitForWindow(Display* display, std::chrono::steady_clock::time_point start);

    pid_t pid_ = -1;
    TCpuClock cpuClock_;
    unsigned long window_ = 0;
    TPoint origin_;
    int scale_ = 1;
    double msToWindow_ = 0;
    mutable TPoint pressedAt_;
};
