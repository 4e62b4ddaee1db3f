#include "platform/os/instance.h"

#include <sys/socket.h>

#include "platform/os/instancemessage.h"
#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

namespace {

enum class TSent { NobodyThere, Delivered, Failed };

TSent SendTo(const std::string& path, int wParam, int lParam, TDeadline deadline)
{
    sockaddr_un address;
    if (!MakeUnixAddress(path, address))
        return TSent::NobodyThere;
    TFileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A Unix socket connects at once or fails (nobody listening, backlog full).
    if (!fd.Valid() || connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || !PeerIsSameUser(fd.Get()))
        return TSent::NobodyThere;
    TInstanceWire wire = EncodeInstanceMessage({wParam, lParam});
    std::uint8_t answer = 0;
    return WriteAll(fd.Get(), wire.data(), wire.size(), deadline) && ReadExactly(fd.Get(), &answer, 1, deadline)
                   && answer == kInstanceAcknowledge
               ? TSent::Delivered
               : TSent::Failed;
}

} // namespace

// The running instance listens in the first of the folders where it could.
bool SendInstanceMessage(const std::string& name, int wParam, int lParam, int timeoutMs, const std::string&)
{
    const TDeadline deadline = DeadlineAfter(timeoutMs);
    TSent sent = TSent::NobodyThere;
    // A running instance made the folder it listens in: a sender makes none.
    ForEachInstanceFile(
        name, ".sock",
        [&](const std::string& path) {
            sent = SendTo(path, wParam, lParam, deadline);
            return sent != TSent::NobodyThere;
        },
        TMissingFolder::Skip);
    return sent == TSent::Delivered;
}
