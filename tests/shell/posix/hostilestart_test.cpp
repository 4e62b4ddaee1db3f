// The real program started where the system works against it: a file-size limit of 0, a
// font configuration without fonts.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/headlessbackend.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/fontcache.h"
#include "platform/graphics/freetype/knownfaces.h"
#include "shell/lorvanta.h"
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

    // A fontconfig configuration whose only font folder is empty.
    std::string FontlessConfig() const
    {
        fs::create_directory(work_ + "/nofonts");
        const std::string file = work_ + "/fonts.conf";
        std::ofstream(file)
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>" << work_
            << "/nofonts</dir>\n<cachedir>" << work_ << "/fontcache</cachedir>\n</fontconfig>\n";
        return file;
    }

    std::string work_;
};

std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Runs body in a child with stderr into a pipe; answers its exit code (-1 for a signal) and
// what it said.
std::pair<int, std::string> InChild(const std::function<int()>& body)
{
    int errors[2];
    EXPECT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], 2);
        _exit(body());
    }
    close(errors[1]);
    std::string said;
    ReadAvailableUntilClosed(errors[0], said);
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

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

// fontconfig offers nothing: the texts come from Liberation Sans by its file (the package
// depends on fonts-liberation2), and one line tells of the family asked for and what was found.
TEST_F(HostileStart, WithoutFontsFromFontconfigOneLineSaysSoAndAFontKnownByItsFileDraws)
{
    TProgramStart start = Start({"SDL_VIDEODRIVER=dummy", "FONTCONFIG_FILE=" + FontlessConfig()});
    start.endAfter = std::chrono::milliseconds(3000);
    const TProgramRun run = RunBuiltProgram(start);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const std::vector<std::string> told = LinesWith(run.stderrText, "fontconfig");
    ASSERT_EQ(told.size(), 1u) << run.stderrText;
    EXPECT_NE(told[0].find("no font at all for \"Arial\""), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("/LiberationSans-Regular.ttf"), std::string::npos) << told[0];

    const auto [status, said] = InChild([&] {
        setenv("FONTCONFIG_FILE", (work_ + "/fonts.conf").c_str(), 1);
        TFont font;
        font.Height = 20;
        TFontFace* face = FindFontFace(font);
        if (face == nullptr || face->FamilyName() != "Liberation Sans")
            return 1;
        TBitmap text(60, 30);
        text.Canvas().Font = font;
        text.Canvas().TextOut(2, 2, "Weiter");
        int ink = 0;
        for (int y = 0; y < text.Height(); ++y)
            for (int x = 0; x < text.Width(); ++x)
                ink += text.Pixel(x, y) != text.Pixel(0, 0) ? 1 : 0;
        return ink > 40 ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: no face or another, 2: the text left the bitmap blank; " << said;
}

// No font at all: a blank table would tell the player nothing; the program says why and ends.
TEST_F(HostileStart, WithoutAnyFontTheProgramSaysSoAndEnds)
{
    const std::string config = FontlessConfig();
    const auto [status, said] = InChild([&] {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        KnownFaces().clear();
        return Lorvanta(std::make_unique<THeadlessBackend>());
    });
    EXPECT_EQ(status, 1) << said;
    EXPECT_EQ(LinesWith(said, "lorvanta: ").size(), 2u) << said;
    EXPECT_NE(said.find("found no font at all for \"Arial\", and none of the fonts known"), std::string::npos) << said;
    EXPECT_NE(said.find("no font to draw the game's texts with"), std::string::npos) << said;
}

} // namespace
