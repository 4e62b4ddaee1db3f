// The real program started where there is no display: it says so and ends, and leaves the
// single-instance lock alone, so a later start on a display is not taken for a second one.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdlbackend.h"

// Runs the built program as a child process in a hand-made environment and judges it by its exit
// code, its stderr and the files it leaves. RunProgram starts the child, waits for it and returns
// both results in a TRun. The NoDisplay fixture supplies a scratch home and runtime folder, which
// Environment passes to the child and RuntimeEntries lists afterwards. The last test stays in this
// process: it clears the display variables, tries to create the SDL backend directly and then puts
// the variables back.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TRun {
    int status = -1; // exit code; -1 when killed after the timeout or by a signal
    std::string stderrText;
};

// Runs the built program with `environment` and stderr into a file; at most 20 seconds.
TRun RunProgram(const std::vector<std::string>& environment, const std::string& work)
{
    const std::string program = std::string(LV_BINARY_DIR) + "/bin/lorvanta";
    // Lies in the caller's scratch folder, so the fixture removes it together with the rest.
    const std::string errors = work + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Holds pointers into the strings of `environment`, which must stay unchanged until the child
    // has been started. Like argv, the list has to end with a null pointer.
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    TRun run;
    // posix_spawn returns an error number instead of setting errno, so anything but 0 means no
    // child was started; the run then keeps its status of -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // With WNOHANG, waitpid returns 0 as long as the child runs, and its pid with the status
    // filled in once it has ended.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Waits for the killed child, which collects it and fills in a status that says it
            // died by a signal.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Real exit codes run from 0 to 255, so -1 cannot be mistaken for one.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after the child has ended, so the text is complete.
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.stderrText = text.str();
    return run;
}

class NoDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/lvt-nodisplay-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work_ = pattern;
        fs::create_directory(work_ + "/home");
        fs::create_directory(work_ + "/run");
        // A runtime folder is expected to be accessible to its owner alone.
        fs::permissions(work_ + "/run", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(work_); }

    std::vector<std::string> Environment() const
    {
        // This is the child's whole environment. Neither a display variable nor SDL_VIDEODRIVER is
        // passed on, so the test gives the same result on a desktop.
        return {"HOME=" + work_ + "/home", "XDG_RUNTIME_DIR=" + work_ + "/run", "PATH=/usr/bin:/bin"};
    }
    std::vector<std::string> RuntimeEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_ + "/run"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string work_;
};

TEST_F(NoDisplay, TheProgramSaysSoInOneLineAndEndsBeforeTakingTheLock)
{
    const TRun run = RunProgram(Environment(), work_);
    // Above 0 rules out both a normal end and the -1 of a timeout or signal.
    EXPECT_GT(run.status, 0) << "ran without a window, or did not end";
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("display"), std::string::npos) << run.stderrText;
    for (const std::string& name : RuntimeEntries())
        EXPECT_EQ(name.find(".lock"), std::string::npos) << "the lock was taken: " << name;
    EXPECT_FALSE(fs::exists(work_ + "/home/lvt.ini")) << "nothing ran, nothing is saved";
}

// Tests may still ask for SDL's invisible drivers by name; unasked, they are no display.
TEST(NoDisplayBackend, InvisibleDriversOnlyWhenAskedFor)
{
    // An empty value means the variable was not set at all, which differs from being set to an
    // empty text.
    struct TSaved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<TSaved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // Copied into a string before unsetenv, after which the pointer from getenv may no longer
        // be valid.
        saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        unsetenv(name);
    }
    EXPECT_THROW(CreateSDLBackend(), std::runtime_error);
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_NO_THROW(CreateSDLBackend()) << driver;
    }
    // The environment belongs to the whole process, so later tests would otherwise run without a
    // display. The EXPECT checks above do not leave the test when they fail, so this is reached
    // then too.
    for (const TSaved& s : saved) {
        if (s.value)
            setenv(s.name.c_str(), s.value->c_str(), 1);
        else
            unsetenv(s.name.c_str());
    }
}

} // namespace
