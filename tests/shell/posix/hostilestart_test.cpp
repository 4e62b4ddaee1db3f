// The real program started where the system works against it: a file-size limit of 0, ...
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/programrun.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

class HostileStart : public testing::Test {
protected:
    void SetUp() override
    {
        work_ = MakeScratchFolder("lvt-hostile-");
        fs::create_directory(work_ + "/home");
        fs::create_directory(work_ + "/run");
        fs::permissions(work_ + "/run", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(work_); }

    TProgramStart Start(std::vector<std::string> more = {}) const
    {
        TProgramStart start;
        start.environment = {"HOME=" + work_ + "/home", "XDG_RUNTIME_DIR=" + work_ + "/run", "PATH=/usr/bin:/bin"};
        start.environment.insert(start.environment.end(), more.begin(), more.end());
        start.work = work_;
        return start;
    }
    std::vector<std::string> EntriesOf(const std::string& folder) const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string work_;
};

// The font thread writes its store (and fontconfig its cache) at once; a limit of 0 fails
// those writes and the settings write at the end, instead of ending the program by SIGXFSZ
// with a temporary left. Without a display the program ends before its windows are made: the
// font thread is the only writer then.
TEST_F(HostileStart, AFileSizeLimitOfNothingFailsWritesButEndsNoProgram)
{
    struct TCase {
        const char* name;
        std::vector<std::string> environment;
        int status;
        const char* said;
    };
    const TCase cases[] = {
        {"no display", {}, 1, "display"},
        {"a display, ended by SIGTERM", {"SDL_VIDEODRIVER=dummy"}, 0, "the settings could not be kept"},
    };
    for (const TCase& c : cases) {
        TProgramStart start = Start(c.environment);
        start.before = {"prlimit", "--fsize=0"};
        if (c.status == 0)
            start.endAfter = std::chrono::milliseconds(3000);
        const TProgramRun run = RunBuiltProgram(start);
        EXPECT_EQ(run.signal, 0) << c.name << ": ended by a signal";
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << c.name << ": " << run.stderrText;
        for (const std::string& name : EntriesOf(work_ + "/home/.cache/lorvanta"))
            EXPECT_EQ(name.find("fontmatches."), std::string::npos) << c.name << ": a temporary was left: " << name;
    }
}

} // namespace
