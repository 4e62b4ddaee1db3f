/*
 * Checks where the layout puts the window and its controls for the three card sets. Most tests go
 * through ShowSet, which picks the set, loads its cards and calls makegrund; two call makegrund
 * directly to see what it resets and how it reads lauf. The window grows or shrinks about its
 * centre, and is then kept within the work area, so tests of its place set the work area before
 * the layout runs. The small screen test starts programs of its own because the screen must be
 * small before the window exists.
 */
#include <array>

#include "tests/table/tablefixture.h"

namespace {

// Expected layout of one card set. The values hang together: the client width is 8 steps of
// klinksStep plus 50 (8 * 64 + 50 = 562 for set 0), unten is 25 above the bottom (651 - 25 = 626),
// and the rules box ends where the counter begins (145 + 434 = 579).
struct TSetGeometry {
    int set;
    int clientWidth, clientHeight;
    int grenze, unten;
    int klinksStep;
    TPoint stopp, button, counter;
    TRect rules; // Left, Top, Width, Height
    int label1Left, label2Left;
};

// From the layout formulas: client size, column start, stop sign, push button, counter,
// rules box for each card set.
const std::array<TSetGeometry, 3> kSets{{
    {0, 562, 651, 195, 626, 64, {265, 158}, {234, 589}, {382, 579}, {52, 145, 457, 434}, 0, 0},
    {1, 698, 775, 219, 750, 81, {333, 182}, {302, 713}, {518, 703}, {52, 169, 593, 534}, 0, 0},
    {2, 626, 723, 206, 698, 72, {297, 169}, {266, 661}, {446, 651}, {52, 156, 521, 495}, 0, 0},
}};

// Every card set runs as a test of its own with a new program, so no set inherits positions from
// the one before.
class TGeometryTest : public TTableTest, public ::testing::WithParamInterface<TSetGeometry> {};

} // namespace

TEST_P(TGeometryTest, PlacesEveryControlForTheCardSet)
{
    const TSetGeometry& g = GetParam();
    ShowSet(g.set);
    TForm1& t = f();
    EXPECT_EQ(t.ClientWidth(), g.clientWidth);
    EXPECT_EQ(t.ClientHeight(), g.clientHeight);
    EXPECT_EQ(t.Image1->Picture().Width(), g.clientWidth);
    EXPECT_EQ(t.Image1->Picture().Height(), g.clientHeight);
    EXPECT_EQ(t.grenze, g.grenze);
    EXPECT_EQ(t.unten, g.unten);
    EXPECT_EQ(t.owidth, g.clientWidth);
    EXPECT_EQ(t.oheight, g.clientHeight);
    EXPECT_EQ((TPoint{t.stopp->Left(), t.stopp->Top()}), g.stopp);
    EXPECT_EQ((TPoint{t.XButton1->Left(), t.XButton1->Top()}), g.button);
    EXPECT_EQ((TPoint{t.Label3->Left(), t.Label3->Top()}), g.counter);
    EXPECT_EQ(t.Label5->Top(), t.Label3->Top() + t.Label3->Height() + 5);
    // In this table Right and Bottom hold a width and a height, which is how Bounds takes them;
    // comparing g.rules itself would be wrong.
    EXPECT_EQ(t.RichEdit1->BoundsRect(), Bounds(g.rules.Left, g.rules.Top, g.rules.Right, g.rules.Bottom));

    // The panel leaves the 6 pixel border free on both sides, hence 12 less than the client width.
    EXPECT_EQ(t.Panel1->BoundsRect(), Bounds(6, 6, g.clientWidth - 12, 27));
    // The two buttons are 23 wide and start 24 apart, which leaves one pixel between them.
    EXPECT_EQ(t.mini->BoundsRect(), Bounds(g.clientWidth - 77, 2, 23, 23));
    EXPECT_EQ(t.aus->BoundsRect(), Bounds(g.clientWidth - 53, 2, 23, 23));
    // The label is aligned by its right end, so its left edge moves with the width of its text.
    EXPECT_EQ(t.Label13->Left() + t.Label13->Width(), t.mini->Left() - 10);
    EXPECT_EQ(t.Leiste->BoundsRect(), Bounds(0, g.clientHeight - 6, g.clientWidth, 6));
    EXPECT_EQ(t.Image3->Left(), (g.clientWidth - 269) / 2);
    EXPECT_EQ(t.Image3->Top(), 296);
    EXPECT_EQ(t.Label4->Left(), (g.clientWidth - t.Label4->Width()) / 2);
    EXPECT_EQ(t.Label14->Left(), (g.clientWidth - t.Label14->Width()) / 2);

    // Half the table, four columns: 4 * 64 = 256 for set 0. Each label is centred over 246 of
    // these, without the gap of 10 after the last column, and shifted by the 30 where the columns
    // start.
    const int step = 4 * g.klinksStep;
    EXPECT_EQ(t.Label1->Left(), (step - 10 - t.Label1->Width()) / 2 + 30);
    EXPECT_EQ(t.Label2->Left(), step + (step - 10 - t.Label2->Width()) / 2 + 30);
    // Compares the whole row of distances of each column with the defaults in ka.
    for (const auto& column : t.kabst)
        EXPECT_EQ(column, TForm1::ka);
}

// The suffix becomes part of the test's name and has to be unique, which the set number is.
INSTANTIATE_TEST_SUITE_P(CardSets, TGeometryTest, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return "Set" + std::to_string(info.param.set); });

TEST_F(TTableTest, LayoutResetsTheTablesDisplayState)
{
    // Every value is moved off its resting state first; otherwise a layout that resets nothing
    // would pass.
    f().wieviel = 40;
    f().ok = true;
    f().mehrere = 3;
    f().kabst[2][0] = 11;
    f().block->Show();
    f().Label1->Show();
    f().makegrund();
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_FALSE(f().ok);
    EXPECT_EQ(f().mehrere, 0);
    EXPECT_EQ(f().kabst[2][0], 24);
    EXPECT_FALSE(f().block->Visible());
    EXPECT_FALSE(f().Label1->Visible());
}

TEST_F(TTableTest, LayoutEnablesTheSetButtonsOnlyOnTheTitleScreen)
{
    // makegrund reads lauf while it runs, so the phase has to be set before the call; changing it
    // afterwards leaves the buttons as they are.
    f().lauf = lfSetUp;
    f().makegrund();
    EXPECT_FALSE(f().Kartum->Enabled());
    EXPECT_FALSE(f().Higk->Enabled());
    EXPECT_FALSE(f().ein->Enabled());
    f().lauf = lfTitleScreen;
    f().makegrund();
    EXPECT_TRUE(f().Kartum->Enabled());
    EXPECT_TRUE(f().Higk->Enabled());
    EXPECT_TRUE(f().ein->Enabled());
}

// Re-centring: set 0 -> 1 grows 136 x 124 about the centre, clamped 1 pixel inside.
struct TRecentring {
    const char* name;
    TPoint before;
    TPoint after;
};

// Each starting place gets a new program, so the window's earlier moves cannot shift the result.
class TRecentringTest : public TTableTest, public ::testing::WithParamInterface<TRecentring> {};

TEST_P(TRecentringTest, GrowsAboutTheCentreWithinTheWorkArea)
{
    const TRecentring& c = GetParam();
    backend().SetWorkArea(Rect(0, 0, 1920, 1040));
    // Brings the window to the size of set 0, so that SetBounds below changes only its place and
    // the step to set 1 grows it by a known amount.
    ShowSet(0);
    f().SetBounds(c.before.X, c.before.Y, f().Width(), f().Height());
    ShowSet(1);
    EXPECT_EQ(f().ClientWidth(), 698);
    EXPECT_EQ(f().ClientHeight(), 775);
    EXPECT_EQ((TPoint{f().Left(), f().Top()}), c.after);
}

// Half the growth is 68 x 62, so 679, 194 becomes 611, 132. Near the right edge the left side
// would go from 1356 to 1288 and the window would end at 1986; the clamp puts it at 1920 - 698 - 1
// = 1221.
INSTANTIATE_TEST_SUITE_P(Places, TRecentringTest,
                         ::testing::Values(
                             // Centred on the work area: the centre (960, 519) stays.
                             TRecentring{"Centred", {679, 194}, {611, 132}},
                             // The shift of 68 and 62 is clamped at the screen's top-left bound.
                             TRecentring{"NearTheCorner", {10, 10}, {1, 1}},
                             // Bottom edge 5 pixels above the task bar: the taller window ends
                             // 1 pixel above the work area's bottom.
                             TRecentring{"NearTheTaskBar", {679, 1040 - 5 - 651}, {611, 1040 - 775 - 1}},
                             TRecentring{"NearTheRightEdge", {1920 - 562 - 2, 194}, {1920 - 698 - 1, 132}}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a screen smaller than the window, the title bar (the only way to move the window)
// stays inside the work area, at the start and after a card-set switch.
TEST(SmallScreen, TheTitleBarStaysInsideTheWorkArea)
{
    struct Case {
        const char* name;
        TRect screen, work;
    };
    // Even set 0, at 562 x 651, is too large for each of these work areas. The second and third
    // start at 30 and 40 instead of 0, so a clamp against the screen's own corner would fail.
    const Case cases[] = {
        {"640x480", Rect(0, 0, 640, 480), Rect(0, 0, 640, 450)},
        {"panel above", Rect(0, 0, 640, 480), Rect(0, 30, 640, 480)},
        {"narrow and panel left", Rect(0, 0, 500, 600), Rect(40, 0, 500, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestOptions options;
        // Runs before Create, so the first layout already meets the small screen.
        options.beforeCreate = [&c](THeadlessBackend& backend) {
            backend.SetScreenRect(c.screen);
            backend.SetWorkArea(c.work);
        };
        // Lives for one case only: the program is gone before the next one starts with another
        // screen.
        TTestProgram program(options);
        TForm1& f = program.Form1();
        for (int set : {0, 1, 2}) {
            // The program starts with set 0, and each release of the button moves on by one set,
            // the way a player switches.
            if (set > 0)
                f.KartumMouseUp(f.Kartum, TMouseButton::mbLeft, {}, 5, 5);
            ASSERT_EQ(f.welche, set);
            EXPECT_GE(f.Top() + f.Panel1->Top(), c.work.Top) << "set " << set;
            EXPECT_GE(f.Left() + f.Panel1->Left(), c.work.Left) << "set " << set;
            // The bar's right end has no check: for set 1 it is 698 - 12 = 686 wide, more than any
            // of the work areas.
            EXPECT_LE(f.Top() + f.Panel1->Top() + f.Panel1->Height(), c.work.Bottom) << "set " << set;
        }
    }
}

TEST_F(TTableTest, SameSetAgainKeepsSizeAndPlace)
{
    // The first call may move and resize the window; only the second, with no growth left to share
    // out, must change nothing.
    ShowSet(2);
    const TRect before = f().BoundsRect();
    ShowSet(2);
    EXPECT_EQ(f().BoundsRect(), before);
}

TEST_F(TTableTest, SkalierungFollowsThePixelDensity)
{
    // The percentage is dpi * 100 / 96, so 120 gives 125. It follows the backend at once, with no
    // new layout in between.
    for (const auto& [dpi, percent] :
         {std::pair{72, 75}, std::pair{96, 100}, std::pair{120, 125}, std::pair{144, 150}}) {
        backend().SetPixelsPerInch(dpi);
        EXPECT_EQ(f().Skalierung(), percent) << dpi << " dpi";
    }
}
