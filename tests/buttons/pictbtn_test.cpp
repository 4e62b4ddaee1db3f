/*
 * Drives picture buttons on a headless form with mouse and key input, and checks their state, the
 * events they raise and the pixels the form shows. Strip paints the face pictures, NewButton puts
 * a button on the form with handlers that count clicks, downs and ups, and ClickAt runs a move, a
 * press and a release. The counters run on through a whole test, so a loop that checks exact
 * counts resets them first. Loops that build a button for each case move the pointer away and free
 * the button, because the next one takes the same place.
 */
#include "buttons/pictbtn.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "tests/buttons/buttonform.h"

namespace {

constexpr TColor Key = 0xFF00FF; // the see-through colour, taken from the top-left pixel
constexpr TColor Normal = 0x0000C0;
constexpr TColor Hover = 0x00C000;
constexpr TColor Disabled = 0xC00000;
constexpr TColor DownFace = 0x00C0C0;

// Faces of 23 x 23 side by side, each with its top-left 6 x 6 corner see-through.
TBitmap Strip(std::initializer_list<TColor> faces)
{
    // Two faces make a bitmap of 46 x 23 with faces starting at 0 and 23, so a face's left edge is
    // 23 times its index.
    TBitmap b(23 * static_cast<int>(faces.size()), 23);
    TCanvas& c = b.Canvas();
    int left = 0;
    for (const TColor colour : faces) {
        c.Brush.Color = colour;
        c.FillRect(Rect(left, 0, left + 23, 23));
        // Painted after the face, which would otherwise cover the corner. Points such as (2, 2)
        // and (3, 3) fall into it, (12, 12) on the solid face.
        c.Brush.Color = Key;
        c.FillRect(Rect(left, 0, left + 6, 6));
        left += 23;
    }
    return b;
}

class PictBtnTest : public ButtonForm {
protected:
    TPictBtn* NewButton(TPicts type, std::initializer_list<TColor> faces, int left = 30)
    {
        auto* b = new TPictBtn(form);
        b->SetParent(form);
        b->SetLeft(left);
        b->SetTop(40);
        b->SetPictType(type);
        // No width or height is set here: the tests expect 23 x 23 for a strip of one, two or
        // three faces, so the size comes from the picture and its type.
        b->SetPictUp(Strip(faces));
        b->SetTransparency(true);
        b->TabStop = true;
        b->OnClick = [this](TObject*) { ++clicks; };
        b->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        b->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        program.Pump();
        return b;
    }
    void ClickAt(const TControl& c, int x, int y)
    {
        MoveTo(c, x, y);
        Press();
        Release();
    }

    int clicks = 0;
    int downs = 0;
    int ups = 0;
};

// The type decides what a face's position in the strip means: the second face is the disabled one
// for pbNotEnabled but the hover one for pbAll and pbOver. A type without a hover face stays at 0
// under the pointer.
TEST_F(PictBtnTest, FaceFollowsTheStripLayout)
{
    enum State { Up, Over, Off };
    struct Case {
        TPicts type;
        std::initializer_list<TColor> strip;
        State state;
        int faceLeft;
        TColor shown;
    };
    const Case cases[] = {
        {pbNotEnabled, {Normal, Disabled}, Up, 0, Normal},
        {pbNotEnabled, {Normal, Disabled}, Over, 0, Normal},
        {pbNotEnabled, {Normal, Disabled}, Off, 23, Disabled},
        {pbAll, {Normal, Hover, Disabled}, Up, 0, Normal},
        {pbAll, {Normal, Hover, Disabled}, Over, 23, Hover},
        {pbAll, {Normal, Hover, Disabled}, Off, 46, Disabled},
        {pbOver, {Normal, Hover}, Over, 23, Hover},
        {pbOne, {Normal}, Over, 0, Normal},
    };
    for (const Case& k : cases) {
        TPictBtn* b = NewButton(k.type, k.strip);
        EXPECT_EQ(b->Width(), 23);
        EXPECT_EQ(b->Height(), 23);
        if (k.state == Over) {
            MoveTo(*b, 12, 12);
        } else if (k.state == Off) {
            b->SetEnabled(false);
        }
        EXPECT_EQ(b->FaceLeft(), k.faceLeft) << "type " << k.type << " state " << k.state;
        EXPECT_EQ(Shown(*b, 12, 12), k.shown) << "type " << k.type << " state " << k.state;
        EXPECT_EQ(Shown(*b, 2, 2), FormColour) << "see-through corner";
        // The button covers 30 to 53 across and 40 to 63 down, so this point is clear of it and
        // the next case does not start under the pointer.
        MoveTo(*form, 200, 150);
        TComponent::Free(b);
    }
}

TEST_F(PictBtnTest, PressOnASeeThroughPixelIsIgnored)
{
    TPictBtn* b = NewButton(pbOne, {Normal});
    MoveTo(*b, 2, 2);
    Press();
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(b->Focused());
    Release();
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0);
}

// A release over the corner is ignored as a press is, so the button stays down and keeps its down
// face. It takes a full click on the solid part to bring it up, and only that second release
// counts in ups.
TEST_F(PictBtnTest, ReleaseOnASeeThroughPixelLeavesItDown)
{
    TPictBtn* b = NewButton(pbOne, {Normal});
    b->SetPictDown(Strip({DownFace}));
    MoveTo(*b, 12, 12);
    Press();
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(Shown(*b, 12, 12), DownFace);
    MoveTo(*b, 3, 3);
    Release();
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(Shown(*b, 12, 12), DownFace);

    ClickAt(*b, 12, 12);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(Shown(*b, 12, 12), Normal);
}

// At x = 80 the pointer is past the button's 23 pixels and also past the 46 of the whole strip,
// yet the release still reaches the button that was pressed.
TEST_F(PictBtnTest, ReleaseOutsideTheStripRaisesMouseUpButNoClick)
{
    TPictBtn* b = NewButton(pbNotEnabled, {Normal, Disabled});
    MoveTo(*b, 12, 12);
    Press();
    MoveTo(*b, 80, 12);
    Release();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->Down());
}

// With transparency on, (0, 0) is see-through, so the first click raises mouse up but no click;
// with it off the same point counts as inside. The second click finds the focus already there and
// counts in both cases: 0 + 1 and 1 + 1.
TEST_F(PictBtnTest, PressThatTakesTheFocusTestsHoverAtTheTopLeft)
{
    struct Case {
        bool transparency;
        int firstClicks;
    };
    for (const Case k : {Case{true, 0}, Case{false, 1}}) {
        clicks = ups = 0;
        TPictBtn* b = NewButton(pbOne, {Normal});
        b->SetTransparency(k.transparency);
        ClickAt(*b, 12, 12);
        EXPECT_TRUE(b->Focused());
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(clicks, k.firstClicks) << "transparency " << k.transparency;
        ClickAt(*b, 13, 12); // holds the focus already: the move decides
        EXPECT_EQ(clicks, k.firstClicks + 1) << "transparency " << k.transparency;
        MoveTo(*form, 200, 150);
        TComponent::Free(b);
    }
}

// The see-through corner already counts as outside, so going from there off the button must not
// add a second leave.
TEST_F(PictBtnTest, MoveRaisesEnterAndLeaveButNeverMouseMove)
{
    TPictBtn* b = NewButton(pbOver, {Normal, Hover});
    int moves = 0;
    int enters = 0;
    int leaves = 0;
    b->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    b->OnMouseEnter = [&](TObject*) { ++enters; };
    b->OnMouseLeave = [&](TObject*) { ++leaves; };
    MoveTo(*b, 12, 12);
    EXPECT_TRUE(b->PointerInside());
    MoveTo(*b, 2, 2);
    EXPECT_FALSE(b->PointerInside()) << "over the see-through corner";
    MoveTo(*form, 200, 150);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

// Uses a button without pictures and with a fixed size of 80 x 24, so the caption's place can be
// computed. The font is not antialiased, which lets caption pixels be compared for exact colour.
class PictBtnCaption : public PictBtnTest {
protected:
    void SetUp() override
    {
        // Has to come first: it creates the form that the button is given as owner and parent.
        PictBtnTest::SetUp();
        button = new TPictBtn(form);
        button->SetParent(form);
        button->SetBounds(30, 40, 80, 24);
        button->SetFont(CrispArial(16));
        button->OnClick = [this](TObject*) { ++clicks; };
    }
    // Measures with the same font as the button's; if the two differed, the expected caption
    // position would be wrong.
    int TextWidth(const std::string& s)
    {
        TBitmap b(1, 1);
        b.Canvas().Font = CrispArial(16);
        return b.Canvas().TextWidth(s);
    }
    // Cuts the button's area out of the form's composed frame, so two captions can be compared
    // pixel by pixel.
    TBitmap ShownButton()
    {
        program.Pump();
        TBitmap b(button->Width(), button->Height());
        b.Canvas().CopyRect(Rect(0, 0, b.Width(), b.Height()), form->BackBuffer(),
                            Bounds(button->Left(), button->Top(), b.Width(), b.Height()));
        return b;
    }

    TPictBtn* button = nullptr;
};

// Both captions must be centred as "Neu", so the two pictures differ in nothing but the underline.
// Were the ampersand measured too, the text would start further left and many more pixels would
// differ.
TEST_F(PictBtnCaption, AmpersandIsLeftOutOfTheMeasureAndUnderlinesItsLetter)
{
    button->SetCaption("Neu");
    const TBitmap plain = ShownButton();
    button->SetCaption("&Neu");
    EXPECT_EQ(button->CaptionRect().Left, (80 - TextWidth("Neu")) / 2);
    const TBitmap marked = ShownButton();
    const int left = button->CaptionRect().Left;
    int underline = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            if (marked.Pixel(x, y) != plain.Pixel(x, y)) {
                ++underline;
                EXPECT_EQ(marked.Pixel(x, y), clBlack);
                EXPECT_GE(x, left);
                EXPECT_LT(x, left + TextWidth("N")) << "only the N is underlined";
            }
        }
    }
    // Without this the test would also pass if no underline were drawn, as the loop then checks
    // nothing.
    EXPECT_GT(underline, 0);
}

TEST_F(PictBtnCaption, LoneAmpersandGetsASpace)
{
    button->SetCaption("&");
    EXPECT_EQ(button->Caption(), "& ");
}

// The letter after the ampersand matches in either case, also beyond ASCII. A disabled button,
// ShowAccelChar off, an ampersand at the end or none at all refuse the key, and then neither a
// click nor the focus may follow.
TEST_F(PictBtnCaption, AcceleratorClicksWithoutGoingDown)
{
    struct Case {
        const char* caption;
        char32_t key;
        bool enabled;
        bool accel;
        bool clicked;
    };
    const Case cases[] = {
        {"&Neu", U'n', true, true, true},
        {"&Neu", U'N', true, true, true},
        {"N&eu", U'E', true, true, true},
        {"&Neu", U'e', true, true, false},
        {"&Neu", U'n', false, true, false},
        {"&Neu", U'n', true, false, false},
        {"Neu&", U'n', true, true, false},
        {"Neu", U'n', true, true, false},
        {"&\u00FCber", U'\u00DC', true, true, true},
        {"&\u00DCber", U'\u00FC', true, true, true},
    };
    for (const Case& k : cases) {
        clicks = 0;
        // Takes the focus away from the button, or a case that must refuse the key would find it
        // still focused from the one before.
        form->SetActiveControl(nullptr);
        button->SetCaption(k.caption);
        button->SetEnabled(k.enabled);
        button->SetShowAccelChar(k.accel);
        EXPECT_EQ(button->DialogChar(k.key), k.clicked) << k.caption << " " << static_cast<char>(k.key);
        EXPECT_EQ(clicks, k.clicked ? 1 : 0) << k.caption;
        EXPECT_EQ(button->Focused(), k.clicked) << k.caption;
        EXPECT_FALSE(button->Down());
    }
}

TEST_F(PictBtnCaption, ATypedAcceleratorReachesTheButtonThroughItsForm)
{
    button->SetCaption("&Neu");
    program.Backend().TypeChar(U'n');
    program.Pump();
    EXPECT_EQ(clicks, 1);
    program.Backend().TypeChar(U'x');
    program.Pump();
    EXPECT_EQ(clicks, 1) << "no accelerator of any control";
}

TEST_F(PictBtnTest, ToggleStaysDownUntilTheNextClick)
{
    TPictBtn* b = NewButton(pbOne, {Normal});
    b->SetTransparency(false); // else the focus's hover test at (0, 0) refuses the first release
    b->SetSnap(true);
    for (const bool down : {true, false, true}) {
        ClickAt(*b, 12, 12);
        EXPECT_EQ(b->Down(), down);
    }
}

// Joining a group turns Snap on by itself. The buttons stand at 30 and 60, so their 23 pixels do
// not overlap.
TEST_F(PictBtnTest, GroupMembersReleaseEachOther)
{
    for (const bool allowUp : {false, true}) {
        TPictBtn* a = NewButton(pbOne, {Normal}, 30);
        TPictBtn* b = NewButton(pbOne, {Normal}, 60);
        a->SetGroup(1);
        b->SetGroup(1);
        a->SetAllowUp(allowUp);
        b->SetAllowUp(allowUp);
        EXPECT_TRUE(a->Snap());
        ClickAt(*a, 12, 12);
        EXPECT_TRUE(a->Down());
        ClickAt(*b, 12, 12);
        EXPECT_TRUE(b->Down());
        EXPECT_FALSE(a->Down());
        // Two more clicks, not one: transparency is on, so the click that gave b the focus had its
        // release refused at (0, 0). With allowUp the pair ends with b up, without it b stays
        // down.
        ClickAt(*b, 12, 12);
        ClickAt(*b, 12, 12);
        EXPECT_EQ(b->Down(), !allowUp) << "allowUp " << allowUp;
        MoveTo(*form, 200, 150);
        TComponent::Free(a);
        TComponent::Free(b);
    }
}

TEST_F(PictBtnTest, SnapOffForcesItUpAndLeavesTheGroup)
{
    TPictBtn* b = NewButton(pbOne, {Normal});
    b->SetGroup(2);
    b->SetDown(true);
    // Stops here if the button never went down, since the check after SetSnap would then prove
    // nothing.
    ASSERT_TRUE(b->Down());
    b->SetSnap(false);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->Group(), 0);
}

// The 5 x 5 asked for is raised to a minimum of 20 x 10. With no picture there is no see-through
// corner, so even the first click at (3, 3) counts.
TEST_F(PictBtnTest, WithoutPicturesAPlainRectangleTakesEveryPress)
{
    auto* b = new TPictBtn(form);
    b->SetParent(form);
    b->SetBounds(30, 40, 5, 5);
    b->OnClick = [this](TObject*) { ++clicks; };
    EXPECT_EQ(b->Width(), 20);
    EXPECT_EQ(b->Height(), 10);
    EXPECT_EQ(Shown(*b, 3, 3), clWhite);
    ClickAt(*b, 3, 3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
