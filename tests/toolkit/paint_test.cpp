/*
 * Checks what a window shows after its controls are painted, moved, covered, hidden or changed.
 * Controls are laid on the form, a change is made, program.Pump composes and presents it, and
 * Frame() is probed for single pixels. Two comparisons carry the larger tests:
 * ExpectFrameEqualsFullComposition holds a partly repainted frame against one composed from
 * scratch, and twin forms take the same steps by different ways of painting while SameFrames and
 * SameSurfaces match their pixels. The coordinates rely on a form of 200 by 150.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"

namespace {

class PaintTest : public ControlsTest {
protected:
    // Refers to the window's own frame, which a later present changes; copy it to compare it with
    // a newer one.
    const TBitmap& Frame() { return backend().Window(form->WindowId())->Frame; }
    int Presents() { return backend().Window(form->WindowId())->PresentCount; }

    // Counts the pixels of colour c inside r of the last presented frame.
    int CountColour(const TRect& r, TColor c)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                n += Frame().Pixel(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }

    // A table, a panel, a neighbour card and a run of three cards on f.
    struct TScene {
        TForm* f = nullptr;
        TImage* table = nullptr;
        TPanel* bar = nullptr;
        TImage* neighbour = nullptr;
        // Ordered from back to front, since a card created later lies in front.
        std::vector<TImage*> run;
    };
    TScene Lay(TForm* f)
    {
        TScene s;
        s.f = f;
        f->SetColor(RGB(0, 96, 0));
        s.table = NewCard(0, 0, RGB(0, 128, 0), f);
        // NewCard turns auto size on, and with it on the image would keep the picture's 20 by 30
        // whatever bounds it is given.
        s.table->SetAutoSize(false);
        s.table->SetStretch(true);
        s.table->SetBounds(0, 0, 180, 140); // the form's colour shows right of and below it
        // A windowed control lies in front of the images on the form, even those created after it,
        // so the run passes under this panel.
        s.bar = new TPanel(f);
        s.bar->SetParent(f);
        s.bar->SetColor(clSilver);
        s.bar->SetBounds(0, 0, 200, 20);
        // Created before the run and so beneath it. It starts at x 60, ten pixels right of where
        // the run ends, so the two overlap only once the run is moved.
        s.neighbour = NewCard(60, 50, clRed, f);
        // Tops of 40, 52 and 64 with 30 rows each: neighbouring cards overlap by 18 rows and the
        // run reaches from 40 to 94.
        for (int i = 0; i < 3; ++i) {
            s.run.push_back(NewCard(30, 40 + i * 12, i % 2 == 0 ? clWhite : clYellow, f));
        }
        return s;
    }

    static ::testing::AssertionResult SamePixels(const TBitmap& a, const TBitmap& b)
    {
        // Walks the size of a, so both bitmaps must have the same size. It stops at the first
        // difference, going row by row from the top.
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.Pixel(x, y) != b.Pixel(x, y)) {
                    return ::testing::AssertionFailure() << "first difference at " << x << ", " << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult SameFrames(TForm* a, TForm* b)
    {
        return SamePixels(backend().Window(a->WindowId())->Frame, backend().Window(b->WindowId())->Frame);
    }

    // The surfaces too: the display may move a block of its own pixels, and what a later
    // expose shows comes from the surface.
    ::testing::AssertionResult SameSurfaces(TForm* a, TForm* b) { return SamePixels(a->Surface(), b->Surface()); }

    // The frame as the partial presents left it must equal a composition of everything.
    void ExpectFrameEqualsFullComposition()
    {
        // Has to be a copy: Frame() refers to the window's own bitmap, which the pump below
        // repaints, and a reference would compare the new frame with itself.
        const TBitmap partial = Frame();
        form->Invalidate();
        program.Pump();
        // The sizes come first so that the loops stay within both bitmaps. A failed ASSERT ends
        // only this helper; the calling test goes on.
        ASSERT_EQ(partial.Width(), Frame().Width());
        ASSERT_EQ(partial.Height(), Frame().Height());
        for (int y = 0; y < partial.Height(); ++y) {
            for (int x = 0; x < partial.Width(); ++x) {
                ASSERT_EQ(partial.Pixel(x, y), Frame().Pixel(x, y)) << "first difference at " << x << ", " << y;
            }
        }
    }

    // White text, transparent.
    static TLabel* NewLabel(TForm* on, const std::string& caption, int left, int top)
    {
        auto* label = new TLabel(on);
        label->SetParent(on);
        TFont font;
        font.Name = "Arial";
        font.Height = 17;
        font.Color = clWhite;
        label->SetFont(font);
        label->SetTransparent(true);
        label->SetCaption(caption);
        // The width and height of 0 are made up by the label, which takes the extent of its text.
        label->SetBounds(left, top, 0, 0);
        return label;
    }

    // Makes a card of 20 by 30 in one colour, on the form unless another one is given. Auto size
    // and transparency stay on, so a caller that wants other bounds has to turn auto size off.
    TImage* NewCard(int left, int top, TColor face, TForm* on = nullptr)
    {
        on = on != nullptr ? on : form;
        auto* card = new TImage(on);
        card->SetParent(on);
        TBitmap picture(20, 30);
        picture.Canvas().Brush.Color = face;
        picture.Canvas().FillRect(Rect(0, 0, 20, 30));
        picture.SetPixel(0, 29, clLime); // its corners show the table: transparent colour
        card->SetAutoSize(true);
        card->SetPicture(picture);
        card->SetTransparent(true);
        card->SetLeft(left);
        card->SetTop(top);
        return card;
    }
};

TEST_F(PaintTest, FormComposesColourImageAndLabelInZOrder)
{
    form->SetColor(RGB(0, 0, 128));
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetLeft(10);
    image->SetTop(20);
    image->SetAutoSize(true);
    TBitmap picture(4, 3);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 4, 3));
    picture.SetPixel(0, 2, clLime); // the bottom-left pixel: left out when transparent
    image->SetPicture(picture);
    image->SetTransparent(true);
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 3);

    TLabel* label = NewLabel(form, "Abgelegt: ", 40, 50);
    program.Pump();

    EXPECT_EQ(Frame().Width(), 200);
    EXPECT_EQ(Frame().Height(), 150);
    EXPECT_EQ(Frame().Pixel(0, 0), RGB(0, 0, 128));
    // The 4 by 3 picture at 10,20 covers x 10 to 13 and y 20 to 22, so 13,22 is its last pixel and
    // 14,20 lies just beside it.
    EXPECT_EQ(Frame().Pixel(10, 20), clRed);
    EXPECT_EQ(Frame().Pixel(13, 22), clRed);
    EXPECT_EQ(Frame().Pixel(10, 22), RGB(0, 0, 128)); // transparent pixel shows the form
    EXPECT_EQ(Frame().Pixel(14, 20), RGB(0, 0, 128));

    // The text is measured apart from the label but with its font, including the space at the end
    // of the caption.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font = label->Font();
    const TSize extent = scratch.Canvas().TextExtent("Abgelegt: ");
    EXPECT_EQ(label->Width(), extent.cx);
    EXPECT_EQ(label->Height(), extent.cy);
    const TRect text = label->BoundsRect();
    EXPECT_GT(CountColour(text, clWhite), 0);
    EXPECT_EQ(CountColour(Rect(text.Right, text.Top, text.Right + 20, text.Bottom), clWhite), 0);

    // An opaque label lays down its parent's colour; a panel above hides both.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetColor(clYellow);
    // The panel ends at x 11 and y 20, which puts its last pixel on the image's top row: 11,20
    // turns yellow while 12,20 stays red.
    panel->SetBounds(0, 0, 12, 21);
    program.Pump();
    EXPECT_EQ(Frame().Pixel(11, 20), clYellow);
    EXPECT_EQ(Frame().Pixel(12, 20), clRed);
}

TEST_F(PaintTest, AnAutoSizeImageTakesItsPicturesSizeWhereverItIsPut)
{
    TImage* card = NewCard(0, 0, clWhite);
    program.Pump();
    // A move with its own size, another size, no size, and a move again.
    const TRect puts[] = {Bounds(30, 40, 20, 30), Bounds(50, 60, 9, 9), Bounds(5, 6, 0, 0), Bounds(70, 20, 20, 30)};
    for (const TRect& put : puts) {
        card->SetBounds(put.Left, put.Top, put.Width(), put.Height());
        EXPECT_EQ(card->BoundsRect(), Bounds(put.Left, put.Top, 20, 30));
        program.Pump();
        ExpectFrameEqualsFullComposition();
        // In the last column and next to last row of a full card; had the bounds of 9 by 9 or 0 by
        // 0 been taken as given, the card would not reach this far.
        EXPECT_EQ(Frame().Pixel(put.Left + 19, put.Top + 28), clWhite);
    }
}

TEST_F(PaintTest, OnlyInvalidatedFormsAreComposedAndPresented)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    program.Pump();
    const int before = Presents();
    program.Wait(500);
    EXPECT_EQ(Presents(), before);
    image->SetLeft(30);
    program.Pump();
    EXPECT_EQ(Presents(), before + 1);
}

TEST_F(PaintTest, SuspendedRepaintShowsTheRebuildInOneFrame)
{
    form->SetColor(clBlack);
    program.Pump();
    const int before = Presents();
    form->SuspendRepaint();
    for (int i = 0; i < 5; ++i) {
        auto* image = new TImage(form);
        image->SetParent(form);
        image->SetBounds(i * 10, 0, 5, 5);
        image->Canvas().Brush.Color = clWhite;
        image->Canvas().FillRect(Rect(0, 0, 5, 5));
        // Neither the pump nor Repaint may present while the form is suspended, or a half-built
        // row would be seen.
        program.Pump();
        image->Repaint();
    }
    EXPECT_EQ(Presents(), before);
    EXPECT_EQ(Frame().Pixel(40, 0), clBlack);
    // Presents at once, without a pump. The pixel 40,0 belongs to the last of the five images, at
    // 4 * 10.
    form->ResumeRepaint();
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(Frame().Pixel(40, 0), clWhite);
}

TEST_F(PaintTest, MovedCardsRepaintOnlyTheirOldAndNewPlace)
{
    form->SetColor(RGB(0, 96, 0));
    auto* table = NewCard(0, 0, RGB(0, 128, 0));
    table->SetAutoSize(false);
    table->SetStretch(true);
    table->SetBounds(0, 0, 200, 150);
    auto* bar = new TPanel(form);
    bar->SetParent(form);
    bar->SetColor(clSilver);
    bar->SetBounds(0, 0, 200, 20);
    std::vector<TImage*> run;
    for (int i = 0; i < 3; ++i) {
        run.push_back(NewCard(30, 40 + i * 12, i % 2 == 0 ? clWhite : clYellow));
    }
    auto* neighbour = NewCard(60, 50, clRed);
    program.Pump();

    // Carried down and to the right, then up under the panel and over the neighbour.
    const TPoint steps[] = {{3, 2}, {3, 2}, {20, 0}, {0, -40}, {-7, 15}};
    // The run's top left goes from 30,40 over 33,42 and 36,44 to 56,44, where it meets the
    // neighbour, then to 56,4 under the panel and to 49,19.
    for (const TPoint step : steps) {
        // The middle card lies between the other two, so the union of the first and the last holds
        // the whole run.
        const TRect before = UnionRect(run.front()->BoundsRect(), run.back()->BoundsRect());
        for (std::size_t i = 0; i < run.size(); ++i) {
            run[i]->SetBounds(run[i]->Left() + step.X, run[i]->Top() + step.Y, 20, 30);
        }
        program.Pump();
        const TRect after = UnionRect(run.front()->BoundsRect(), run.back()->BoundsRect());
        const TRect moved = IntersectRect(UnionRect(before, after), form->ClientRect());
        // Has to come before ExpectFrameEqualsFullComposition, which composes the whole form
        // again. A rectangle that equals its intersection with moved lies wholly inside it.
        for (const TRect& r : form->ComposedRects()) {
            EXPECT_EQ(IntersectRect(r, moved), r) << "painted outside the run's places";
        }
        ExpectFrameEqualsFullComposition();
    }
    EXPECT_EQ(Frame().Pixel(neighbour->Left() + 19, neighbour->Top() + 29), clRed);
}

// A run carried as one lifted group must show exactly what a twin form without the group
// shows after the same steps, whatever changes beneath it, in it or in front of it.
TEST_F(PaintTest, ALiftedRunShowsWhatTheCardsThemselvesWouldShow)
{
    using TChange = std::function<void(TScene&)>;
    // A step moves the whole run and then applies change, both before the pump, so they show in
    // one frame. An empty change or after is skipped.
    struct TStep {
        TPoint move;
        TChange change;
        TChange after = {}; // once the step is shown, before anything looks at it
    };
    struct TCase {
        const char* what;
        std::vector<TStep> steps;
    };
    const TChange none;
    const TChange lose = [this](TScene& s) { backend().LosePixels(s.f->WindowId()); };
    const TChange refuse = [this](TScene&) { backend().RefuseMoves(true); };
    const TChange allow = [this](TScene&) { backend().RefuseMoves(false); };
    // Is also called on the twin, which has lifted nothing, and DropGroup follows again at the end
    // of the case, so it must do without a group.
    const TChange drop = [](TScene& s) { s.f->DropGroup(); };
    // Leaves a rim of two pixels, and with it the transparent corner at 0,29, as it was.
    auto repaint = [](TImage* card, TColor face) {
        card->Canvas().Brush.Color = face;
        card->Canvas().FillRect(Rect(2, 2, 18, 28));
    };
    // Moves add up over a case, starting from the run's top left at 30,40. In the first case it
    // goes to 33,42, 36,44, 56,44, 49,59 and back to 30,40, passing over the neighbour on the way.
    // In the one past the window's edges it goes to 180,40, 180,130, -20,130 and 20,-70, and the
    // last two leave it wholly outside the form. A step of 0,0 leaves the run in place, so a
    // change beneath it has to show without any move.
    const TCase cases[] = {
        {"over a neighbour and back over its own place",
         {{{3, 2}, none}, {{3, 2}, none}, {{20, 0}, none}, {{-7, 15}, none}, {{-19, -19}, none}}},
        {"under the panel", {{{0, -30}, none}, {{5, 10}, none}, {{5, -3}, none}, {{4, -2}, none}, {{-6, 2}, none}}},
        {"past the window's edges", {{{150, 0}, none}, {{0, 90}, none}, {{-200, 0}, none}, {{40, -200}, none}}},
        {"a card beneath changes and moves",
         {{{20, 5}, none},
          {{1, 1}, [&](TScene& s) { repaint(s.neighbour, clBlue); }},
          {{-20, 0}, [](TScene& s) { s.neighbour->SetLeft(s.neighbour->Left() + 9); }}}},
        {"a card beneath changes while the run rests over it",
         {{{30, 10}, none},
          {{0, 0}, [&](TScene& s) { repaint(s.neighbour, clBlue); }},
          {{0, 0}, none},
          {{2, 1}, none}}},
        {"the form's colour changes beneath",
         {{{120, 60}, [](TScene& s) { s.f->SetColor(RGB(0, 0, 128)); }}, {{5, 5}, none}}},
        {"a card of the run changes its face",
         {{{4, 4}, [&](TScene& s) { repaint(s.run[1], RGB(0, 255, 255)); }},
          {{4, 4}, none},
          {{0, 0}, [&](TScene& s) { repaint(s.run[0], clBlue); }},
          {{4, 4}, [&](TScene& s) { repaint(s.run[2], clRed); }}}},
        {"a card of the run is hidden and shown",
         {{{4, 4}, [](TScene& s) { s.run.back()->Hide(); }},
          {{4, 4}, none},
          {{4, 4}, [](TScene& s) { s.run.back()->Show(); }}}},
        {"the run spreads", {{{4, 4}, [](TScene& s) { s.run[2]->SetTop(s.run[2]->Top() + 10); }}, {{4, 4}, none}}},
        {"a card is brought in front of the run",
         {{{20, 5}, [](TScene& s) { s.neighbour->BringToFront(); }}, {{3, 3}, none}}},
        // The display moves the run's rows itself; the surface must still hold them for
        // whatever reads it next.
        {"the window's pixels are lost right after a move", {{{5, 3}, none}, {{4, 2}, none, lose}, {{3, 1}, none}}},
        {"the display refuses to move the run, then moves it again",
         {{{5, 3}, none}, {{4, 2}, refuse}, {{4, 2}, none}, {{-3, 1}, allow}, {{2, 2}, none}}},
        {"the run is dropped right after a move", {{{5, 3}, none}, {{4, 2}, none, drop}, {{3, 3}, none}}},
        {"a large part elsewhere is painted with a move",
         {{{5, 3}, none}, {{4, 2}, [](TScene& s) { s.f->InvalidateRect(Rect(95, 0, 200, 150)); }}, {{3, 3}, none}}},
        {"a panel comes over the run's new place and goes",
         {{{5, 0}, none},
          {{5, 0}, [](TScene& s) { s.bar->SetBounds(30, 50, 60, 20); }},
          {{3, 3}, none},
          {{3, 3}, [](TScene& s) { s.bar->Hide(); }}}},
        // The display keeps what it showed before the run moved and puts back from it what
        // the run uncovers, wherever that still lies beneath unchanged.
        {"a card beneath changes where the run uncovers it next",
         {{{4, 2}, none},
          {{4, 2}, none},
          {{4, 2}, [&](TScene& s) { repaint(s.neighbour, clBlue); }},
          {{-30, -4}, none},
          {{3, 1}, none}}},
        {"the window's pixels are lost while the run uncovers what was kept",
         {{{4, 2}, none}, {{4, 2}, none}, {{4, 2}, none, lose}, {{-12, 3}, none}, {{-3, -3}, none}}},
        {"the run is dropped where it uncovered what was kept", {{{4, 2}, none}, {{4, 2}, none}, {{6, 3}, none, drop}}},
        {"a card beneath changes as the display is asked to keep what it shows",
         {{{20, 5}, none},
          {{1, 1}, [&](TScene& s) { repaint(s.neighbour, clBlue); }},
          {{10, 0}, none},
          {{-30, 0}, none}}},
    };
    TForm* twin = nullptr;
    Application->CreateForm(twin);
    twin->SetBounds(kFormLeft + 250, kFormTop, 200, 150);
    twin->Show();
    // Reading the surface writes what the display was left to put; without a read in
    // between, those parts build up over the steps.
    for (const bool surfacesEveryStep : {true, false}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(surfacesEveryStep ? "surfaces read after every step" : "surfaces read at the end");
            // Both forms get a fresh scene for each case, since the cases move, hide and recolour
            // its controls.
            TScene lifted = Lay(form);
            TScene plain = Lay(twin);
            program.Pump();
            // Only one form gets the group; the twin moves the same cards one by one and gives the
            // expected picture. The scene is pumped first, so the run has been shown in place
            // before it is lifted.
            form->LiftGroup({lifted.run.begin(), lifted.run.end()});
            for (const TStep& step : c.steps) {
                for (TScene* s : {&lifted, &plain}) {
                    for (TImage* card : s->run) {
                        card->SetLeft(card->Left() + step.move.X);
                        card->SetTop(card->Top() + step.move.Y);
                    }
                    if (step.change) {
                        step.change(*s);
                    }
                }
                program.Pump();
                if (step.after) {
                    step.after(lifted);
                    step.after(plain);
                    program.Pump();
                }
                ASSERT_TRUE(SameFrames(form, twin)) << c.what;
                if (surfacesEveryStep) {
                    ASSERT_TRUE(SameSurfaces(form, twin)) << c.what;
                }
            }
            ASSERT_TRUE(SameSurfaces(form, twin)) << c.what;
            // The group goes before the cards in it are freed below.
            form->DropGroup();
            program.Pump();
            EXPECT_FALSE(backend().KeptUsable(form->WindowId())) << "the display's copy outlives the run";
            backend().RefuseMoves(false);
            for (TScene* s : {&lifted, &plain}) {
                // The forms outlive the case, so the scene's controls have to be freed before the
                // next Lay adds new ones.
                for (TImage* card : std::vector<TImage*>{s->table, s->neighbour, s->run[0], s->run[1], s->run[2]}) {
                    TComponent::Free(card);
                }
                TComponent::Free(s->bar);
            }
        }
    }
    // Equal pictures would also come from composing everything anew; this count, taken after all
    // the cases, shows that the display's copy was really used.
    EXPECT_GT(backend().Window(form->WindowId())->PutsFromKept, 0) << "nothing was put from the display's copy";
}

// Text cannot be painted onto the group's picture: the holder paints such a group itself,
// and it shows what the same controls show without the group.
TEST_F(PaintTest, AGroupWithAMemberThatCannotBePicturedShowsWhatItsControlsWould)
{
    TForm* twin = nullptr;
    Application->CreateForm(twin);
    twin->SetBounds(kFormLeft + 250, kFormTop, 200, 150);
    twin->Show();
    std::vector<std::vector<TControl*>> groups;
    for (TForm* f : {form, twin}) {
        TScene s = Lay(f);
        // The label is added last and so lies in front of the run, whose lowest card reaches down
        // to row 94 and is partly beneath it.
        groups.push_back({s.run[0], s.run[1], s.run[2], NewLabel(f, "Zug", 35, 90)});
    }
    program.Pump();
    form->LiftGroup(groups[0]);
    for (const TPoint step : {TPoint{5, 3}, TPoint{4, 2}, TPoint{-6, 1}}) {
        for (const std::vector<TControl*>& group : groups) {
            for (TControl* c : group) {
                c->SetBounds(c->Left() + step.X, c->Top() + step.Y, c->Width(), c->Height());
            }
        }
        program.Pump();
        ASSERT_TRUE(SameFrames(form, twin));
        ASSERT_TRUE(SameSurfaces(form, twin));
    }
    form->DropGroup();
}

// A box of text like the rules box, but with a surface of its own, to compare with.
class TKeepingRichEdit : public TRichEdit {
public:
    using TRichEdit::TRichEdit;
    // Sets the twin's box apart: the plain TRichEdit leaves its surface empty, as the test below
    // checks.
    bool KeepsSurface() const override { return true; }
};

TEST_F(PaintTest, ATextBoxWithoutASurfaceShowsWhatAKeptSurfaceWould)
{
    struct TBox {
        TRichEdit* edit;
        TPanel* cover;
    };
    auto lay = [](TForm* f, TRichEdit* edit) {
        f->SetColor(RGB(0, 96, 0));
        LayTextBox(*edit, *f, Rect(20, 30, 170, 120));
        auto* cover = new TPanel(f);
        cover->SetParent(f);
        cover->SetColor(clSilver);
        cover->SetBounds(60, 50, 40, 30);
        return TBox{edit, cover};
    };
    TForm* twin = nullptr;
    Application->CreateForm(twin);
    twin->SetBounds(kFormLeft + 250, kFormTop, 200, 150);
    twin->Show();
    const TBox once = lay(form, new TRichEdit(form));
    const TBox kept = lay(twin, new TKeepingRichEdit(twin));
    // The steps build on one another: the panel moves by 30, then goes, and the box is recoloured,
    // moved and resized without it.
    const struct {
        const char* what;
        std::function<void(const TBox&)> change;
    } steps[] = {
        {"shown", [](const TBox&) {}},
        {"the panel over it moves, uncovering a part", [](const TBox& b) { b.cover->SetLeft(b.cover->Left() + 30); }},
        {"the panel goes", [](const TBox& b) { b.cover->Hide(); }},
        {"a word changes its colour",
         [](const TBox& b) {
             b.edit->SetSelStart(6);
             b.edit->SetSelLength(9);
             b.edit->SelAttributes().SetColor(clRed);
         }},
        {"the box moves and grows", [](const TBox& b) { b.edit->SetBounds(10, 25, 160, 100); }},
    };
    for (const auto& step : steps) {
        step.change(once);
        step.change(kept);
        program.Pump();
        ASSERT_TRUE(SameFrames(form, twin)) << step.what;
        // Makes sure that the two boxes really paint in different ways; with the same kind on both
        // forms, equal frames would prove nothing.
        EXPECT_TRUE(once.edit->Surface().Empty()) << step.what;
        EXPECT_FALSE(kept.edit->Surface().Empty()) << step.what;
    }
    ExpectFrameEqualsFullComposition();
}

TEST_F(PaintTest, ALabelOnAPanelRepaintsOnlyItsOwnPlace)
{
    auto* bar = new TPanel(form);
    bar->SetParent(form);
    bar->SetColor(clSilver);
    bar->SetBounds(6, 6, 188, 27);
    auto* clock = new TLabel(bar);
    clock->SetParent(bar);
    clock->SetCaption("12:00:00");
    clock->SetBounds(120, 4, 0, 0);
    program.Pump();
    const TRect before = clock->BoundsRect();
    clock->SetCaption("12:00:01 Uhr");
    program.Pump();
    // The label's bounds are relative to the panel and the composed rectangles to the form, so the
    // panel's 6,6 is added. The union takes in the old place as well, whose text has to be
    // cleared.
    const TRect place = OffsetRect(UnionRect(before, clock->BoundsRect()), bar->Left(), bar->Top());
    // Without this an empty list would pass the loop unseen.
    ASSERT_FALSE(form->ComposedRects().empty());
    for (const TRect& r : form->ComposedRects()) {
        EXPECT_EQ(IntersectRect(r, place), r);
    }
    ExpectFrameEqualsFullComposition();
}

TEST_F(PaintTest, AHiddenFormKeepsNoSurfaceAndShowsWholeAgain)
{
    form->SetColor(clBlue);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetColor(clYellow);
    panel->SetBounds(10, 10, 50, 40);
    NewCard(100, 50, clRed);
    program.Pump();
    form->Hide();
    // Hiding drops the panel's surface along with the form's, so showing has to paint everything
    // afresh.
    EXPECT_TRUE(form->Surface().Empty());
    EXPECT_TRUE(panel->Surface().Empty());
    form->Show();
    program.Pump();
    EXPECT_EQ(Frame().Pixel(0, 0), clBlue);
    EXPECT_EQ(Frame().Pixel(10, 10), clYellow);
    EXPECT_EQ(Frame().Pixel(119, 79), clRed);
    ExpectFrameEqualsFullComposition();
}

// What lies under an image that covers a part fully is not painted there; anywhere the image
// leaves a pixel, the form's colour must still come first.
TEST_F(PaintTest, OnlyAnImageThatSetsEveryPixelHidesWhatLiesUnderIt)
{
    // The part is given in the form's coordinates, like the image's bounds, and opaque is the
    // answer expected for it.
    struct TCase {
        const char* what;
        bool transparent;
        bool stretch;
        bool center;
        TRect part;
        bool opaque;
    };
    // The image covers 10 to 70 by 10 to 60, its picture only 10 to 40 by 10 to 30. A part up to x
    // 50 thus runs past the picture unless that is stretched. Centred, the picture begins at 10 +
    // (60 - 30) / 2 = 25, so a part from 12 to 20 misses it. A part starting at 0 begins before
    // the bounds themselves.
    const TCase cases[] = {
        {"inside the picture", false, false, false, Rect(12, 12, 20, 20), true},
        {"reaching past the picture into the bounds", false, false, false, Rect(12, 12, 50, 20), false},
        {"transparent", true, false, false, Rect(12, 12, 20, 20), false},
        {"stretched over all its bounds", false, true, false, Rect(12, 12, 70, 60), true},
        {"centred", false, false, true, Rect(12, 12, 20, 20), false},
        {"beyond its bounds", false, true, false, Rect(0, 0, 20, 20), false},
    };
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(10, 10, 60, 50);
    TBitmap picture(30, 20);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 30, 20));
    image->SetPicture(picture);
    for (const TCase& c : cases) {
        image->SetTransparent(c.transparent);
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        EXPECT_EQ(image->PaintsOpaquely(c.part), c.opaque) << c.what;
    }
    EXPECT_FALSE(TImage(nullptr).PaintsOpaquely(Rect(0, 0, 1, 1))) << "an empty picture paints nothing";

    form->SetColor(clBlue);
    // Undoes what the cases left set, so that the picture is drawn in its own size from the top
    // left of the bounds.
    image->SetTransparent(false);
    image->SetStretch(false);
    image->SetCenter(false);
    image->SetLeft(12); // the old and new place: the picture covers only part of them
    program.Pump();
    EXPECT_EQ(Frame().Pixel(12, 12), clRed);
    // The bounds now run from x 12 to 72 but the picture ends at 42, so 50 lies in the part it
    // leaves bare.
    EXPECT_EQ(Frame().Pixel(50, 12), clBlue) << "the bounds beyond the picture show the form";
    ExpectFrameEqualsFullComposition();
}

TEST_F(PaintTest, RightAlignedAutoSizeLabelKeepsItsRightEdge)
{
    auto* clock = new TLabel(form);
    clock->SetParent(form);
    clock->SetAlignment(TAlignment::taRightJustify);
    clock->SetCaption("09:05:03");
    clock->SetLeft(100);
    // No pump is needed, as the label resizes while the caption is set. The longer text must widen
    // it to the left, which brings Left below 100.
    const int right = clock->BoundsRect().Right;
    clock->SetCaption("09:05:03 Uhr");
    EXPECT_EQ(clock->BoundsRect().Right, right);
    EXPECT_LT(clock->Left(), 100);
}

} // namespace
