/*
 * Collects the times at which the X server reports drawing in a window and reduces them to the
 * longest chain of closely spaced frames. Start launches a thread that runs Record, and Stop joins
 * it before reading the times. No lock guards arrivals_ or the connection, so the thread has both
 * to itself in between.
 */
#include "framerecorder.h"

#include <chrono>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace {

// Requests of one frame follow each other within microseconds; paced steps lie a millisecond
// or more apart.
constexpr double kSameFrameMs = 0.25;

using TClock = std::chrono::steady_clock;

} // namespace

TFrameRecorder::TFrameRecorder(unsigned long window, int below) : display_(XOpenDisplay(nullptr)), below_(below)
{
    int error = 0;
    // On failure damage_ stays 0, which Valid() reports.
    if (display_ == nullptr || !XDamageQueryExtension(display_, &damageEvent_, &error)) {
        return;
    }
    // Raw rectangles report each request without the damage having to be subtracted first.
    damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
}

TFrameRecorder::~TFrameRecorder()
{
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
    if (display_ != nullptr) {
        if (damage_ != 0) {
            XDamageDestroy(display_, damage_);
        }
        XCloseDisplay(display_);
    }
}

void TFrameRecorder::Start()
{
    // What was drawn before counts not.
    XSync(display_, True);
    arrivals_.clear();
    stop_ = false;
    thread_ = std::thread([this] { Record(); });
}

void TFrameRecorder::Record()
{
    const auto start = TClock::now();
    while (!stop_) {
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            // The 5 ms timeout lets the loop notice stop_ when nothing is drawn.
            poll(&fd, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
        if (event.type == damageEvent_ + XDamageNotify && damage->area.y + damage->area.height > below_) {
            arrivals_.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
        }
    }
}

TFrames TFrameRecorder::Stop(double chainGapMs)
{
    stop_ = true;
    // Throws unless Start ran before.
    thread_.join();
    std::vector<double> frames;
    for (std::size_t i = 0; i < arrivals_.size(); ++i) {
        // Measured from the previous request, not the frame's first: 0, 0.2 and 0.4 ms make one
        // frame.
        if (i == 0 || arrivals_[i] - arrivals_[i - 1] > kSameFrameMs) {
            frames.push_back(arrivals_[i]);
        }
    }
    TFrames longest;
    std::size_t first = 0;
    // Runs one past the end to close the last chain. With a gap of 13, frames at 0, 1, 2 and 50
    // give 3 frames, 1 ms each.
    for (std::size_t i = 1; i <= frames.size(); ++i) {
        if (i < frames.size() && frames[i] - frames[i - 1] <= chainGapMs) {
            continue;
        }
        const int count = static_cast<int>(i - first);
        if (count > longest.Count) {
            longest.Count = count;
            longest.MsPerFrame = count > 1 ? (frames[i - 1] - frames[first]) / (count - 1) : 0;
        }
        first = i;
    }
    return longest;
}
