#include "platform/os/instance.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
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

// Peers waiting for their message at the same time; a newer one pushes out the oldest.
constexpr std::size_t kMostPeers = 16;

} // namespace

class TInstanceListener::TChannel {
public:
    TChannel(const std::string& name, TInstanceHandler handler);
    ~TChannel();
    bool Listening() const { return thread_.joinable(); }

private:
    // A connected peer whose message is not complete yet.
    struct TPeer {
        TFileDescriptor fd;
        TInstanceWire wire{};
        std::size_t got = 0;
        TDeadline deadline;
    };
    enum class TProgress { Waiting, Done, Dropped };

    bool Open(const std::string& path);
    void Run();
    void AcceptAll(std::vector<std::unique_ptr<TPeer>>& peers);
    TProgress Receive(TPeer& peer);
    void Serve(int client, const TInstanceWire& wire);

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

TInstanceListener::TChannel::TChannel(const std::string& name, TInstanceHandler handler) : handler_(std::move(handler))
{
    int pipeFds[2];
    if (!handler_ || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    stopRead_.Reset(pipeFds[0]);
    stopWrite_.Reset(pipeFds[1]);
    // In the first folder where it can: the sender tries them in the same order.
    if (ForEachInstanceFile(name, ".sock", [this](const std::string& path) { return Open(path); }))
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
    if (listen(socket_.Get(), 32) != 0) {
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

// Every peer is served as its bytes arrive, several at a time: a peer that connects and
// stays silent holds up nobody else, and is dropped at its deadline or when kMostPeers
// newer ones wait.
void TInstanceListener::TChannel::Run()
{
    std::vector<std::unique_ptr<TPeer>> peers;
    for (;;) {
        std::vector<pollfd> fds = {{socket_.Get(), POLLIN, 0}, {stopRead_.Get(), POLLIN, 0}};
        int timeout = -1;
        for (const auto& peer : peers) {
            fds.push_back({peer->fd.Get(), POLLIN, 0});
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(peer->deadline - std::chrono::steady_clock::now());
            const int ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
        int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return;
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<TPeer>> waiting;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            TProgress progress = fds[i + 2].revents != 0 ? Receive(*peers[i]) : TProgress::Waiting;
            if (progress == TProgress::Waiting && peers[i]->deadline > now)
                waiting.push_back(std::move(peers[i]));
        }
        peers = std::move(waiting);
        if (fds[0].revents != 0)
            AcceptAll(peers);
    }
}

void TInstanceListener::TChannel::AcceptAll(std::vector<std::unique_ptr<TPeer>>& peers)
{
    // Bounded, so a flood of connections cannot keep the loop from the peers it has.
    constexpr int mostPerRound = 64;
    for (int i = 0; i < mostPerRound; ++i) {
        auto peer = std::make_unique<TPeer>();
        peer->fd.Reset(accept4(socket_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!peer->fd.Valid()) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The pending connection stays; without a pause poll would report it at once again.
                pollfd stop = {stopRead_.Get(), POLLIN, 0};
                poll(&stop, 1, 100);
            }
            return;
        }
        if (!PeerIsSameUser(peer->fd.Get()))
            continue;
        peer->deadline = DeadlineAfter(TInstanceListener::kReadTimeoutMs);
        // A sender writes right after it connects: most messages are there already.
        if (Receive(*peer) != TProgress::Waiting)
            continue;
        if (peers.size() >= kMostPeers)
            peers.erase(peers.begin()); // the oldest has waited longest
        peers.push_back(std::move(peer));
    }
}

TInstanceListener::TChannel::TProgress TInstanceListener::TChannel::Receive(TPeer& peer)
{
    for (;;) {
        ssize_t n = recv(peer.fd.Get(), peer.wire.data() + peer.got, peer.wire.size() - peer.got, 0);
        if (n > 0) {
            peer.got += static_cast<std::size_t>(n);
            if (peer.got < peer.wire.size())
                continue;
            Serve(peer.fd.Get(), peer.wire);
            return TProgress::Done;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return TProgress::Waiting;
        return TProgress::Dropped; // end of stream or an error
    }
}

void TInstanceListener::TChannel::Serve(int client, const TInstanceWire& wire)
{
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
