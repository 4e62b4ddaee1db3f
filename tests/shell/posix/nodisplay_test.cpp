// The real program started where there is no display: it says so and ends, and leaves the
// single-instance lock alone, so a later start on a display is not taken for a second one.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdlbackend.h"
#include "programversion.h"
#include "tests/support/programrun.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

class NoDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        work_ = MakeScratchFolder("lvt-nodisplay-");
        ASSERT_FALSE(work_.empty());
        fs::create_directory(work_ + "/home");
        fs::create_directory(work_ + "/run");
        fs::permissions(work_ + "/run", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(work_); }

    std::vector<std::string> Environment() const
    {
        return {"HOME=" + work_ + "/home", "XDG_RUNTIME_DIR=" + work_ + "/run", "PATH=/usr/bin:/bin"};
    }
    TProgramRun Run(std::vector<std::string> arguments = {}, std::string stdoutPath = {}) const
    {
        TProgramStart start;
        start.environment = Environment();
        start.arguments = std::move(arguments);
        start.stdoutPath = std::move(stdoutPath);
        return RunBuiltProgram(start);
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
    const TProgramRun run = Run();
    EXPECT_GT(run.status, 0) << "ran without a window, or did not end";
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("display"), std::string::npos) << run.stderrText;
    for (const std::string& name : RuntimeEntries())
        EXPECT_EQ(name.find(".lock"), std::string::npos) << "the lock was taken: " << name;
    EXPECT_FALSE(fs::exists(work_ + "/home/lvt.ini")) << "nothing ran, nothing is saved";
}

// The options every program answers, and a refusal of any other argument, all before the
// game would look for a display (there is none here).
TEST_F(NoDisplay, TheCommandLineIsAnsweredWithoutStartingTheGame)
{
    struct TCase {
        std::vector<std::string> arguments;
        int status;
        const char* stdoutStart; // the standard output begins so; nullptr: it stays empty
        int stderrLines;
    };
    const TCase cases[] = {
        {{"--help"}, 0, "Usage: lorvanta\n", 0},
        {{"--version"}, 0, "lorvanta " LV_VERSION "\n", 0},
        {{"--version", "--bogus"}, 0, "lorvanta " LV_VERSION "\n", 0},
        {{"--bogus"}, 2, nullptr, 1},
        {{"-h"}, 2, nullptr, 1},
        {{"spiel.ini"}, 2, nullptr, 1},
        {{""}, 2, nullptr, 1},
    };
    for (const TCase& c : cases) {
        const TProgramRun run = Run(c.arguments);
        const std::string what = c.arguments.front();
        EXPECT_EQ(run.status, c.status) << what;
        if (c.stdoutStart != nullptr) {
            EXPECT_EQ(run.stdoutText.rfind(c.stdoutStart, 0), 0u) << what << ": " << run.stdoutText;
        } else {
            EXPECT_EQ(run.stdoutText, "") << what;
        }
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), c.stderrLines)
            << what << ": " << run.stderrText;
    }
    // The usage fits a terminal; a text that cannot be written is no success.
    const TProgramRun help = Run({"--help"});
    std::istringstream lines(help.stdoutText);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(Run({"--version"}, "/dev/full").status, 1);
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
