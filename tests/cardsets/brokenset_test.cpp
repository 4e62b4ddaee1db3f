// A card set whose library loads but whose pictures cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "buttons/pictbtn.h"
#include "platform/controls/application.h"
#include "shell/cardlibrary.h"
#include "tests/cardsets/brokensetfolder.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// The library in LV_LEER loads and exports holkarte but answers NULL for each code, so only asking
// for pictures can reveal it.
TEST(BrokenSet, AtTheStartItGetsTheMessageForItsFileAndNothingIsSaved) { ExpectTheStartToEndWithItsMessage(LV_LEER); }

// Broken while the game runs, after the start found it sound.
TEST(BrokenSet, SwitchingToItKeepsTheSetInUseAndSavesNothing)
{
    // With -1 no file is replaced, so the start finds three sound libraries.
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
        // Windows open before the action are remembered, so that only a new one can be taken for
        // the message box.
        const auto before = program.Backend().Windows();
        WhileRunning(form, action, [&] {
            for (TWindowId id : program.Backend().Windows()) {
                const THeadlessWindow& w = *program.Backend().Window(id);
                const bool isNew = std::find(before.begin(), before.end(), id) == before.end();
                // The empty check lets only the first visible new window be copied and answered,
                // so Enter is typed once.
                if (isNew && w.Spec.Visible && face.Empty()) {
                    face = w.Frame;
                    program.Backend().TypeKey(VK_RETURN);
                }
            }
        });
        return face;
    };
    // Done after the program has started; set 1 is the one the click below switches to.
    libs.Break(1);
    const TBitmap shown = boxShownBy([&] { form.KartumMouseUp(form.Kartum, TMouseButton::mbLeft, {}, 5, 5); });
    // Shows the expected message directly, so the two boxes can be compared as pictures without
    // reading their text.
    const TBitmap expected = boxShownBy([] { Application->MessageBox(umschaltfehler(1)); });
    ASSERT_FALSE(shown.Empty()) << "no message";
    EXPECT_EQ(shown.SaveToBMP(), expected.SaveToBMP()) << "not the message for Vort2.so";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(form.welche, 0);
    EXPECT_EQ(form.ClientWidth(), width);
    // 54 is the card width of set 0; set 1 would give 71.
    EXPECT_EQ(form.karten.holbild("1E").Width(), 54) << "set 0 still answers";
    program.End();
    EXPECT_EQ(program.SettingsText(), "[setup]\r\nweka=0\r\n") << "the broken set was saved";
}

} // namespace
