#include "platform/os/instance.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/os/instancemessage.h"
#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

namespace {

// A socket file left by an instance that died is in the way of bind; anything else at
// that name is not ours to remove.
bool ClearStaleSocket(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISSOCK(st.st_mode) && unlink(path.c_str()) == 0;
}

} // namespace

class TInstanceListener::TChannel {
public:
    TChannel(const std::string& name, TInstanceHandler handler);
    ~TChannel();
    bool Listening() const { return thread_.joinable(); }

private:
    bool Open(const std::string& path);
    void Run();
    void Serve(int client);

    TInstanceHandler handler_;
    std::string path_;
    TFileDescriptor socket_;
    TFileDescriptor stopRead_;
    TFileDescriptor stopWrite_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::thread thread_;
};

// The caption is how Windows finds the running window; the socket goes by the name alone.
TInstanceListener::TInstanceListener(const std::string& name, TInstanceHandler handler, const std::string&)
    : channel_(std::make_unique<TChannel>(name, std::move(handler)))
{
}

TInstanceListener::~TInstanceListener() = default;

bool TInstanceListener::Listening() const { return channel_->Listening(); }

TInstanceListener::TChannel::TChannel(const std::string& name, TInstanceHandler handler)
    : handler_(std::move(handler))
{
    int pipeFds[2];
    if (!handler_ || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    stopRead_.Reset(pipeFds[0]);
    stopWrite_.Reset(pipeFds[1]);
    if (Open(InstanceFilePath(name, ".sock")))
        thread_ = std::thread([this] { Run(); });
}

bool TInstanceListener::TChannel::Open(const std::string& path)
{
    sockaddr_un address;
    if (!MakeUnixAddress(path, address) || !ClearStaleSocket(path))
        return false;
    socket_.Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket_.Valid())
        return false;
    // The folder is private already; the socket file itself is kept to its owner as well.
    mode_t oldMask = umask(0177);
    int bound = bind(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    umask(oldMask);
    struct stat st {};
    if (bound != 0 || lstat(path.c_str(), &st) != 0) {
        socket_.Reset();
        return false;
    }
    path_ = path;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    if (listen(socket_.Get(), 8) != 0) {
        socket_.Reset();
        unlink(path_.c_str());
        path_.clear();
        return false;
    }
    return true;
}

TInstanceListener::TChannel::~TChannel()
{
    if (thread_.joinable()) {
        const char stop = 1;
        (void)!write(stopWrite_.Get(), &stop, 1);
        thread_.join();
    }
    socket_.Reset();
    // Only our own socket file: a later instance may have replaced it meanwhile.
    struct stat st {};
    if (!path_.empty() && lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
        unlink(path_.c_str());
}

void TInstanceListener::TChannel::Run()
{
    for (;;) {
        pollfd fds[2] = {{socket_.Get(), POLLIN, 0}, {stopRead_.Get(), POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return;
        TFileDescriptor client(accept4(socket_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (client.Valid()) {
            Serve(client.Get());
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // The pending connection stays; without a pause poll would report it at once again.
            pollfd stop = {stopRead_.Get(), POLLIN, 0};
            poll(&stop, 1, 100);
        }
    }
}

void TInstanceListener::TChannel::Serve(int client)
{
    if (!PeerIsSameUser(client))
        return;
    TInstanceWire wire{};
    if (!ReadExactly(client, wire.data(), wire.size(), DeadlineAfter(TInstanceListener::kReadTimeoutMs), stopRead_.Get()))
        return;
    std::optional<TInstanceMessage> message = DecodeInstanceMessage(wire);
    if (!message)
        return;
    try {
        handler_(message->wParam, message->lParam);
    } catch (...) {
        // A failing handler must not end the listener; the sender just gets no answer.
        return;
    }
    const std::uint8_t answer = kInstanceAcknowledge;
    WriteAll(client, &answer, 1, DeadlineAfter(TInstanceListener::kReadTimeoutMs));
}
