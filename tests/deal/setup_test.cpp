// The set-up table: empty columns, the base cards drawn into the table picture, the full
// stock, the counters, and the brackets in the colours of the background.
#include <string>

#include "tests/deal/dealfixture.h"
#include "tests/support/pixels.h"

namespace {

// Every pixel of card that is not its transparent colour must show at (x, y) of table.
void ExpectDrawnAt(const TBitmap& table, const TBitmap& card, int x, int y)
{
    // An empty bitmap has no pixels to compare, so without this check a picture that failed to
    // load would pass.
    ASSERT_FALSE(card.Empty());
    // The bottom-left pixel sets the transparent colour, the same rule that the form's images
    // follow.
    const TColor clear = card.Pixel(0, card.Height() - 1);
    auto shown = [&](int px, int py) { return table.Pixel(x + px, y + py); };
    // For a transparent pixel the table's own pixel is the wanted one, so it matches whatever lies
    // there and only the visible part of the card is tested.
    auto wanted = [&](int px, int py) { return card.Pixel(px, py) == clear ? shown(px, py) : card.Pixel(px, py); };
    EXPECT_TRUE(SamePixels(card.Width(), card.Height(), shown, wanted))
        << "in the card drawn at (" << x << ", " << y << ")";
}

TColor Tinted(TColor c, int r, int g, int b)
{
    // Each channel is the mean of the picture and the tint, rounded down: 101 with a tint of 170
    // gives 135, and with a tint of 0 gives 50.
    return RGB((GetRValue(c) + r) / 2, (GetGValue(c) + g) / 2, (GetBValue(c) + b) / 2);
}

// What the table must look like for one card set: the card size, from which the tests work out
// most positions, and the places that are given outright.
struct TSetCase {
    int set;
    int w, h;
    int blockTop;
    TPoint pfeil;
    TPoint klick;
    int label6Top;
};

const TSetCase kSets[] = {
    {0, 54, 72, 549, {99, 572}, {126, 576}, 325},
    {1, 71, 96, 649, {116, 684}, {143, 688}, 381},
    {2, 62, 83, 610, {107, 639}, {134, 643}, 353},
};

class SetUpTables : public TDealTest, public ::testing::WithParamInterface<TSetCase> {};

TEST_P(SetUpTables, ColumnsEmptyCountersAtStartStockFull)
{
    const TSetCase& c = GetParam();
    // Builds the table a second time, over the one for set 0 that the fixture made; the columns
    // and counters must come out fresh.
    SetUpTable(c.set);
    for (const auto& column : f().kolonne)
        EXPECT_TRUE(column.empty());
    for (TImage* card : f().img)
        EXPECT_FALSE(card->Visible());
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_EQ(f().gelegt, 0);
    // The top of the columns depends on the card height: 72 gives 195, 96 gives 219 and 83 gives
    // 206.
    EXPECT_EQ(f().grenze, c.h + 123);

    // The 8 base cards count as uncovered from the start, although wieviel is still 0.
    EXPECT_EQ(f().Label3->Caption(), "Aufgedeckt: 8 / 104");
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 0 / 96");
    EXPECT_TRUE(f().Label3->Visible());
    EXPECT_TRUE(f().Label5->Visible());
    EXPECT_EQ(f().Label5->Left(), f().Label3->Left());
    EXPECT_TRUE(f().Label1->Visible());
    EXPECT_TRUE(f().Label2->Visible());

    EXPECT_EQ(f().block->BoundsRect(), Bounds(30, c.blockTop, c.w, c.h));
    EXPECT_EQ(f().zusatz->BoundsRect(), f().block->BoundsRect());
    // The edge has the size of a card and lies 4 pixels right of and below the stock, so a strip
    // of it shows.
    EXPECT_EQ(f().Kante->BoundsRect(), Bounds(34, c.blockTop + 4, c.w, c.h));
    for (TImage* stock : {f().block, f().zusatz, f().Kante})
        EXPECT_TRUE(stock->Visible());
    EXPECT_EQ((TPoint{f().pfeil->Left(), f().pfeil->Top()}), c.pfeil);
    EXPECT_EQ((TPoint{f().klick->Left(), f().klick->Top()}), c.klick);
    // The bottom of the label ends 10 pixels above the stock, whatever height its text has.
    EXPECT_EQ(f().Label14->Top(), c.blockTop - 10 - f().Label14->Height());
    EXPECT_EQ(f().Label6->Top(), c.label6Top);
    EXPECT_EQ(f().Label6->Left(), (f().ClientWidth() - f().Label6->Width()) / 2);

    // The set-up table is where these may be used; the first deal disables Kartum, farbe and ein.
    for (TPictBtn* button : {f().Kartum, f().farbe, f().Higk, f().ein})
        EXPECT_TRUE(button->Enabled());
}

TEST_P(SetUpTables, BaseCardsDrawnOnTheFoundations)
{
    const TSetCase& c = GetParam();
    SetUpTable(c.set);
    const std::string codes[8] = {"1E", "2E", "3E", "4E", "12", "22", "32", "42"};
    // The same cards as in codes, as pairs of numbers: the first character is the first number and
    // the second is the value as a hexadecimal digit, so "1E" is {1, 14}.
    const GRSS bases[8] = {{1, 14}, {2, 14}, {3, 14}, {4, 14}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("foundation " + std::to_string(i));
        // Foundations stand one card width plus 10 apart. With the 71-pixel cards of set 1 the
        // last one starts at 30 + 7 * 81 = 597.
        EXPECT_EQ(f().klinks[i], 30 + i * (c.w + 10));
        EXPECT_EQ(f().ass2[i], bases[i]);
        ExpectDrawnAt(f().Image1->Picture(), f().karten.holbild(codes[i]), f().klinks[i], 80);
    }
}

TEST_P(SetUpTables, StockShowsTheChosenBackAndTheEdge)
{
    const TSetCase& c = GetParam();
    // Must be set before the set-up, which puts the chosen back on the stock; 3 selects the
    // picture "03".
    f().kahi = 3;
    SetUpTable(c.set);
    const TBitmap back = f().karten.holbild("03");
    for (TImage* stock : {f().block, f().zusatz}) {
        // The size is checked first, so a picture of the wrong size is reported as such and not as
        // a long difference of bytes.
        ASSERT_EQ(stock->Picture().Width(), back.Width());
        ASSERT_EQ(stock->Picture().Height(), back.Height());
        EXPECT_EQ(stock->Picture().SaveToBMP(), back.SaveToBMP());
    }
    EXPECT_EQ(f().Kante->Picture().SaveToBMP(), f().karten.holbild("00").SaveToBMP());
}

INSTANTIATE_TEST_SUITE_P(CardSets, SetUpTables, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<TSetCase>& info) {
                             return "CardSet" + std::to_string(info.param.set);
                         });

// The colours expected for one value of higf: the pen, two label colours, and the tint that Tinted
// mixes into the disc.
struct TColourCase {
    std::uint8_t higf;
    TColor pen, label1, label3;
    int r, g, b;
};

// The rows stand in the order of higf, so kColours[higf] is the right row;
// ArrowFollowsEveryNewSetUp relies on this.
const TColourCase kColours[] = {
    {0, 13661557, 14714245, 16095898, 0, 0, 170},
    {1, 5296208, 6348896, 7726453, 0, 170, 0},
    {2, 5279931, 6332603, 7714255, 150, 50, 0},
};

class Brackets : public TDealTest, public ::testing::WithParamInterface<TColourCase> {};

TEST_P(Brackets, LinesLabelsAndArrowInTheBackgroundsColours)
{
    const TColourCase& c = GetParam();
    // The fixture has already drawn the table with higf = 0, so the new value shows only after
    // another set-up.
    f().higf = c.higf;
    SetUpTable(0);
    const TBitmap& table = f().Image1->Picture();
    // B = 33 (title bar), card 54 x 72: legs at x = 30, 281 and 532, the 2-pixel pen
    // covering the column left of each.
    const TPoint onPen[] = {{30, 60}, {29, 60}, {281, 140}, {280, 140}, {281, 60}, {532, 65}, {100, 58}, {400, 58}};
    // The last two points lie between the legs at y = 58, one on each side of the middle leg, and
    // so test the horizontal line.
    for (const TPoint& p : onPen)
        EXPECT_EQ(table.Pixel(p.X, p.Y), c.pen) << "(" << p.X << ", " << p.Y << ")";

    EXPECT_EQ(f().Label1->Font().Color, c.label1);
    EXPECT_EQ(f().Label2->Font().Color, c.label1);
    EXPECT_EQ(f().klick->Font().Color, c.label1);
    EXPECT_EQ(f().Label3->Font().Color, c.label3);
    EXPECT_EQ(f().Label5->Font().Color, c.label3);
    EXPECT_EQ(f().Label6->Font().Color, c.label3);
    // The arrow takes the colour of the pen, not that of the "Klick" label beside it.
    EXPECT_EQ(f().pfeil->Picture().Pixel(1, 12), c.pen);
}

TEST_P(Brackets, TintedDiscWithARingMarksTheStopSign)
{
    const TColourCase& c = GetParam();
    f().higf = c.higf;
    SetUpTable(0);
    // Reads the table picture and not the composed form, so controls lying above the disc cannot
    // change the result.
    const TBitmap& table = f().Image1->Picture();
    const TBitmap& grau = f().grau->Picture();
    ASSERT_FALSE(grau.Empty());
    const int x = f().stopp->Left();
    const int y = f().stopp->Top();
    ASSERT_EQ((TPoint{x, y}), (TPoint{265, 158}));
    const int cx = grau.Width() / 2;
    const int cy = grau.Height() / 2;
    // The middle pixel lies well inside the ring and shows the mixed colour; the middle of the top
    // row and of the left column below lie on the ring itself.
    EXPECT_EQ(table.Pixel(x + cx, y + cy), Tinted(grau.Pixel(cx, cy), c.r, c.g, c.b));
    EXPECT_EQ(table.Pixel(x + cx, y), c.pen);
    EXPECT_EQ(table.Pixel(x, y + cy), c.pen);
}

INSTANTIATE_TEST_SUITE_P(BackgroundColours, Brackets, ::testing::ValuesIn(kColours),
                         [](const ::testing::TestParamInfo<TColourCase>& info) {
                             const std::uint8_t higf = info.param.higf;
                             // Names the cases in the test list; every value other than 0 and 1 is
                             // called "Brown", which fits the three rows above.
                             return std::string(higf == 0 ? "Blue" : higf == 1 ? "Green" : "Brown");
                         });

TEST_F(TDealTest, ArrowFollowsEveryNewSetUp)
{
    f().higf = 2;
    SetUpTable(0);
    EXPECT_EQ(f().pfeil->Picture().Pixel(1, 12), kColours[2].pen);
    // The second set-up meets an arrow that was already coloured by the first. Colouring it only
    // once would leave the pen of higf = 2 here.
    f().higf = 1;
    SetUpTable(0);
    EXPECT_EQ(f().pfeil->Picture().Pixel(1, 12), kColours[1].pen);
}

} // namespace
