// A card set whose library loads but whose pictures cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/pictbtn.h"
#include "platform/controls/application.h"
#include "shell/cardlibrary.h"
#include "tests/support/program.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

// The build's libraries, with set `broken` (if any) replaced by a broken one, by default
// one without pictures.
class TBrokenSetFolder {
public:
    explicit TBrokenSetFolder(int broken, const std::string& library = LV_LEER)
    {
        path_ = MakeScratchFolder("lvt-brokenset-") + "/";
        for (std::size_t i = 0; i < DS.size(); ++i)
            fs::copy_file(std::string(LV_BINARY_DIR) + "/bin/" + DS[i], path_ + DS[i]);
        if (broken >= 0)
            Break(broken, library);
    }
    ~TBrokenSetFolder() { fs::remove_all(path_); }
    const std::string& Path() const { return path_; }
    void Break(int set, const std::string& library = LV_LEER)
    {
        fs::copy_file(library, path_ + DS.at(static_cast<std::size_t>(set)), fs::copy_options::overwrite_existing);
    }

private:
    std::string path_;
};

// Answers every message box with Enter and counts them.
std::function<void(THeadlessBackend&)> AnswerBoxes(int& boxes)
{
    return [&boxes](THeadlessBackend& backend) {
        backend.OnIdle = [&boxes, &backend] {
            ++boxes;
            backend.TypeKey(VK_RETURN);
        };
    };
}

// Whatever the library of the set in use does when asked for its pictures (nothing, hang,
// crash, pictures that cannot be read), the start tells of its file and ends.
TEST(BrokenSet, AtTheStartItGetsTheMessageForItsFileAndNothingIsSaved)
{
    for (const char* library : {LV_LEER, LV_HAENGEND, LV_ABSTUERZEND, LV_UNLESBAR}) {
        SCOPED_TRACE(library);
        TBrokenSetFolder libs(1, library);
        TTestOptions options;
        options.programFolder = libs.Path();
        options.settingsText = "[setup]\r\nweka=1\r\nkahi=2\r\n";
        int boxes = 0;
        options.beforeCreate = AnswerBoxes(boxes);
        TTestProgram program(options);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_TRUE(Form1->karten.dllfehlt);
        EXPECT_EQ(Form1->karten.DH[1], nullptr) << "loaded into the program";
        EXPECT_EQ(boxes, 1);
        program.End();
        EXPECT_EQ(program.SettingsText(), "[setup]\r\nweka=1\r\nkahi=2\r\n");
    }
}

// Broken while the game runs, after the start found it sound.
TEST(BrokenSet, SwitchingToItKeepsTheSetInUseAndSavesNothing)
{
    TBrokenSetFolder libs(-1);
    TTestOptions options;
    options.programFolder = libs.Path();
    options.settingsText = "[setup]\r\nweka=0\r\n";
    TTestProgram program(options);
    TForm1& form = program.Form1();
    ASSERT_FALSE(Application->Terminated());
    const int width = form.ClientWidth();
    // The message box is answered once it shows; its face tells which file it names.
    auto boxShownBy = [&](const std::function<void()>& action) {
        TBitmap face;
        const auto before = program.Backend().Windows();
        WhileRunning(form, action, [&] {
            for (TWindowId id : program.Backend().Windows()) {
                const THeadlessWindow& w = *program.Backend().Window(id);
                const bool isNew = std::find(before.begin(), before.end(), id) == before.end();
                if (isNew && w.Spec.Visible && face.Empty()) {
                    face = w.Frame;
                    program.Backend().TypeKey(VK_RETURN);
                }
            }
        });
        return face;
    };
    libs.Break(1);
    const TBitmap shown = boxShownBy([&] { form.KartumMouseUp(form.Kartum, TMouseButton::mbLeft, {}, 5, 5); });
    const TBitmap expected = boxShownBy([] { Application->MessageBox(umschaltfehler(1)); });
    ASSERT_FALSE(shown.Empty()) << "no message";
    EXPECT_EQ(shown.SaveToBMP(), expected.SaveToBMP()) << "not the message for Vort2.so";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(form.welche, 0);
    EXPECT_EQ(form.ClientWidth(), width);
    EXPECT_EQ(form.karten.holbild("1E").Width(), 54) << "set 0 still answers";
    program.End();
    EXPECT_EQ(program.SettingsText(), "[setup]\r\nweka=0\r\n") << "the broken set was saved";
}

} // namespace
