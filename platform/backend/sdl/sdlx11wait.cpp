#include "platform/backend/sdl/sdlx11wait.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

TX11Wait::TX11Wait() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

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

bool TX11Wait::Pending() { return XPending(static_cast<Display*>(display_)) > 0; }

bool TX11Wait::Wait(int timeoutMs)
{
    Display* display = static_cast<Display*>(display_);
    // Flushes our requests; events that Xlib already read (while waiting for a reply) are
    // in its queue, where no poll of the socket would find them.
    if (Pending()) {
        return true;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, timeoutMs);
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        while (read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
        }
    }
    return ready != 0; // an interrupted poll may have missed something: read the queue
}

void TX11Wait::Wake()
{
    const std::uint64_t one = 1;
    // A full counter already holds a wake; nothing is lost.
    while (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}
