// The title bar as the player uses it: the settings buttons, their hints and moving the window.
#include <filesystem>

#include "platform/controls/appinternal.h"
#include "resources/pictures.h"
#include "shell/cardlibrary.h"
#include "tests/os/scratch.h"
#include "titlebarfixture.h"

namespace fs = std::filesystem;

namespace {

// Plays a user at the title bar of a program running on the headless backend, then compares
// settings, pictures, sounds, hints and window places with what each button should cause. The
// fixture starts the program, rolls up the splash and sends real pointer events, so most tests go
// through the same input path as a player; a few call handlers or set akt directly to reach a
// state without waiting for it. Sounds pile up in the backend's list until ClearSounds, which is
// why tests that look at the list's start empty it after the splash. Pictures are compared through
// their encoded bytes, so equal means the same in size and pixels.
bool SamePicture(const TBitmap& a, const TBitmap& b) { return a.SaveToBMP() == b.SaveToBMP(); }

// Counts the recorded sounds of one name since the list was last emptied; others in between do not
// matter.
int CountSounds(const THeadlessBackend& backend, const std::string& name)
{
    int n = 0;
    for (const THeadlessSound& s : backend.Sounds())
        n += s.Name == name ? 1 : 0;
    return n;
}

// ---- The card set --------------------------------------------------------------------

TEST_F(TTitleBarTest, ThreeCardSetSwitchesComeBackToTheFirstSetSizeAndPlace)
{
    StartAfterSplash();
    // Kept to compare after the third switch, when the set is the first again.
    const TRect first = f().BoundsRect();
    std::vector<TRect> bounds;
    // The set number goes up by one and wraps after 2, hence 1, 2, 0.
    for (int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        // The point is worked out anew in each round, because the window and its button may have
        // moved with the resizing.
        ClickOn(*f().Kartum);
        EXPECT_EQ(f().welche, expected);
        EXPECT_EQ(f().karten.DH[static_cast<std::size_t>(expected)] != nullptr, true);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // The pointer is put back onto the button of the resized window.
        EXPECT_EQ(backend().CursorPos(),
                  (TPoint{f().Left() + f().Kartum->Left() + 15, f().Top() + f().Kartum->Top() + 15}));
        bounds.push_back(f().BoundsRect());
    }
    EXPECT_NE(bounds[0].Height(), first.Height()) << "set 1 has larger cards";
    EXPECT_NE(bounds[1].Height(), bounds[0].Height());
    // Size and place must both come back exactly; a rounding error in the resizing would add up
    // over the three switches and show here.
    EXPECT_EQ(bounds[2], first);
    // The list was not emptied before, so three also means that the start and the splash played no
    // "taste".
    EXPECT_EQ(CountSounds(backend(), "taste"), 3);
}

// A program folder holding only the libraries of the first two card sets.
class TwoLibrariesTest : public TTitleBarTest {
protected:
    // Copies entries 0 and 1 of DS and leaves out entry 2, the one the test wants missing.
    // copy_file throws when a source is not there, so a broken build folder fails here and not
    // later as a wrong message box.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i)
            fs::copy_file(LV_BINARY_DIR "/bin/" + DS[static_cast<std::size_t>(i)],
                          folder_ / DS[static_cast<std::size_t>(i)]);
    }

    std::string Folder() const { return folder_.Path() + "/"; }

    // The message box's face while it is up (it is closed with Enter at once).
    TBitmap BoxShownBy(const std::function<void()>& action)
    {
        // Stays empty when no box comes up; the caller has to check that before comparing.
        TBitmap face;
        // The action does not return while the box is up, so a timer has to look for the box and
        // close it from inside the wait.
        auto* timer = new TTimer(&f());
        timer->SetInterval(10);
        timer->OnTimer = [&](TObject*) {
            for (TWindowId id : backend().Windows()) {
                const THeadlessWindow& w = *backend().Window(id);
                // Tells the box from the main window by its id and from other windows by its
                // title. Once a face is held, later ticks do nothing, so Enter is sent once.
                if (w.Spec.Visible && id != f().WindowId() && w.Spec.Title == "Lorvanta" && face.Empty()) {
                    // The frame has to be taken before the key, which closes the window it belongs
                    // to.
                    face = w.Frame;
                    backend().TypeKey(VK_RETURN);
                }
            }
        };
        action();
        // The handler writes to the local face, so the timer must be gone before this function
        // returns.
        TComponent::Free(timer);
        return face;
    }

private:
    TScratchFolder folder_;
};

TEST_F(TwoLibrariesTest, MissingThirdLibraryRefusesTheSwitchToTheSecondSet)
{
    StartAfterSplash();
    // Changed after the start, so the program came up with its full folder and only the switch
    // meets the missing library.
    f().karten.pfd = Folder();
    const TRect before = f().BoundsRect();
    const TBitmap shown = BoxShownBy([&] { ClickOn(*f().Kartum); });
    ASSERT_FALSE(shown.Empty()) << "no message box";
    // From here on a refused switch must leave things as they were: set, loaded library and window
    // bounds.
    EXPECT_EQ(f().welche, 0);
    EXPECT_TRUE(f().karten.dllfehlt);
    EXPECT_NE(f().karten.DH[0], nullptr) << "the current set stays loaded";
    EXPECT_EQ(f().BoundsRect(), before);

    // The box names the third library, not the library of the next set.
    const TBitmap third = BoxShownBy([] { Application->MessageBox(umschaltfehler(2)); });
    const TBitmap second = BoxShownBy([] { Application->MessageBox(umschaltfehler(1)); });
    // The box's text exists here only as drawn pixels. Both references are therefore shown through
    // the same message box and compared as pictures.
    EXPECT_TRUE(SamePicture(shown, third));
    EXPECT_FALSE(SamePicture(shown, second));
}

// ---- The card back -------------------------------------------------------------------

TEST_F(TTitleBarTest, CardBackDuringAGameChangesTheStockAtOnce)
{
    StartAfterSplash();
    StartGame();
    // The front card of the first row; its face is taken before the click to show that a new back
    // leaves dealt cards alone.
    const TImage& top = *f().kolonne[0].back();
    const TBitmap face = top.Picture();
    const TBitmap stock = f().block->Picture();
    ClickOn(*f().Higk);
    EXPECT_EQ(f().kahi, 2);
    const TBitmap red = f().karten.holbild("02");
    // Without this difference the next two checks would pass even if the click had changed
    // nothing.
    EXPECT_FALSE(SamePicture(stock, red));
    EXPECT_TRUE(SamePicture(f().block->Picture(), red));
    EXPECT_TRUE(SamePicture(f().zusatz->Picture(), red));
    EXPECT_TRUE(SamePicture(top.Picture(), face)) << "the dealt cards keep their faces";
    EXPECT_TRUE(SamePicture(f().Higk->PictUp(), ResourceBitmap("hro")));
    EXPECT_TRUE(SamePicture(f().Higk->PictDown(), ResourceBitmap("hru")));
}

// ---- Hints ---------------------------------------------------------------------------

struct THintCase {
    const char* name;
    bool inGame;
    // A pointer to member, because the cases are built before there is a form whose button they
    // could name.
    TPictBtn* TForm1::*button;
    const char* hint; // "" = none
};

class TitleBarHintTest : public TTitleBarTest, public testing::WithParamInterface<THintCase> {};

TEST_P(TitleBarHintTest, RestingOnAButton)
{
    StartAfterSplash();
    if (GetParam().inGame)
        StartGame();
    TPictBtn& button = *(f().*GetParam().button);
    const TPoint p = button.ClientToScreen({button.Width() / 2, button.Height() / 2});
    backend().MoveMouse(p.X, p.Y);
    // The second move, one pixel on, happens inside the button, so the pointer has both entered
    // and moved there before it rests.
    backend().MoveMouse(p.X + 1, p.Y);
    Wait(600);
    const THintWindow* window = Application->HintWindow();
    // There may be no hint window at all, so the null test comes first.
    const bool shown = window != nullptr && window->Visible();
    if (*GetParam().hint == '\0') {
        // The caption is read only when the check fails, and then shown has already proved that
        // the window exists.
        EXPECT_FALSE(shown) << window->Caption();
    } else {
        ASSERT_TRUE(shown);
        EXPECT_EQ(window->Caption(), GetParam().hint);
    }
}

// The text with the umlaut is split in two because a hex escape takes in each hex digit that
// follows: written as one, the "c" after \xBC would become part of the number.
INSTANTIATE_TEST_SUITE_P(TitleBar, TitleBarHintTest,
                         testing::Values(THintCase{"GameKartum", true, &TForm1::Kartum, "zur Zeit nicht erlaubt"},
                                         THintCase{"GameFarbe", true, &TForm1::farbe, "zur Zeit nicht erlaubt"},
                                         THintCase{"GameEin", true, &TForm1::ein, "zur Zeit nicht erlaubt"},
                                         THintCase{"GameHigk", true, &TForm1::Higk,
                                                   "3 verschiedene R\xC3\xBC"
                                                   "ckenmuster"},
                                         THintCase{"GameTonb", true, &TForm1::tonb, "Ton an / aus"},
                                         THintCase{"TitleKartum", false, &TForm1::Kartum, ""},
                                         THintCase{"TitleTonb", false, &TForm1::tonb, ""},
                                         THintCase{"TitleAus", false, &TForm1::aus, "Programm beenden"}),
                         [](const testing::TestParamInfo<THintCase>& info) { return info.param.name; });

TEST_F(TTitleBarTest, NoHintWhileAnActionRuns)
{
    StartAfterSplash();
    StartGame();
    // Set by hand in place of a running action. The handler is called directly with panel
    // coordinates, which spares the waiting time of a real hint.
    f().akt = true;
    f().Panel1MouseMove(f().Panel1, 0, f().Kartum->Left() + 5, f().Kartum->Top() + 5);
    EXPECT_EQ(f().Panel1->Hint(), "");
    f().akt = false;
    f().Panel1MouseMove(f().Panel1, 0, f().Kartum->Left() + 5, f().Kartum->Top() + 5);
    EXPECT_EQ(f().Panel1->Hint(), "zur Zeit nicht erlaubt");
    // Just beside the button the title bar explains nothing.
    f().Panel1MouseMove(f().Panel1, 0, f().Kartum->Left() + f().Kartum->Width(), f().Kartum->Top() + 5);
    // Left + Width is the first column outside the button, so this tests the edge itself.
    EXPECT_EQ(f().Panel1->Hint(), "");
}

// ---- Moving the window ---------------------------------------------------------------

enum class TGrip { titleBar, clock };

// One way of gripping the window and whether it may move: the left button on the bar or the clock
// does, the right button or an open quit question prevents it.
struct TDragCase {
    const char* name;
    TGrip grip;
    TMouseButton button;
    bool quitQuestionUp;
    bool moves;
};

class WindowDragTest : public TTitleBarTest, public testing::WithParamInterface<TDragCase> {};

TEST_P(WindowDragTest, PressAndDrag)
{
    StartAfterSplash();
    if (GetParam().quitQuestionUp) {
        Form2->wx = wxGame;
        Form2->Show();
        Wait(20);
    }
    // The cast gives both branches the common base type; a label and a panel alone have none the
    // operator could choose.
    const TControl& grip = GetParam().grip == TGrip::clock ? static_cast<TControl&>(*f().Label13) : *f().Panel1;
    // The clock label takes its size from the program; an empty one would have no middle to press.
    ASSERT_GT(grip.Width(), 0);
    const TPoint start = Centre(grip);
    const TPoint before{f().Left(), f().Top()};
    backend().MoveMouse(start.X, start.Y);
    backend().PressMouse(GetParam().button);
    Wait(10);
    // A refused press leaves the grip holding the mouse; a drag hands it to the window system.
    EXPECT_EQ(TToolkit::CaptureControl(), GetParam().moves ? nullptr : &grip);
    for (int step = 1; step <= 4; ++step) {
        // Four steps of 10 and 5 pixels add up to the expected 40 and 20. The pause after each
        // lets the program handle the move before the next.
        backend().MoveMouse(start.X + 10 * step, start.Y + 5 * step);
        Wait(10);
    }
    backend().ReleaseMouse(GetParam().button);
    Wait(20);
    const TPoint moved{f().Left() - before.X, f().Top() - before.Y};
    EXPECT_EQ(moved, (GetParam().moves ? TPoint{40, 20} : TPoint{0, 0}));
    // The release must end the drag, whether it had begun or not.
    EXPECT_FALSE(backend().Dragging());
}

INSTANTIATE_TEST_SUITE_P(TitleBar, WindowDragTest,
                         testing::Values(TDragCase{"TitleBar", TGrip::titleBar, TMouseButton::mbLeft, false, true},
                                         TDragCase{"Clock", TGrip::clock, TMouseButton::mbLeft, false, true},
                                         TDragCase{"RightButton", TGrip::titleBar, TMouseButton::mbRight, false, false},
                                         TDragCase{"QuitQuestionUp", TGrip::titleBar, TMouseButton::mbLeft, true,
                                                   false}),
                         [](const testing::TestParamInfo<TDragCase>& info) { return info.param.name; });

// ---- Sound and the one-or-several switch -----------------------------------------------

struct TToggleCase {
    const char* name;
    const char* settings;
    bool on; // after the click
    TImage* TForm1::*up;
    TImage* TForm1::*down;
    int clicks;
};

class SoundButtonTest : public TTitleBarTest, public testing::WithParamInterface<TToggleCase> {};

TEST_P(SoundButtonTest, ClicksOnlyWhenSwitchedOn)
{
    StartAfterSplash(GetParam().settings);
    backend().ClearSounds();
    ClickOn(*f().tonb);
    EXPECT_EQ(f().ton, GetParam().on);
    // The click sound follows the new state: switching off is silent, switching on is heard.
    EXPECT_EQ(CountSounds(backend(), "taste"), GetParam().clicks);
    // The button's two faces must be those of the form's images named in the case, which shows
    // that picture and setting change together.
    EXPECT_TRUE(SamePicture(f().tonb->PictUp(), (f().*GetParam().up)->Picture()));
    EXPECT_TRUE(SamePicture(f().tonb->PictDown(), (f().*GetParam().down)->Picture()));
}

INSTANTIATE_TEST_SUITE_P(TitleBar, SoundButtonTest,
                         testing::Values(TToggleCase{"SwitchedOff", "", false, &TForm1::tonol, &TForm1::tonul, 0},
                                         TToggleCase{"SwitchedOn", "ton=0\r\n", true, &TForm1::tono, &TForm1::tonu, 1}),
                         [](const testing::TestParamInfo<TToggleCase>& info) { return info.param.name; });

class ModeButtonTest : public TTitleBarTest, public testing::WithParamInterface<TToggleCase> {};

TEST_P(ModeButtonTest, FlipsAndClicks)
{
    StartAfterSplash(GetParam().settings);
    backend().ClearSounds();
    ClickOn(*f().ein);
    EXPECT_EQ(f().doch, GetParam().on);
    // Unlike the sound button, this one clicks in both directions, because the sound stays on
    // throughout.
    EXPECT_EQ(CountSounds(backend(), "taste"), GetParam().clicks);
    EXPECT_TRUE(SamePicture(f().ein->PictUp(), (f().*GetParam().up)->Picture()));
    EXPECT_TRUE(SamePicture(f().ein->PictDown(), (f().*GetParam().down)->Picture()));
}

INSTANTIATE_TEST_SUITE_P(TitleBar, ModeButtonTest,
                         testing::Values(TToggleCase{"ToSeveral", "", true, &TForm1::mmo, &TForm1::mmu, 1},
                                         TToggleCase{"ToOne", "ein=1\r\n", false, &TForm1::m1o, &TForm1::m1u, 1}),
                         [](const testing::TestParamInfo<TToggleCase>& info) { return info.param.name; });

// ---- Minimise and end ----------------------------------------------------------------

TEST_F(TTitleBarTest, EndButtonOnTheTitleScreenEndsTheProgram)
{
    StartAfterSplash();
    backend().ClearSounds();
    ClickOn(*f().aus);
    EXPECT_TRUE(Application->Terminated());
    ASSERT_GE(backend().Sounds().size(), 2u);
    EXPECT_EQ(backend().Sounds()[0].Name, "taste");
    // The click is played to its end before the program goes on, unlike the asynchronous one of
    // the dialog's OK button.
    EXPECT_EQ(backend().Sounds()[0].Mode, TSoundMode::Sync);
}

TEST_F(TTitleBarTest, EndButtonDoesNothingWhileAnActionRuns)
{
    StartAfterSplash();
    backend().ClearSounds();
    // Set by hand as if an action were running; the click still arrives through the window, so the
    // refusal is the program's own.
    f().akt = true;
    ClickOn(*f().aus);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(backend().Sounds().empty());
    f().akt = false;
}

TEST_F(TTitleBarTest, MinimiseButtonClicksAndMinimises)
{
    StartAfterSplash();
    backend().ClearSounds();
    ClickOn(*f().mini);
    // Added to the 20 ms of the click, to give the sound and the minimising time to happen.
    Wait(150);
    EXPECT_EQ(CountSounds(backend(), "taste"), 1);
    EXPECT_TRUE(backend().Window(f().WindowId())->Minimized);
}

} // namespace
