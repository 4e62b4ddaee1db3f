// Every text the game draws, drawn once with FreeType and once from the glyph atlas: the
// windows must come out the same, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "platform/controls/timer.h"
#include "shell/cardlibrary.h"
#include "tests/support/pixels.h"
#include "tests/support/program.h"
#include "tests/textatlas/textatlas.h"

namespace {

// Runs one scripted session of the game twice and compares what the windows showed. Play starts a
// program of its own, clicks and waits its way along through the headless backend, and has Keep
// append a snapshot at the chosen moments. The first run uses the face source in force; the second
// runs while a TDrawnFromAtlas lives, which also gathers the faces the atlas had to substitute.
// Snapshots are paired by index, so both runs must keep the same moments in the same order, with
// the same number of visible windows.
struct TSnapshot {
    std::string moment;
    std::vector<TBitmap> windows; // every visible window's frame, bottom to top
};

// Plays through every screen, dialog and hint of the game, keeping what the windows show.
class TTextTour {
public:
    // The snapshots are moved out at the end, so a tour object plays once; the test makes a new
    // one for the second run.
    std::vector<TSnapshot> Play()
    {
        TTestProgram program;
        backend_ = &program.Backend();
        WaitUntil([] { return Form5 != nullptr && Form5->Visible(); }, 5000);
        LetTimePass(300);
        Keep("the splash");
        EXPECT_TRUE(LetTheSplashRollUp());
        TForm1& f = program.Form1();
        Keep("the title screen, first card set");
        for (const char* set : {"second", "third"}) {
            ClickOpaque(*f.Kartum);
            Keep(std::string("the title screen, ") + set + " card set");
        }
        ClickOpaque(*f.Kartum);
        f.XButton1->SetKind(xbtnVertical);
        LetTimePass(20);
        Keep("the push button turned");
        // Turned back, so that the snapshots that follow show the button in its usual form.
        f.XButton1->SetKind(xbtnHorizontal);
        RestOn(*f.aus, "the hint of the title screen");
        Click(*f.XButton1);
        Keep("the set-up table");
        f.generator.Seed(7); // the same deal in both runs
        Click(*f.XButton1);
        WaitUntil([&f] { return f.XButton1->Enabled(); }, 10000);
        LetTimePass(1500);
        Keep("the first deal and the clock");
        RestOn(*f.Higk, "a hint during the game");
        // Armed before the click that raises the question: that click returns only once the
        // question is answered, so the answer has to come from a timer event inside the wait.
        AnswerWhenUp([] { return Form2->Visible() && Form2->Active(); }, "the quit question",
                     [this] { Click(*Form2->XButton2); });
        Click(*f.XButton1);
        // Shown directly instead of by playing a game to its end, and hidden again so that it is
        // not in the later snapshots.
        Form3->Show();
        LetTimePass(20);
        Keep("the game-end dialog");
        Form3->Hide();
        // A message box has no form variable to ask, so it counts as up once the focus has left
        // the main window.
        AnswerWhenUp([this] { return backend_->FocusedWindow() != Form1->WindowId(); }, "a message box",
                     [this] { backend_->TypeKey(VK_RETURN); });
        Application->MessageBox(umschaltfehler(2));
        // Both rectangles are in place before the change is signalled; the work area leaves 40
        // rows free at the bottom (900 - 860).
        backend_->SetScreenRect(Rect(0, 0, 1600, 900));
        backend_->SetWorkArea(Rect(0, 0, 1600, 860));
        backend_->TriggerDisplayChange();
        LetTimePass(20);
        Keep("the information dialog");
        return std::move(snapshots_);
    }

private:
    // The clock shows the wall clock's time: both runs are given the same.
    void Keep(const std::string& moment)
    {
        Form1->Label13->SetCaption("01:23:45");
        // Handles the pending messages before the frames are copied, so that the new caption is
        // painted in them.
        Application->ProcessMessages();
        TSnapshot snapshot{moment, {}};
        for (TWindowId id : backend_->ZOrder()) {
            const THeadlessWindow* window = backend_->Window(id);
            if (window != nullptr && window->Spec.Visible)
                snapshot.windows.push_back(window->Frame);
        }
        snapshots_.push_back(std::move(snapshot));
    }

    void Click(const TControl& c)
    {
        const TPoint p = c.ClientToScreen({c.Width() / 2, c.Height() / 2});
        backend_->Click(p.X, p.Y);
        LetTimePass(50);
    }

    // A title-bar button takes presses only where its picture is not transparent.
    void ClickOpaque(TPictBtn& button)
    {
        // The corner pixel gives the transparent colour. The search runs along the middle row from
        // the centre to the right: for a button 20 wide, x from 10 to 19. If no pixel differs,
        // nothing is clicked and the test fails.
        const TBitmap& face = button.PictUp();
        const TColor clear = face.Pixel(0, 0);
        for (int d = 0; d < button.Width() / 2; ++d) {
            const TPoint p{button.Width() / 2 + d, button.Height() / 2};
            if (face.Pixel(p.X, p.Y) != clear) {
                const TPoint at = button.ClientToScreen(p);
                backend_->Click(at.X, at.Y);
                LetTimePass(50);
                return;
            }
        }
        ADD_FAILURE() << "no opaque point on the button";
    }

    void RestOn(const TControl& c, const std::string& moment)
    {
        const TPoint p = c.ClientToScreen({c.Width() / 2, c.Height() / 2});
        backend_->MoveMouse(p.X, p.Y);
        backend_->MoveMouse(p.X + 1, p.Y);
        LetTimePass(600);
        EXPECT_TRUE(Application->HintWindow() != nullptr && Application->HintWindow()->Visible()) << moment;
        Keep(moment);
        // Leaves the control and gives the hint time to go before the next moment is kept.
        backend_->MoveMouse(p.X + 400, p.Y + 300);
        LetTimePass(3000);
    }

    // Keeps what the windows show once ready() holds inside the program's own wait, then answers.
    void AnswerWhenUp(std::function<bool()> ready, const std::string& moment, std::function<void()> answer)
    {
        auto* timer = new TTimer(Form1);
        timer->SetInterval(5);
        // Asks ready() at each event, every 5 ms, and does nothing until it holds.
        timer->OnTimer = [this, timer, ready = std::move(ready), moment, answer = std::move(answer)](TObject*) {
            if (!ready())
                return;
            // Switched off first: Keep processes messages, and another event of this timer would
            // otherwise keep the moment and answer a second time.
            timer->SetEnabled(false);
            Keep(moment);
            answer();
        };
    }

    // Points into the program that is local to Play, so it is valid only while Play runs.
    THeadlessBackend* backend_ = nullptr;
    std::vector<TSnapshot> snapshots_;
};

TEST(GameTexts, DrawnFromTheAtlasTheyAreFreeTypesPixels)
{
    const std::vector<TSnapshot> freeType = TTextTour().Play();
    std::vector<TSnapshot> atlas;
    {
        TDrawnFromAtlas fromAtlas;
        atlas = TTextTour().Play();
        // A substitute face still draws something, so a missing face is reported by name here,
        // besides the pixels that differ.
        for (const TFaceKey& key : SubstitutedFaces())
            ADD_FAILURE() << "the atlas lacks " << key.family << " " << key.pixelHeight << " px"
                          << (key.bold ? " bold" : "") << (key.italic ? " italic" : "") << (key.mono ? " crisp" : "");
    }
    // Stops here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(atlas.size(), freeType.size());
    for (std::size_t i = 0; i < atlas.size(); ++i) {
        const std::string& moment = freeType[i].moment;
        ASSERT_EQ(atlas[i].moment, moment);
        ASSERT_EQ(atlas[i].windows.size(), freeType[i].windows.size()) << moment;
        for (std::size_t w = 0; w < atlas[i].windows.size(); ++w)
            EXPECT_TRUE(SameBitmaps(atlas[i].windows[w], freeType[i].windows[w])) << moment << ", window " << w;
    }
}

} // namespace
