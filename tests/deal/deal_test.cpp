// Dealing from the stock: rows onto the columns in deck order, the counters, the stock
// running empty, the buttons and the pointer while dealing, the deal sound, the re-spacing.
#include <string>
#include <vector>

#include "tests/deal/dealfixture.h"

namespace {

// Pointer numbers as the program sets them: 98 on the whole screen while a deal runs, 99 on the
// stock pictures once it may be clicked.
constexpr TCursor kBusyPointer = 98;
constexpr TCursor kYellowPointer = 99;

// n counts the 8 base cards too, so it is wieviel + 8: 24 dealt cards read "32 / 104", and all 96
// read "104 / 104".
std::string Uncovered(int n) { return "Aufgedeckt: " + std::to_string(n) + " / 104"; }

class Deal : public TDealTest {};

TEST_F(Deal, FirstDealGivesThreeCardsToEveryColumn)
{
    StartGame();
    // The argument is the index of the last row to deal, not the number of rows: 2 deals three
    // rows (24 cards), 0 deals one (8 cards).
    f().aufdecken(2);
    EXPECT_EQ(f().wieviel, 24);
    EXPECT_EQ(f().Label3->Caption(), Uncovered(32));
    for (int i = 0; i < 8; ++i) {
        const RH07& column = f().kolonne[i];
        ASSERT_EQ(column.size(), 3u) << "column " << i;
        for (int j = 0; j < 3; ++j) {
            // Row by row, the deck index is 8 * j + i. The third card (j = 2) of column 5 is
            // img[21] and lies at (350, 243).
            EXPECT_EQ(column[j], f().img[8 * j + i]);
            EXPECT_EQ((TPoint{column[j]->Left(), column[j]->Top()}), (TPoint{30 + 64 * i, 195 + 24 * j}));
            EXPECT_TRUE(column[j]->Visible());
        }
    }
    // The images of the cards still in the stock stay hidden; the stock is shown by its own
    // pictures.
    for (int k = 24; k < 96; ++k)
        EXPECT_FALSE(f().img[k]->Visible()) << k;
    EXPECT_EQ(f().zusatz->BoundsRect(), f().block->BoundsRect());
    EXPECT_EQ(f().Kante->BoundsRect(), Bounds(34, 553, 54, 72));
}

TEST_F(Deal, ButtonsAndPointerWhileDealingAndAfter)
{
    StartGame();
    // Shown first, so that the check inside the deal proves that aufdecken hides it.
    f().Label6->Show();
    int probes = 0;
    // The probe runs while aufdecken is still at work, so its checks see the state in the middle
    // of the deal and not the one it leaves behind.
    WhileRunning([&] { f().aufdecken(2); },
                 [&] {
                     ++probes;
                     EXPECT_FALSE(f().XButton1->Enabled());
                     for (TPictBtn* button : {f().Kartum, f().farbe, f().Higk, f().tonb, f().ein})
                         EXPECT_FALSE(button->Enabled());
                     EXPECT_EQ(Screen->Cursor(), kBusyPointer);
                     EXPECT_TRUE(f().akt);
                     EXPECT_FALSE(f().Label6->Visible());
                 });
    // Without a single probe the checks above would never have run and the test would pass for
    // nothing.
    EXPECT_GT(probes, 0);

    EXPECT_FALSE(f().akt);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(f().zusatz->Cursor, kYellowPointer);
    EXPECT_EQ(f().block->Cursor, kYellowPointer);
    for (TControl* enabled :
         {static_cast<TControl*>(f().XButton1), static_cast<TControl*>(f().Higk), static_cast<TControl*>(f().tonb)})
        EXPECT_TRUE(enabled->Enabled());
    // These three were enabled on the set-up table and stay off once cards are down, unlike the
    // buttons checked above.
    for (TPictBtn* disabled : {f().Kartum, f().farbe, f().ein})
        EXPECT_FALSE(disabled->Enabled());
    EXPECT_FALSE(f().Label6->Visible());
}

TEST_F(Deal, DealSoundLoopsUntilTheRowsAreDown)
{
    StartGame();
    // Drops whatever was recorded before the deal, so the size of 1 below counts this deal's sound
    // only.
    backend().ClearSounds();
    f().aufdecken(0);
    const auto& sounds = backend().Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "zsch");
    EXPECT_EQ(sounds[0].Mode, TSoundMode::Loop);
    EXPECT_GT(sounds[0].Stop, sounds[0].Start);
    // The sound stops at the very tick at which aufdecken returns: no time passes between the last
    // card and the silence.
    EXPECT_EQ(sounds[0].Stop, Ticks());
}

TEST_F(Deal, SilentWithSoundSwitchedOff)
{
    StartGame();
    f().ton = false;
    backend().ClearSounds();
    f().aufdecken(0);
    EXPECT_TRUE(backend().Sounds().empty());
    // Switching the sound off must not cut the deal short: the row of 8 is still dealt.
    EXPECT_EQ(f().wieviel, 8);
}

// After the first deal, each click on the stock deals one row: the state after click n.
struct TRowCase {
    int row;
    bool kanteShown;
    TPoint kante;
};

TEST_F(Deal, NineMoreRowsEmptyTheStock)
{
    // Row n brings the count to 24 + 8 * n. Row 3 reaches 48, by when the edge has moved 2 pixels
    // left and up; row 7 reaches 80, by when it is hidden. A hidden edge keeps its last position.
    const TRowCase rows[] = {
        {1, true, {34, 553}}, {2, true, {34, 553}},  {3, true, {32, 551}},  {4, true, {32, 551}},  {5, true, {32, 551}},
        {6, true, {32, 551}}, {7, false, {32, 551}}, {8, false, {32, 551}}, {9, false, {32, 551}},
    };
    StartGame();
    FirstDeal();
    for (const TRowCase& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        f().aufdecken(0);
        EXPECT_EQ(f().wieviel, 24 + 8 * r.row);
        EXPECT_EQ(f().Label3->Caption(), Uncovered(32 + 8 * r.row));
        for (const auto& column : f().kolonne)
            EXPECT_EQ(column.size(), 3u + r.row);
        EXPECT_EQ(f().Kante->Visible(), r.kanteShown);
        EXPECT_EQ((TPoint{f().Kante->Left(), f().Kante->Top()}), r.kante);
        // Row 9 deals cards 89 to 96, the last ones. Only then do the stock pictures, the arrow
        // and "Klick" disappear, two rows after the edge.
        const bool stockLeft = r.row < 9;
        for (TControl* stock : {static_cast<TControl*>(f().block), static_cast<TControl*>(f().zusatz),
                                static_cast<TControl*>(f().pfeil), static_cast<TControl*>(f().klick)})
            EXPECT_EQ(stock->Visible(), stockLeft);
    }
    EXPECT_EQ(f().Label3->Caption(), Uncovered(104));
}

TEST_F(Deal, EdgeMovesBeforeThe48thCardAndGoesAfterThe80th)
{
    StartGame();
    f().aufdecken(2);
    struct TSeen {
        int wieviel;
        int kanteLeft;
        bool kanteShown;
    };
    // The samples are collected during the deal and judged afterwards, because the state after a
    // whole row cannot tell at which card the edge changed.
    std::vector<TSeen> seen;
    WhileRunning(
        [&] {
            for (int row = 0; row < 9; ++row)
                f().aufdecken(0);
        },
        [&] {
            seen.push_back({f().wieviel, f().Kante->Left(), f().Kante->Visible()});
        });

    // While card k slides, wieviel = k (0-based): the 48th card is k = 47, the 80th k = 79.
    bool saw47 = false, saw79 = false, saw80 = false;
    for (const TSeen& s : seen) {
        SCOPED_TRACE("card " + std::to_string(s.wieviel));
        // The edge has moved before card 47 slides, not after it: a sample with wieviel = 47 must
        // already show 32.
        EXPECT_EQ(s.kanteLeft, s.wieviel < 47 ? 34 : 32);
        EXPECT_EQ(s.kanteShown, s.wieviel < 80);
        saw47 |= s.wieviel == 47;
        saw79 |= s.wieviel == 79;
        saw80 |= s.wieviel == 80;
    }
    // Guards the loop above: if the cards on either side of a change were never sampled, a change
    // one card too late could go unnoticed.
    EXPECT_TRUE(saw47 && saw79 && saw80);
}

TEST_F(Deal, DeckIsDealtInOrderRowByRow)
{
    StartGame();
    f().aufdecken(2);
    for (int row = 0; row < 9; ++row)
        f().aufdecken(0);
    for (int k = 0; k < 96; ++k) {
        SCOPED_TRACE("card " + std::to_string(k));
        TImage* card = f().img[k];
        // k % 8 is the column and k / 8 the place in it: card 95 is the twelfth of column 7 and
        // lies at (478, 448).
        EXPECT_EQ(f().kolonne[k % 8][k / 8], card);
        EXPECT_EQ(card->Tag, KartenTag(f().bild[k]));
        // Comparing the saved bitmaps compares the whole picture, so the image must show the very
        // card that bild names for it.
        EXPECT_EQ(card->Picture().SaveToBMP(), f().karten.holbild(f().bild[k]).SaveToBMP());
        // Twelve cards a column: squeezed to the step 23.
        EXPECT_EQ((TPoint{card->Left(), card->Top()}), (TPoint{30 + 64 * (k % 8), 195 + 23 * (k / 8)}));
    }
}

TEST_F(Deal, TerminationStopsTheDealAfterTheCardInHand)
{
    StartGame();
    // Terminate is called while the first card is sliding. That card still lands and is counted,
    // then the deal returns without its closing steps, so the button stays disabled and the busy
    // pointer stays set.
    WhileRunning([&] { f().aufdecken(2); }, [&] { Application->Terminate(); });
    EXPECT_EQ(f().wieviel, 1);
    EXPECT_EQ(f().kolonne[0].size(), 1u);
    EXPECT_FALSE(f().XButton1->Enabled());
    EXPECT_EQ(Screen->Cursor(), kBusyPointer);
}

// The re-spacing of a column of n cards: the standard step up to 11 cards, then squeezed.
struct TSqueezeCase {
    int set;
    int n;
    int step;
};

class Squeeze : public TDealTest, public ::testing::WithParamInterface<TSqueezeCase> {};

TEST_P(Squeeze, StepForTheColumnsLength)
{
    const TSqueezeCase& c = GetParam();
    // The fixture has already built the table for card set 0; this rebuilds it for the set under
    // test before the game starts.
    SetUpTable(c.set);
    StartGame();
    RH07& column = f().kolonne[3];
    // The column is filled by hand instead of by dealing, so that any length can be tried, even
    // one that dealing alone does not give.
    for (int k = 0; k < c.n; ++k)
        column.push_back(f().img[k]);
    f().zusammen(3, false);
    // The expected step divides the set's height by the n - 1 gaps between cards: 16 cards of set
    // 0 give 258 / 15 = 17.2, so 17.
    EXPECT_EQ(f().kabst[3][c.set], c.step);
    for (int j = 0; j < c.n; ++j)
        EXPECT_EQ(column[j]->Top(), f().grenze + j * c.step) << "card " << j;
    // Re-spacing column 3 must leave the steps of the other columns at the standard of the card
    // set.
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(f().kabst[i][c.set], TForm1::ka[c.set]);
}

// Set 0: 258 / 11 = 23.45 and 258 / 12 = 21.5 (to the even 22); set 1: 306 / 11 = 27.8 and
// 306 / 12 = 25.5 (26); set 2: 294 / 11 = 26.7 and 294 / 12 = 24.5 (24).
const TSqueezeCase kSqueezes[] = {
    {0, 1, 24},  {0, 11, 24}, {0, 12, 23}, {0, 13, 22}, {0, 16, 17}, {1, 11, 28},
    {1, 12, 28}, {1, 13, 26}, {2, 11, 27}, {2, 12, 27}, {2, 13, 24},
};

INSTANTIATE_TEST_SUITE_P(CardSetsAndLengths, Squeeze, ::testing::ValuesIn(kSqueezes),
                         [](const ::testing::TestParamInfo<TSqueezeCase>& info) {
                             return "CardSet" + std::to_string(info.param.set) + "Cards" + std::to_string(info.param.n);
                         });

TEST_F(Deal, ShrunkColumnReturnsToTheStandardStep)
{
    StartGame();
    RH07& column = f().kolonne[0];
    for (int k = 0; k < 13; ++k)
        column.push_back(f().img[k]);
    f().zusammen(0, false);
    ASSERT_EQ(f().kabst[0][0], 22);
    // Takes the last two cards out of the column only. The next call must work the step out from
    // the new length, or it would stay at the squeezed 22.
    column.resize(11);
    f().zusammen(0, false);
    EXPECT_EQ(f().kabst[0][0], 24);
    EXPECT_EQ(column[10]->Top(), 195 + 240);
}

TEST_F(Deal, ZusammenAlsoRespacesTheOriginColumnWhenAsked)
{
    StartGame();
    for (int k = 0; k < 13; ++k) {
        f().kolonne[2].push_back(f().img[k]);
        // The second column takes images 13 to 25, so no image lies in two columns and each keeps
        // the position its own column gives it.
        f().kolonne[5].push_back(f().img[13 + k]);
    }
    // Names column 5 as the origin. With false only column 2 is re-spaced; with true column 5
    // follows, and its last card moves to 195 + 264 = 459.
    f().reihe = {5, 0};
    f().zusammen(2, false);
    EXPECT_EQ(f().kabst[2][0], 22);
    EXPECT_EQ(f().kabst[5][0], 24);
    f().zusammen(2, true);
    EXPECT_EQ(f().kabst[5][0], 22);
    EXPECT_EQ(f().kolonne[5][12]->Top(), 195 + 12 * 22);
}

} // namespace
