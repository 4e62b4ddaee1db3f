/*
 * Moves whole buffers over non-blocking sockets against a deadline, and holds the address, peer
 * and descriptor helpers used with them. The read and write loops try the call first and poll only
 * when it would block, so data already waiting is taken even after the deadline. The deadline is a
 * fixed point in time, so retries and partial transfers do not extend it.
 */
#include "platform/os/posix/socketio.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int MillisecondsLeft(TDeadline deadline)
{
    // Rounded up: 0.3 ms left becomes 1, not 0, which WaitFor would take as the deadline having
    // passed.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until `fd` is ready for `events`. False on deadline, error or stop request.
bool WaitFor(int fd, short events, TDeadline deadline, int stopFd)
{
    for (;;) {
        int left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
        int ready = poll(fds, stopFd >= 0 ? 2 : 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // Looked at before the socket, so a stop request wins when both are ready in the same
        // poll.
        if (stopFd >= 0 && fds[1].revents != 0)
            return false;
        // A hang-up still lets the call below see the end of stream or the error.
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

// EINTR is counted here too, so an interrupted call leads to a poll and another try instead of a
// failure.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

TDeadline DeadlineAfter(int milliseconds)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
}

bool ReadExactly(int fd, std::uint8_t* data, std::size_t size, TDeadline deadline, int stopFd)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = recv(fd, data + done, size - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0 || !WouldBlock(errno) || !WaitFor(fd, POLLIN, deadline, stopFd)) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, TDeadline deadline)
{
    std::size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL: a peer that went away must not kill us with SIGPIPE.
        ssize_t sent = send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
        } else if (sent == 0 || !WouldBlock(errno) || !WaitFor(fd, POLLOUT, deadline, -1)) {
            return false;
        }
    }
    return true;
}

bool MakeUnixAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero needs room as well, so a path of exactly the array's size is refused
    // rather than cut.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsSameUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer
           && peer.uid == geteuid();
}

int TFileDescriptor::Release()
{
    int fd = fd_;
    // With -1 stored the destructor closes nothing; closing the descriptor is now the caller's
    // duty.
    fd_ = -1;
    return fd;
}

void TFileDescriptor::Reset(int fd)
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = fd;
}
