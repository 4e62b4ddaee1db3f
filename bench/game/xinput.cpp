/*
 * Turns pointer actions into xdotool command chains run through the shell, and reads another
 * process's processor clock.
 */
#include "xinput.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

void Xdotool(const std::string& commands)
{
    const std::string line = "xdotool " + commands + " >/dev/null 2>&1";
    // system() waits for the command to end, so successive calls act in order; a failure is only
    // reported.
    if (std::system(line.c_str()) != 0) {
        std::fprintf(stderr, "bench_game: xdotool failed\n");
    }
}

std::string MoveTo(TPoint p) { return "mousemove " + std::to_string(p.X) + " " + std::to_string(p.Y) + " "; }

} // namespace

void ClickAt(TPoint screen) { Xdotool(MoveTo(screen) + "sleep 0.05 click 1"); }

void PressAt(TPoint screen) { Xdotool(MoveTo(screen) + "sleep 0.05 mousedown 1"); }

void MoveAlong(const std::vector<TPoint>& path, int intervalMs)
{
    std::ostringstream commands;
    const double seconds = intervalMs / 1000.0;
    for (const TPoint& p : path) {
        commands << MoveTo(p) << "sleep " << seconds << " ";
    }
    // One xdotool run plays the whole path, so no process start adds to the intervals.
    Xdotool(commands.str());
}

void ReleaseAt(TPoint screen) { Xdotool(MoveTo(screen) + "sleep 0.05 mouseup 1"); }

// clock_ is declared before valid_, so its default is in place before clock_getcpuclockid fills
// it.
TCpuClock::TCpuClock(pid_t pid) : valid_(pid > 0 && clock_getcpuclockid(pid, &clock_) == 0) {}

double TCpuClock::Ms() const
{
    timespec t{};
    if (!valid_ || clock_gettime(clock_, &t) != 0) {
        return 0;
    }
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
