// Real X input through xdotool (XTest) and a child process's processor clock.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>
#include <time.h>

struct TPoint {
    int X = 0;
    int Y = 0;
};

void ClickAt(TPoint screen);
void PressAt(TPoint screen);
// One move every intervalMs, the button held.
void MoveAlong(const std::vector<TPoint>& path, int intervalMs);
void ReleaseAt(TPoint screen);

// All threads' processor time of a process so far, also of threads that have ended.
class TCpuClock {
public:
    TCpuClock() = default;
    explicit TCpuClock(pid_t pid);
    bool Valid() const { return valid_; }
    double Ms() const;

private:
    clockid_t clock_ = 0;
    bool valid_ = false;
};
