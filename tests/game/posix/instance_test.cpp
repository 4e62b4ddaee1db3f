// The single running instance: a second start signals the first and ends without a window.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dialogs/unit2.h"
#include "platform/os/instance.h"
#include "tests/support/program.h"

// Runs the single-instance guard against real child processes and inside this one. The fixture
// redirects XDG_RUNTIME_DIR to a private folder, and the children inherit that through environ, so
// parent and child compete for the same lock. The first instance has to keep processing messages
// while a second start signals it, which is why the waits here pump instead of blocking. The tests
// follow a claim from the refused second start through the message to the raised window, then
// cover a killed holder and a lock that cannot be taken.
extern char** environ;

namespace {

// Every test gets a private runtime folder, so a game running on the machine is not disturbed.
class Instance : public testing::Test {
protected:
    void SetUp() override
    {
        runtime_ = MakeScratchFolder("lvt-instance-");
        ASSERT_FALSE(runtime_.empty());
        // Must come before a claim or a spawn: children copy the environment as it stands when
        // they start.
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(runtime_); }

    // Starts the child program and hands its pid to the caller, who has to wait for it. The
    // expected 0 means only that the process was started; how it ended comes from waitpid.
    static pid_t Spawn(const char* mode, const char* marker = nullptr)
    {
        pid_t pid = 0;
        // Without a marker the list already ends after the mode, so "start" reaches the child with
        // argc 2 and cannot enter its "hold" branch, which needs more than two.
        char* argv[] = {const_cast<char*>(INSTANCE_CHILD), const_cast<char*>(mode), const_cast<char*>(marker), nullptr};
        EXPECT_EQ(posix_spawn(&pid, INSTANCE_CHILD, nullptr, nullptr, argv, environ), 0);
        return pid;
    }

    // Keeps the program working while the child runs; answers its exit code (-1: timed out).
    static int WaitWhilePumping(pid_t pid, int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            // WNOHANG answers 0 while the child still runs, so the loop goes on pumping. The -2
            // for a death by signal lies outside the exit codes 0 to 255 and differs from the -1
            // of a timeout.
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            if (Application != nullptr)
                Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // SIGKILL cannot be ignored, so the blocking wait that follows ends and leaves no zombie
        // behind.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    std::string runtime_;
};

TEST_F(Instance, SecondStartEndsAtOnceAndBringsTheFirstForward)
{
    TTestProgram first(/*claim=*/true);
    ASSERT_TRUE(first.Claimed());
    TForm1& form = first.Form1();
    form.Show();
    // Another window lies above the main window (not one of its dialogs, which stay above it).
    TForm* other = nullptr;
    Application->CreateForm(other);
    other->Show();
    // Covered by another window and minimised as well, so the message has to both restore and
    // raise.
    form.SetWindowState(TWindowState::wsMinimized);
    ASSERT_TRUE(first.Backend().IsWindowMinimized(form.WindowId()));

    // The child exits with 0 when its Claim answers false; a 1 would mean that it took itself for
    // the first.
    EXPECT_EQ(WaitWhilePumping(Spawn("start"), 10000), 0) << "the second start must end as the second";

    const auto z = first.Backend().ZOrder();
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), form.WindowId()) << "raised above the other window";
    EXPECT_FALSE(first.Backend().IsWindowMinimized(form.WindowId()));
    EXPECT_FALSE(first.Backend().Window(form.WindowId())->Spec.Topmost) << "out of the topmost layer again";
    EXPECT_EQ(zahl[0], gsd);
}

// Calls the receiver directly, without channel or child. The second number is stored in zahl at
// the index given by the first, and the window is restored for the pair 0 and gsd.
TEST_F(Instance, OnlyTheProgramsOwnMessageActs)
{
    TTestProgram program;
    TForm1& form = program.Form1();
    form.Show();
    zahl = {0, 0};
    form.SetWindowState(TWindowState::wsMinimized);

    struct Case {
        int wParam, lParam;
    };
    // Two cases carry the right value with an index outside the two slots, 2 and -1; the other two
    // have a valid index and another value. None may restore the window.
    for (const Case c : {Case{0, gsd + 1}, Case{2, gsd}, Case{-1, gsd}, Case{1, 7}}) {
        form.Empfang(c.wParam, c.lParam);
        EXPECT_TRUE(program.Backend().IsWindowMinimized(form.WindowId())) << c.wParam << ',' << c.lParam;
    }
    EXPECT_EQ(zahl[0], gsd + 1);
    EXPECT_EQ(zahl[1], 7);

    form.Empfang(0, gsd);
    EXPECT_FALSE(program.Backend().IsWindowMinimized(form.WindowId()));
    form.SetWindowState(TWindowState::wsMinimized);
    // zahl[0] already holds gsd from the call before, so restoring must not depend on the stored
    // value changing.
    form.Empfang(0, gsd); // every time again
    EXPECT_FALSE(program.Backend().IsWindowMinimized(form.WindowId()));
}

TEST_F(Instance, TheMessageTravelsThroughTheChannel)
{
    TTestProgram program(/*claim=*/true);
    ASSERT_TRUE(program.Claimed());
    TForm1& form = program.Form1();
    form.Show();
    form.SetWindowState(TWindowState::wsMinimized);
    zahl = {0, 0};

    bool answered = false;
    // Sending waits for an answer, up to 5000 ms, and the answer needs this thread to process
    // messages. Sent from here it would wait for itself, hence the second thread.
    std::thread sender([&] { answered = SendInstanceMessage(UniqueStr, 0, gsd + 3, 5000); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (zahl[0] != gsd + 3 && std::chrono::steady_clock::now() < until) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Joining first makes the sender's write to answered visible before it is read.
    sender.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(zahl[0], gsd + 3);
    EXPECT_TRUE(program.Backend().IsWindowMinimized(form.WindowId())) << "another value changes nothing";
}

TEST_F(Instance, AKilledFirstInstanceDoesNotBlockTheNextStart)
{
    const std::string marker = runtime_ + "/holding";
    const pid_t holder = Spawn("hold", marker.c_str());
    // However the test ends, the holder does not outlive it.
    const std::unique_ptr<void, std::function<void(void*)>> reaper(reinterpret_cast<void*>(1), [holder](void*) {
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    });
    // The child creates the marker after its claim succeeded, so the file's existence proves that
    // the lock is taken. The wait is at most 1000 times 10 ms.
    for (int i = 0; i < 1000 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the first instance did not start";
    {
        TProgram second;
        EXPECT_FALSE(second.Claim()) << "the lock is held";
    }
    // SIGKILL lets no destructor run in the holder, so the lock has to become free without its
    // help. Waiting makes sure the process is gone before the next claim.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    TProgram next;
    EXPECT_TRUE(next.Claim());
}

TEST_F(Instance, ALockThatCannotBeHadRunsTheGameUnguarded)
{
    // A folder where the lock file belongs, and a home with a file where the stand-in's
    // folders would go: no instance holds anything.
    std::filesystem::create_directory(runtime_ + "/" + UniqueStr + ".lock");
    std::filesystem::create_directory(runtime_ + "/home");
    // A plain file named .local makes it impossible to create folders below it.
    std::ofstream(runtime_ + "/home/.local");
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", (runtime_ + "/home").c_str(), 1);
    testing::internal::CaptureStderr();
    bool claimed = false;
    {
        // The inner scope destroys the program before the capture ends, so output from its
        // destruction counts towards the single expected line too.
        TProgram program;
        claimed = program.Claim();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("HOME", home.c_str(), 1);
    EXPECT_TRUE(claimed) << "taken for another instance";
    EXPECT_NE(said.find("lock"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
