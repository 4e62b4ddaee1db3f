// Waits for the X server or for another thread, in place of SDL's wait on X11.
//
// When an event arrives during SDL 2.26's wait, SDL wakes itself with a message sent through a
// second connection to the X server and read back on the first: a trip through the server and
// half a dozen system calls for every pointer move. Waiting on the connection here avoids
// that; other threads end the wait through an eventfd.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/backend/common/tickclock.h"
#include "platform/backend/sdl/x11/x11window.h"

class TX11Wait {
public:
    explicit TX11Wait(const TTickClock& clock);
    ~TX11Wait();
    TX11Wait(const TX11Wait&) = delete;
    TX11Wait& operator=(const TX11Wait&) = delete;

    // Takes SDL's X connection from a window; false (and SDL's wait stays) without an eventfd.
    bool Attach(const TX11Window& x11);
    bool Attached() const { return display_ != nullptr; }
    // Sends what is buffered, then sleeps until the server sent something, Wake() was
    // called or the timeout passed (to the nanosecond, as far as the system's timers go).
    // True unless the time ran out with nothing arrived; then the caller reads the queue.
    bool Wait(std::chrono::nanoseconds timeout);
    // Sends what is buffered, then sleeps until Wake() is called or timeoutMs passed, leaving
    // what the server sends unread.
    void Sleep(int timeoutMs);
    // Sends what is buffered and reads what arrived, without waiting: whether anything is
    // queued (one read of the socket, where an empty SDL_PumpEvents costs two).
    bool Pending();
    // The same at the clock's tick now, but without a read where a send read the socket dry in
    // that millisecond and no request was made since: like SDL's queue, the connection is
    // read at most once a millisecond between waits.
    bool Pending(std::uint32_t now);
    // Sends what is buffered (which reads the socket dry, as Pending does); a Wait that
    // follows before the next request then needs no read of its own.
    void Flush(void* display);
    // From any thread, also before Attach: the next or current Wait returns.
    void Wake();

private:
    void NoteReadDry();
    void TakeWake();
    // Whether events are queued: without a read where the last dry read counts and no
    // request was made since it, otherwise as Pending.
    bool QueuedUnlessUnread(bool dryReadCounts);

    const TTickClock& clock_;
    void* display_ = nullptr; // Xlib's Display of SDL's connection
    int wakeFd_ = -1;
    unsigned long readDryBefore_ = 0; // the next request's number when the socket was read dry
    std::uint32_t readDryAt_ = 0;     // the clock's tick then
};
