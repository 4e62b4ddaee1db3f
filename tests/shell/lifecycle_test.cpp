// The main window's life cycle on a started program: creation, settings, keys, closing, errors.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "platform/os/paths.h"
#include "shell/cardlibrary.h"
#include "tests/support/program.h"
#include "tests/support/scratchfolder.h"
#include "programversion.h"

namespace {

// Starts the program anew for each test on a headless backend, then checks its state through the
// main form and globals such as Application, Form2 and Screen. Input comes either from calling a
// form's handlers directly or from keys typed into the backend. Options must be filled in before
// the program object is built, because its constructor already runs the start. Where a test
// compares the settings text, it calls End() first, since ending is what writes the file. This
// constant is the text expected when no setting was given or changed.
const std::string kDefaults = "[setup]\r\nkahi=1\r\nhigf=0\r\nweka=0\r\nton=1\r\nein=0\r\n";

// Keeps the order of the backend's log but drops each sound's mode, so a test that cares about the
// mode must read the log itself.
std::vector<std::string> SoundNames(const THeadlessBackend& backend)
{
    std::vector<std::string> names;
    for (const auto& s : backend.Sounds())
        names.push_back(s.Name);
    return names;
}

// A program folder with the card libraries of the build, less the one named.
class TLibraryFolder {
public:
    explicit TLibraryFolder(const std::string& without)
    {
        // The trailing slash matters: file names are appended to this path as they are.
        path_ = MakeScratchFolder("lvt-libs-") + "/";
        // A name that matches no entry of DS leaves the folder complete. copy_file throws if a
        // library is missing from the build, so a test cannot run with a second, unintended gap.
        for (const auto& name : DS)
            if (name != without)
                std::filesystem::copy_file(std::string(LV_BINARY_DIR) + "/bin/" + name, path_ + name);
    }
    ~TLibraryFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(LifeCycle, StartsWithTheDefaultsAndWritesTheSixLineFileAtTheEnd)
{
    TTestProgram program;
    TForm1& f = program.Form1();
    // The fields mirror the file's keys under other names: weka is read into welche and ein into
    // doch, while kahi, higf and ton keep theirs.
    EXPECT_EQ(f.welche, 0);
    EXPECT_EQ(f.kahi, 1);
    EXPECT_EQ(f.higf, 0);
    EXPECT_TRUE(f.ton);
    EXPECT_FALSE(f.doch);
    EXPECT_EQ(f.lauf, 0);
    EXPECT_EQ(f.wieviel, 0);
    EXPECT_EQ(f.owidth, 562);
    EXPECT_EQ(f.oheight, 651);
    EXPECT_EQ(f.Label4->Caption(), "Vru-Software Version " LV_VERSION_SHORT);
    EXPECT_EQ(Form2->nein, true);
    EXPECT_EQ(Form2->wx, 1);
    program.End();
    EXPECT_EQ(program.SettingsText(), kDefaults);
}

TEST(LifeCycle, ChoicesComeBackAtTheNextStart)
{
    TTestOptions options;
    options.settingsText = "; mine\r\n[setup]\r\nkahi=3\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n[other]\r\nx=1\r\n";
    TTestProgram program(options);
    TForm1& f = program.Form1();
    EXPECT_EQ(f.kahi, 3);
    EXPECT_EQ(f.higf, 2);
    EXPECT_EQ(f.welche, 1);
    EXPECT_FALSE(f.ton);
    EXPECT_TRUE(f.doch);
    EXPECT_EQ(f.ClientWidth(), 698) << "card set 1";
    // Only this value changes, so the text expected below differs from the input in kahi alone;
    // the leading comment line and the foreign section must survive the rewrite.
    f.kahi = 2;
    program.End();
    EXPECT_EQ(program.SettingsText(),
              "; mine\r\n[setup]\r\nkahi=2\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n[other]\r\nx=1\r\n");
}

TEST(LifeCycle, AMissingLibraryEndsTheStartWithItsMessageAndLeavesTheSettings)
{
    // Declared before the program, so the folder is deleted only after the program has been
    // destroyed.
    const TLibraryFolder libs(DS[1]);
    TTestOptions options;
    options.programFolder = libs.Path();
    options.settingsText = "[setup]\r\nkahi=2\r\n";
    int boxes = 0;
    // The message box opens while the program is still being constructed, so its answer has to be
    // arranged here; a hook set afterwards would come too late.
    options.beforeCreate = [&boxes](THeadlessBackend& backend) {
        backend.OnIdle = [&boxes, &backend] {
            ++boxes;
            backend.TypeKey(VK_RETURN); // the person answers the message box
        };
    };
    TTestProgram program(options);
    ASSERT_NE(Application, nullptr);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Form1->karten.dllfehlt);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Form2, nullptr) << "no further window is created";
    program.End();
    EXPECT_EQ(program.SettingsText(), "[setup]\r\nkahi=2\r\n");
}

TEST(LifeCycle, TheWindowsShowTheProgramIcon)
{
    TTestProgram program;
    const auto& icon = program.Backend().Window(program.Form1().WindowId())->Spec.Icon;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width, 48);
    EXPECT_EQ(icon->Height, 48);
}

TEST(LifeCycle, TheBusyPointerIsRegisteredWithoutATemporaryFile)
{
    const std::string leftover = TemporaryFolder() + "cursor.ani";
    // A file left by an earlier run would make the last check fail; remove does not mind if there
    // is none.
    std::filesystem::remove(leftover);
    TTestProgram program;
    const TCursorHandle busy = Screen->Cursors(98);
    ASSERT_NE(busy, 0);
    EXPECT_EQ(program.Backend().CursorFrames().at(busy), 12);
    EXPECT_NE(Screen->Cursors(97), 0);
    EXPECT_NE(Screen->Cursors(99), 0);
    EXPECT_NE(Screen->Cursors(100), 0);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(LifeCycle, EscapeOnTheTitleScreenClosesAfterTheClosingSound)
{
    TTestProgram program;
    TForm1& f = program.Form1();
    // Drops whatever the start has played, so the list compared below holds the closing sound
    // alone.
    program.Backend().ClearSounds();
    int key = VK_ESCAPE;
    f.FormKeyUp(&f, key, 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(SoundNames(program.Backend()), std::vector<std::string>{"raus"});
    EXPECT_EQ(program.Backend().Sounds().back().Mode, TSoundMode::Sync);
}

TEST(LifeCycle, EnterActsAsThePushButtonOnlyWhileItIsEnabled)
{
    TTestProgram program;
    TForm1& f = program.Form1();
    f.XButton1->SetEnabled(false);
    char32_t key = 13;
    f.FormKeyPress(&f, key);
    EXPECT_EQ(key, 0u) << "swallowed";
    EXPECT_EQ(f.lauf, 0);
    f.XButton1->SetEnabled(true);
    // The handler set key to 0 when it swallowed it, so it must be filled again.
    key = 13;
    f.FormKeyPress(&f, key);
    EXPECT_EQ(f.lauf, 1);
    char32_t other = 'x';
    f.FormKeyPress(&f, other);
    EXPECT_EQ(other, U'x');
}

TEST(LifeCycle, ACloseWhileTheButtonIsDisabledAndNothingDealtIsRefused)
{
    TTestProgram program;
    TForm1& f = program.Form1();
    f.XButton1->SetEnabled(false);
    // Starts as true, so a false afterwards can only come from the handler.
    bool canClose = true;
    f.FormCloseQuery(&f, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_FALSE(Form2->Visible()) << "no question";
}

TEST(LifeCycle, AnUnexpectedErrorShowsOneMessageAndEndsWithThePointerBack)
{
    TTestOptions options;
    TTestProgram program(options);
    TForm1& f = program.Form1();
    // This and the hidden pointer are the opposite of what is expected below, so the checks prove
    // that the error handling restored both.
    f.sc = false;
    Mouse->ShowPointer(false);
    // Typed in advance, because HandleException returns only after the box has been answered.
    program.Backend().TypeKey(VK_RETURN); // answers the message box
    Application->HandleException(&f, std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(f.sc);
    EXPECT_TRUE(Mouse->PointerVisible());
    EXPECT_TRUE(f.schon);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(f.Visible());
    // A second error while ending shows nothing more (no message box waits for an answer).
    Application->HandleException(&f, std::make_exception_ptr(std::runtime_error("again")));
    program.End();
    EXPECT_EQ(program.SettingsText(), kDefaults) << "the normal end writes the settings";
}

} // namespace
