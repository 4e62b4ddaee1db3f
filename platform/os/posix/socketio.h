// Bounded socket input and output for the instance channel: every wait has a deadline
// and can be cut short by a stop descriptor, so no peer can hold a thread forever.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/un.h>

using TDeadline = std::chrono::steady_clock::time_point;

TDeadline DeadlineAfter(int milliseconds);

// Reads exactly `size` bytes from the non-blocking socket `fd`. False on end of stream,
// error, deadline, or when `stopFd` (if >= 0) becomes readable.
bool ReadExactly(int fd, std::uint8_t* data, std::size_t size, TDeadline deadline, int stopFd = -1);
// Writes all `size` bytes to the non-blocking socket `fd` within the deadline.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, TDeadline deadline);

// False when the path does not fit into a socket address.
bool MakeUnixAddress(const std::string& path, sockaddr_un& address);

// True when the process at the other end of the Unix socket runs as this user.
bool PeerIsSameUser(int fd);

// Closes the descriptor on scope exit.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd = -1) : fd_(fd) {}
    ~TFileDescriptor() { Reset(); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();
    void Reset(int fd = -1);

private:
    int fd_;
};
