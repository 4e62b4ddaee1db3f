/*
 * Starts the game, waits for its table window, and then serves both as a meter and as a hand on
 * the mouse. The constructor leaves behind the window's corner and scale, from which places on the
 * table become screen points for the clicks and drags. Figures are read afresh from the process
 * clock and from /proc at each call, so a caller takes the difference of two readings around an
 * action. Press has to come before Release, which aims relative to the last pressed point.
 */
#include "gameprobe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <poll.h>

#include <X11/Xlib.h>

#include "benchprocess.h"

namespace {

constexpr auto windowTimeout = std::chrono::seconds(10);
// The first card set's table: 562 x 651, columns from 30, rows from 195, 24 apart.
constexpr int tableWidth = 562;
constexpr TPoint pushButton{280, 605};
constexpr TPoint lastCardOfFirstColumn{57, 280};
constexpr TPoint stock{57, 585};
// Far enough below the first column's end that the drop is refused there.
constexpr TPoint refusedOffset{60, 150};

std::string Proc(pid_t pid, const std::string& name) { return "/proc/" + std::to_string(pid) + "/" + name; }

// The number after a "Key:" line of a /proc file, summed over all such lines.
double FieldKb(const std::string& file, const std::string& key)
{
    // A file that cannot be opened, such as that of a thread which has just ended, yields no lines
    // and so 0.
    std::ifstream in(file);
    std::string line;
    double sum = 0;
    while (std::getline(in, line)) {
        // The key has to stand at the very start of the line, so "voluntary_ctxt_switches:" does
        // not also count the "nonvoluntary_ctxt_switches:" line.
        if (line.rfind(key, 0) == 0) {
            sum += std::stod(line.substr(key.size()));
        }
    }
    return sum;
}

} // namespace

TGameProcess::TGameProcess(Display* display, const std::string& program)
{
    const Window root = DefaultRootWindow(display);
    // The root window reports the mapping of its direct children. The sync then throws away events
    // already queued, so a window from an earlier run cannot be taken for this one.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    // Taken before the start, so that launching the process is part of the measured time.
    const auto start = std::chrono::steady_clock::now();
    pid_ = StartProgram(program);
    cpuClock_ = TCpuClock(pid_);
    if (!cpuClock_.Valid()) {
        return;
    }
    WaitForWindow(display, start);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
}

TGameProcess::~TGameProcess()
{
    if (pid_ > 0) {
        StopProgram(pid_);
    }
}

void TGameProcess::WaitForWindow(Display* display, std::chrono::steady_clock::time_point start)
{
    const auto deadline = start + windowTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            // Sleeps until the server sends something, but at most 50 ms, so the deadline is still
            // checked when no event comes.
            poll(&fd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) {
            continue;
        }
        if (window_ == 0) {
            msToWindow_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        XWindowAttributes attributes;
        // Widths of 562, 1124 and 1686 pass, as scales 1 to 3. A window of another width is
        // skipped and the wait goes on.
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 && attributes.width % tableWidth == 0
            && attributes.width / tableWidth >= 1 && attributes.width / tableWidth <= 3) {
            window_ = event.xmap.window;
            origin_ = {attributes.x, attributes.y};
            scale_ = attributes.width / tableWidth;
            return;
        }
    }
}

double TGameProcess::CpuMs() const { return cpuClock_.Ms(); }

long long TGameProcess::ContextSwitches() const
{
    long long sum = 0;
    std::error_code error;
    // With the error code, a task folder that cannot be opened gives an empty loop and 0, not an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator(Proc(pid_, "task"), error)) {
        const std::string status = task.path().string() + "/status";
        sum += static_cast<long long>(FieldKb(status, "voluntary_ctxt_switches:"));
        sum += static_cast<long long>(FieldKb(status, "nonvoluntary_ctxt_switches:"));
    }
    return sum;
}

double TGameProcess::ResidentKb() const { return FieldKb(Proc(pid_, "status"), "VmRSS:"); }

double TGameProcess::ProportionalKb() const { return FieldKb(Proc(pid_, "smaps_rollup"), "Pss:"); }

int TGameProcess::SharedLibraries() const
{
    std::ifstream in(Proc(pid_, "maps"));
    std::string line;
    std::set<std::string> libraries;
    while (std::getline(in, line)) {
        const std::size_t slash = line.find('/');
        // A library is mapped in several pieces, each with its own line. Cutting the line at the
        // path and keeping a set counts it once.
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
            libraries.insert(line.substr(slash));
        }
    }
    return static_cast<int>(libraries.size());
}

TTable TGameProcess::Table() const
{
    // The middle of the game pixel's block.
    auto onScreen = [this](TPoint p) {
        // At scale 2 with the window at 0,0, the button at 280,605 becomes 561,1211.
        return TPoint{origin_.X + p.X * scale_ + scale_ / 2, origin_.Y + p.Y * scale_ + scale_ / 2};
    };
    return {onScreen(pushButton), onScreen(lastCardOfFirstColumn), onScreen(stock)};
}

void TGameProcess::Click(TPoint screen) const { ClickAt(screen); }

void TGameProcess::Press(TPoint screen) const
{
    pressedAt_ = screen;
    PressAt(screen);
}

// Without the leading colons the name would find this method again and recurse without end.
void TGameProcess::MoveAlong(const std::vector<TPoint>& path, int intervalMs) const { ::MoveAlong(path, intervalMs); }

void TGameProcess::Release() const
{
    // At scale 1 a grip at 57,280 is let go at 117,430.
    ReleaseAt({pressedAt_.X + refusedOffset.X * scale_, pressedAt_.Y + refusedOffset.Y * scale_});
}
