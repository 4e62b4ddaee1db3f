#include "platform/backend/sdl/x11/x11wait.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

TX11Wait::TX11Wait(const TTickClock& clock) : clock_(clock), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TX11Wait::~TX11Wait()
{
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

bool TX11Wait::Attach(const TX11Window& x11)
{
    if (display_ != nullptr) {
        return true;
    }
    if (wakeFd_ < 0) {
        return false;
    }
    display_ = x11.Display;
    return true;
}

bool TX11Wait::Pending()
{
    const bool pending = XPending(static_cast<Display*>(display_)) > 0;
    NoteReadDry();
    return pending;
}

bool TX11Wait::Pending(std::uint32_t now) { return QueuedUnlessUnread(readDryAt_ == now); }

void TX11Wait::Flush(void* display)
{
    XFlush(static_cast<Display*>(display));
    if (display == display_) {
        NoteReadDry();
    }
}

void TX11Wait::NoteReadDry()
{
    readDryBefore_ = XNextRequest(static_cast<Display*>(display_));
    readDryAt_ = clock_.Ticks();
}

// Xlib reads the socket at other times too: while it waits for a reply or for room to send,
// and what it reads then may stay in xcb's queue, where no poll of the socket finds it.
// Sending (XFlush, XPending) reads the socket until it is empty and moves all that xcb holds
// into Xlib's queue, and so do Xlib's other reads of events, which SDL's pump uses. A reply
// or a send needs a request made after that; with none made, whatever arrived is in Xlib's
// queue or still on the socket, and nothing waits unsent.
bool TX11Wait::QueuedUnlessUnread(bool dryReadCounts)
{
    Display* display = static_cast<Display*>(display_);
    if (dryReadCounts && XNextRequest(display) == readDryBefore_) {
        return XEventsQueued(display, QueuedAlready) > 0;
    }
    return Pending();
}

bool TX11Wait::Wait(std::chrono::nanoseconds timeout)
{
    Display* display = static_cast<Display*>(display_);
    if (QueuedUnlessUnread(true)) {
        return true;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec until{static_cast<time_t>(seconds.count()), static_cast<long>((timeout - seconds).count())};
    const int ready = ppoll(fds, 2, &until, nullptr);
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
        TakeWake();
    }
    return ready != 0; // an interrupted poll may have missed something: read the queue
}

void TX11Wait::Sleep(int timeoutMs)
{
    Display* display = static_cast<Display*>(display_);
    if (XNextRequest(display) != readDryBefore_) {
        Flush(display);
    }
    pollfd fd{wakeFd_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) > 0) {
        TakeWake();
    }
}

void TX11Wait::TakeWake()
{
    std::uint64_t count = 0;
    while (read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

void TX11Wait::Wake()
{
    const std::uint64_t one = 1;
    // A full counter already holds a wake; nothing is lost.
    while (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}
