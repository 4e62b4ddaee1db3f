/*
 * Delivers one message to a running instance over its Unix socket: connect, check the peer's user,
 * write the encoded message, then wait for a one-byte acknowledgement.
 */
#include "platform/os/instance.h"

#include <sys/socket.h>

#include "platform/os/instancemessage.h"
#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

bool SendInstanceMessage(const std::string& name, int wParam, int lParam, int timeoutMs, const std::string&)
{
    std::string path = InstanceFilePath(name, ".sock");
    sockaddr_un address;
    if (!MakeUnixAddress(path, address))
        return false;

    // One deadline covers both the write and the wait for the answer, so a slow write leaves less
    // time for the reply.
    TDeadline deadline = DeadlineAfter(timeoutMs);
    TFileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A Unix socket connects at once or fails (nobody listening, backlog full).
    if (!fd.Valid() || connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || !PeerIsSameUser(fd.Get()))
        return false;
    TInstanceWire wire = EncodeInstanceMessage({wParam, lParam});
    std::uint8_t answer = 0;
    return WriteAll(fd.Get(), wire.data(), wire.size(), deadline) && ReadExactly(fd.Get(), &answer, 1, deadline)
           && answer == kInstanceAcknowledge;
}
