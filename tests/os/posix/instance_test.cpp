/*
 * Runs the single-instance lock, the listener and the sender against real files, Unix sockets and
 * forked processes. The fixture first points the runtime and home variables at scratch folders,
 * because the lock and socket paths are derived from them, and tests then spoil one place or the
 * other to see which is used or refused. The channel tests start a listener whose handler runs on
 * another thread and records messages under a mutex, then talk to it through SendInstanceMessage
 * or with raw bytes. Since a successful send means the handler has finished, they check the record
 * right away, without waiting.
 */
#include "platform/os/instance.h"
#include "platform/os/instancemessage.h"
#include "platform/os/posix/socketio.h"
#include "platform/os/posix/userfolders.h"

#include <atomic>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/os/scratch.h"

namespace {

// Every test gets a private runtime folder and a home of its own.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With XDG_STATE_HOME unset, the state folder falls back to .local/state under HOME, where
        // the tests look for it. This has to happen before a lock or listener is made.
        env.Set("XDG_RUNTIME_DIR", runtime.Path());
        env.Set("HOME", home.Path());
        env.Set("XDG_STATE_HOME", std::nullopt);
    }
    // The instance's files in every folder offered.
    std::vector<std::string> FilePaths(const std::string& of, const char* suffix) const
    {
        std::vector<std::string> paths;
        // Answering false asks for the next candidate, so the list holds the runtime folder's path
        // and then the one under the home.
        ForEachInstanceFile(of, suffix, [&](const std::string& path) {
            paths.push_back(path);
            return false;
        });
        return paths;
    }
    // The runtime folder's socket, where a listener binds first.
    std::string SocketPath() const { return runtime / (name + ".sock"); }
    // No stand-in under the home either: a file where its folders would go.
    void SpoilTheHome() { WriteText(home / ".local", ""); }

    const std::string name = "5A1C0E3B-LVT-20240611-9F2D-3C4B5A697887";
    TScratchFolder runtime;
    TScratchFolder home;
    // Declared after the folders and therefore destroyed before them.
    TEnvironment env;
};

// Runs `body` in a child process and answers its exit code.
int InChild(const std::function<int()>& body)
{
    // Answers -1 when the child was killed by a signal. body must return 0 to 255, as an exit
    // status holds no more.
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstanceTest, LockIsExclusive)
{
    auto first = TInstanceLock::TryAcquire(name);
    ASSERT_NE(first, nullptr);
    // Tried within the same process too: an fcntl record lock belongs to the process and would be
    // granted a second time here.
    EXPECT_EQ(TInstanceLock::TryAcquire(name), nullptr);
    EXPECT_EQ(InChild([&] { return TInstanceLock::TryAcquire(name) ? 0 : 1; }), 1);
    first.reset();
    EXPECT_EQ(InChild([&] { return TInstanceLock::TryAcquire(name) ? 0 : 1; }), 0);
    EXPECT_NE(TInstanceLock::TryAcquire(name), nullptr);
}

TEST_F(InstanceTest, OnlyAHeldLockMeansAnotherInstance)
{
    TLockRefusal why = TLockRefusal::None;
    auto first = TInstanceLock::TryAcquire(name, &why);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(why, TLockRefusal::None);
    EXPECT_EQ(TInstanceLock::TryAcquire(name, &why), nullptr);
    EXPECT_EQ(why, TLockRefusal::HeldElsewhere);
    first.reset();

    const std::string lock = runtime / (name + ".lock");
    const std::string elsewhere = runtime / "elsewhere";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(lock); }},
        {"a link to a file",
         [&] {
             WriteText(elsewhere, "");
             std::filesystem::create_symlink(elsewhere, lock);
         }},
        {"a dangling link", [&] { std::filesystem::create_symlink(elsewhere, lock); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
    };
    // Without this the lock would be taken under the home instead, and the refusal under test
    // would not show.
    SpoilTheHome();
    for (const Case& c : cases) {
        // remove_all takes away a link itself, not what it points to, so elsewhere needs its own
        // removal. Otherwise the dangling link would find the file left by the case before it.
        std::filesystem::remove_all(lock);
        std::filesystem::remove_all(elsewhere);
        c.plant();
        why = TLockRefusal::None;
        EXPECT_EQ(TInstanceLock::TryAcquire(name, &why), nullptr) << c.what;
        EXPECT_EQ(why, TLockRefusal::Unavailable) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the dangling link was followed";
}

// Where the runtime folder cannot hold the lock, a private folder under the user's own home
// does, for the lock and the socket alike; no folder that other users may write in is used.
TEST_F(InstanceTest, WithoutAUsableRuntimeFolderTheLockAndTheSocketLiveUnderTheHome)
{
    TScratchFolder open;
    // The folder itself would do; 0755 is wrong merely because other users may enter it.
    chmod(open.Path().c_str(), 0755);
    const std::string stateFolder = home / ".local/state/lorvanta";
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"no runtime folder", [&] { env.Set("XDG_RUNTIME_DIR", std::nullopt); }},
        {"a runtime folder others may enter", [&] { env.Set("XDG_RUNTIME_DIR", open.Path()); }},
        {"no lock file can be made in it", [&] { std::filesystem::create_directory(runtime / (name + ".lock")); }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case, so that each one spoils a single thing. The previous round's
        // lock and listener are already gone, as they live inside the loop body.
        env.Set("XDG_RUNTIME_DIR", runtime.Path());
        std::filesystem::remove_all(runtime / (name + ".lock"));
        c.spoil();
        TLockRefusal why = TLockRefusal::None;
        auto first = TInstanceLock::TryAcquire(name, &why);
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_TRUE(std::filesystem::exists(stateFolder + "/" + name + ".lock")) << c.what;
        EXPECT_EQ(InChild([&] { return TInstanceLock::TryAcquire(name) ? 0 : 1; }), 1) << c.what;
        EXPECT_EQ(TInstanceLock::TryAcquire(name, &why), nullptr) << c.what;
        EXPECT_EQ(why, TLockRefusal::HeldElsewhere) << c.what;
        // Atomic because the handler sets it on the listener's thread while the test reads it
        // here.
        std::atomic<int> got{0};
        TInstanceListener listener(name, [&](int, int lParam) { got = lParam; });
        EXPECT_TRUE(listener.Listening()) << c.what;
        EXPECT_TRUE(SendInstanceMessage(name, 0, 0x4C76, 5000)) << c.what;
        EXPECT_EQ(got, 0x4C76) << c.what;
        // rfind from position 0 can match at the very start only, so a result of 0 means the path
        // begins with that prefix. No candidate may lie in the shared /tmp.
        for (const std::string& path : FilePaths(name, ".lock"))
            EXPECT_NE(path.rfind("/tmp/lorvanta-", 0), 0u) << c.what << ": " << path;
    }
    struct stat st {};
    // lstat does not follow links, so a link to a folder would not pass for the folder itself.
    ASSERT_EQ(lstat(stateFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// Only a lock or a listener makes the stand-in: a second start that finds nobody leaves the
// home as it was.
TEST_F(InstanceTest, ASenderMakesNoFolder)
{
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_FALSE(SendInstanceMessage(name, 0, 1, 1000));
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "the sender made the stand-in";
}

// The stand-in must be the user's own real folder: a link there (or a file on its way)
// leaves the program without a lock rather than with one another user may take away.
TEST_F(InstanceTest, AStandInThatIsALinkIsRefused)
{
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    TScratchFolder elsewhere;
    // With 0700 the target's mode gives no ground for refusal, which leaves the link as the
    // reason.
    chmod(elsewhere.Path().c_str(), 0700);
    std::filesystem::create_directories(home / ".local/state");
    std::filesystem::create_directory_symlink(elsewhere.Path(), home / ".local/state/lorvanta");
    TLockRefusal why = TLockRefusal::None;
    EXPECT_EQ(TInstanceLock::TryAcquire(name, &why), nullptr);
    EXPECT_EQ(why, TLockRefusal::Unavailable);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(InstanceTest, KilledHolderReleasesTheLock)
{
    // The pipe tells the parent that the holder has made its attempt, and with what result;
    // without it the parent could try the lock too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        auto lock = TInstanceLock::TryAcquire(name);
        char held = lock ? 1 : 0;
        (void)!write(ready[1], &held, 1);
        // The holder must neither return into the test framework nor let go of the lock, so it
        // sleeps until it is killed.
        for (;;)
            pause();
    }
    // While the parent kept its own write end open, the read below would wait forever if the
    // holder died before writing.
    close(ready[1]);
    char held = 0;
    // No ASSERT before the kill: the holder must not outlive a failing test.
    EXPECT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(TInstanceLock::TryAcquire(name), nullptr);

    kill(holder, SIGKILL);
    int status = 0;
    // The kill takes effect at some later moment. Once waitpid has reaped the holder, its
    // descriptors are closed and the lock is free.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_NE(TInstanceLock::TryAcquire(name), nullptr);
}

TEST_F(InstanceTest, NamesMustBePlainFileNames)
{
    // A refused name gives no candidate paths at all, so neither the lock nor the listener has a
    // place to create anything. The last one has 65 characters, one sign that length is limited
    // too.
    for (const std::string& bad : {std::string(), std::string("../escape"), std::string(".hidden"), std::string("a/b"),
                                   std::string("with space"), std::string(65, 'x')}) {
        EXPECT_EQ(FilePaths(bad, ".lock"), std::vector<std::string>{}) << bad;
        EXPECT_EQ(TInstanceLock::TryAcquire(bad), nullptr) << bad;
        EXPECT_FALSE(TInstanceListener(bad, [](int, int) {}).Listening()) << bad;
    }
    // The order counts as well: runtime folder first, home second. Neither file has to exist to be
    // listed.
    EXPECT_EQ(FilePaths(name, ".sock"),
              (std::vector<std::string>{runtime.Path() + "/" + name + ".sock",
                                        home.Path() + "/.local/state/lorvanta/" + name + ".sock"}));
}

// A listener that records what reaches its handler.
class ChannelTest : public InstanceTest {
protected:
    using TReceived = std::vector<std::pair<int, int>>;

    void Listen()
    {
        listener = std::make_unique<TInstanceListener>(name, [this](int wParam, int lParam) {
            std::lock_guard<std::mutex> guard(mutex);
            received.emplace_back(wParam, lParam);
        });
        // A failed ASSERT returns from Listen alone; the calling test goes on.
        ASSERT_TRUE(listener->Listening());
    }

    TReceived Received()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return received;
    }

    // A connection that sends `bytes` and answers what came back before the listener hung up.
    std::string Exchange(const std::vector<std::uint8_t>& bytes)
    {
        TFileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address;
        EXPECT_TRUE(MakeUnixAddress(SocketPath(), address));
        EXPECT_EQ(connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // MSG_NOSIGNAL turns a connection closed by the listener into a failed send; a SIGPIPE
        // would end the whole test program.
        EXPECT_EQ(send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        std::string answer;
        char buffer[16];
        pollfd ready = {fd.Get(), POLLIN, 0};
        // Reads until the listener closes the connection, which recv reports as 0. Each wait is
        // limited to 10 seconds, so a listener that never hangs up cannot hang the test.
        while (poll(&ready, 1, 10000) == 1) {
            ssize_t got = recv(fd.Get(), buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer;
    }

    // The handler uses mutex and received from the listener's thread, so listener stays last:
    // members are destroyed in reverse order, and all of these before the fixture's folders.
    std::mutex mutex;
    TReceived received;
    std::unique_ptr<TInstanceListener> listener;
};

TEST_F(ChannelTest, MessageIsDeliveredBeforeTheSenderReturns)
{
    Listen();
    EXPECT_TRUE(SendInstanceMessage(name, 0, 0x4C56, 5000));
    // The negative number shows that the sign survives the way through the wire format.
    EXPECT_TRUE(SendInstanceMessage(name, 1, -7, 5000));
    EXPECT_EQ(Received(), (TReceived{{0, 0x4C56}, {1, -7}}));
}

TEST_F(ChannelTest, SocketIsForItsOwnerOnly)
{
    Listen();
    struct stat st {};
    // lstat looks at the socket file itself. On Linux, connecting needs write permission on it, so
    // 0600 keeps other ordinary users out.
    ASSERT_EQ(lstat(SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ChannelTest, MalformedMessagesAreRejected)
{
    Listen();
    // Flips bits in one byte of a valid message, so each case is wrong in a single place. The
    // message number starts at byte 8, low byte first: 0x83FF with bit 0 flipped at byte 8 is
    // 0x83FE, and with bit 0 flipped at byte 10 it is 0x183FF.
    auto wire = [](std::size_t at, std::uint8_t value) {
        TInstanceWire bytes = EncodeInstanceMessage({0, 1});
        bytes[at] ^= value;
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    TInstanceWire good = EncodeInstanceMessage({0, 1});
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"magic", wire(0, 0x01)},
        {"protocol", wire(4, 0x02)},
        {"reserved", wire(7, 0x80)},
        {"message number 0x83FE", wire(8, 0x01)},
        {"message number 0x183FF", wire(10, 0x01)},
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exchange(c.bytes), "") << c.name;
    EXPECT_TRUE(Received().empty());

    // The same listener must still serve a good message after all the bad ones. Its answer is the
    // single byte 0x06, the ASCII acknowledge character.
    EXPECT_EQ(Exchange(std::vector<std::uint8_t>(good.begin(), good.end())), "\x06");
    EXPECT_EQ(Received(), (TReceived{{0, 1}}));
}

TEST_F(ChannelTest, SilentPeerDoesNotBlockOthers)
{
    Listen();
    TFileDescriptor silent(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address;
    ASSERT_TRUE(MakeUnixAddress(SocketPath(), address));
    // This connection is made first and stays open to the end of the test, so a listener that
    // finished one peer before taking the next would be stuck on it.
    ASSERT_EQ(connect(silent.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(SendInstanceMessage(name, 0, 3, 10000));
    EXPECT_EQ(Received(), (TReceived{{0, 3}}));
}

TEST_F(ChannelTest, AFloodOfSilentPeersStarvesNobody)
{
    Listen();
    sockaddr_un address;
    ASSERT_TRUE(MakeUnixAddress(SocketPath(), address));
    const TInstanceWire good = EncodeInstanceMessage({0, 1});
    // Peers that connect and say nothing, or half a message, and keep their connection.
    std::atomic<bool> flooding = true;
    std::promise<void> underWay;
    std::thread flood([&] {
        std::vector<TFileDescriptor> silent(300);
        for (std::size_t i = 0; i < silent.size() && flooding; ++i) {
            // Without SOCK_NONBLOCK, connect would wait while the listener's queue is full, and
            // the flood would stall; so it fails at once and the loop moves on.
            silent[i].Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (connect(silent[i].Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                && i % 3 == 0)
                send(silent[i].Get(), good.data(), good.size() / 2, MSG_NOSIGNAL);
            // Set after 41 attempts, so the real messages start with silent peers already there
            // while more keep arriving every 2 milliseconds or so.
            if (i == 40)
                underWay.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The sockets close when the vector goes out of scope, so the thread has to stay here to
        // keep them open.
        while (flooding)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    underWay.get_future().wait();
    int answered = 0;
    // Counts successes and checks them after the join. An ASSERT that returned from here would
    // destroy a thread still joinable, which ends the program.
    for (int i = 0; i < 10; ++i)
        answered += SendInstanceMessage(name, 0, 100 + i, 1000) ? 1 : 0;
    // Has to come before the join, as the thread loops until it sees this.
    flooding = false;
    flood.join();
    EXPECT_EQ(answered, 10) << "second starts were starved by silent peers";
    EXPECT_EQ(Received().size(), 10u);
}

TEST_F(ChannelTest, SenderFailsWhenNobodyListens)
{
    EXPECT_FALSE(SendInstanceMessage(name, 0, 1, 1000));
    Listen();
    listener.reset(); // removes its socket file
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    EXPECT_FALSE(SendInstanceMessage(name, 0, 1, 1000));
}

TEST_F(ChannelTest, StaleSocketIsReplaced)
{
    {
        // What a crashed instance leaves behind: a socket file nobody listens on.
        TFileDescriptor dead(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address;
        ASSERT_TRUE(MakeUnixAddress(SocketPath(), address));
        // Closing a bound Unix socket leaves its file behind. A connect to it is then refused, and
        // a new bind to the same path fails until the file is removed, so Listen has to clear it
        // away.
        ASSERT_EQ(bind(dead.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    EXPECT_FALSE(SendInstanceMessage(name, 0, 1, 1000));
    Listen();
    EXPECT_TRUE(SendInstanceMessage(name, 0, 1, 5000));
}

TEST_F(ChannelTest, SenderGivesUpAfterItsTimeout)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    // The handler may run once only: a second set_value on the same promise throws. The promises
    // are declared before the listener, so they outlive it.
    TInstanceListener slow(name, [&](int, int) {
        entered.set_value();
        released.wait();
    });
    ASSERT_TRUE(slow.Listening());
    // The handler is held until release is set, so no answer can come within the 100 milliseconds.
    // False here means unanswered, not undelivered, as the next check shows.
    EXPECT_FALSE(SendInstanceMessage(name, 0, 1, 100));
    EXPECT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the handler never got the message";
    // Must come before slow goes out of scope, since its handler is still waiting for this.
    release.set_value();
}

} // namespace
