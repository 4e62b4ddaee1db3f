// Laying the pressed card, and with it the lifted run, onto a foundation of the top row.
#include <algorithm>

#include "tests/moves/movesfixture.h"

namespace {

// Lays cards into a column, sets the card a foundation shows, lifts a card with Pick, moves its
// image to the drop place and then calls ablegen. The order matters, because ablegen judges the
// image where it lies at that moment. Checked afterwards are the answer, the stop sign, the
// sounds, the foundation's top card and what is left in the column. The answer is 0 when nothing
// was laid, 1 when cards were laid and 2 when they completed the foundation.
constexpr int kOrigin = 2; // the column the cards are lifted from

struct TFoundationCase {
    const char* what;
    std::vector<TCardSpec> column;
    // Index within column. The test puts a king underneath, so the real index is one higher.
    int pressed;
    // Must be set for a run of several cards to be laid. The same falling run is refused without
    // it.
    bool doch;
    int foundation; // its Left is where the card is dropped, offset by dx
    int showing;
    int dx;
    // The card's Top at the drop: 110 still counts as a foundation drop, 111 does not.
    int top;
    int answer;
    bool stopSign;
    int oks; // one "ok" per card laid
    int newTop;
};

// Values go up to 14, the ace. In these cases suit s belongs on foundation s - 1 when falling and
// s + 3 when rising, so suit 4 uses 3 and 7. A single card dropped beside all foundations is
// refused silently, but two cards there raise the stop sign.
const TFoundationCase kFoundationCases[] = {
    {"four on the five, right end of the tolerance", {{1, 4}}, 0, false, 0, 5, 30, 100, 1, false, 1, 4},
    {"four on the five, left end of the tolerance", {{1, 4}}, 0, false, 0, 5, -30, 100, 1, false, 1, 4},
    {"four on the five with Top 110", {{1, 4}}, 0, false, 0, 5, 0, 110, 1, false, 1, 4},
    {"four with Top 111 is no foundation drop", {{1, 4}}, 0, false, 0, 5, 0, 111, 0, false, 0, 5},
    {"four beside every foundation", {{1, 4}}, 0, false, 0, 5, 31, 100, 0, false, 0, 5},
    {"four on a foundation of another suit", {{1, 4}}, 0, false, 2, 5, 0, 80, 0, true, 0, 5},
    {"four on the six", {{1, 4}}, 0, false, 0, 6, 0, 80, 0, true, 0, 6},
    {"four on the three of the rising foundation", {{1, 4}}, 0, false, 4, 3, 0, 80, 1, false, 1, 4},
    {"four on the five of the rising foundation", {{1, 4}}, 0, false, 4, 5, 0, 80, 0, true, 0, 5},
    {"two completes its ace foundation", {{2, 2}}, 0, false, 1, 3, 0, 80, 2, false, 1, 2},
    {"ace completes its two foundation", {{2, 14}}, 0, false, 5, 13, 0, 80, 2, false, 1, 14},
    {"falling run with doch", {{4, 9}, {4, 8}, {4, 7}}, 0, true, 3, 10, 0, 80, 1, false, 3, 7},
    {"falling run onto the rising foundation", {{4, 9}, {4, 8}, {4, 7}}, 0, true, 7, 8, 0, 80, 0, true, 0, 8},
    {"falling run without doch", {{4, 9}, {4, 8}, {4, 7}}, 0, false, 3, 10, 0, 80, 0, true, 0, 10},
    {"rising run with doch", {{4, 5}, {4, 6}, {4, 7}}, 0, true, 7, 4, 0, 80, 1, false, 3, 7},
    {"rising run onto the falling foundation", {{4, 5}, {4, 6}, {4, 7}}, 0, true, 3, 6, 0, 80, 0, true, 0, 6},
    {"falling run ending on the two completes", {{1, 3}, {1, 2}}, 0, true, 0, 4, 0, 80, 2, false, 2, 2},
    {"rising run ending on the ace completes", {{2, 13}, {2, 14}}, 0, true, 5, 12, 0, 80, 2, false, 2, 14},
    {"two cards of two suits with doch, beside every foundation",
     {{1, 9}, {3, 8}},
     0,
     true,
     0,
     10,
     31,
     110,
     0,
     true,
     0,
     10},
    {"two cards without doch, beside every foundation", {{3, 9}, {3, 8}}, 0, false, 0, 10, 31, 110, 0, true, 0, 10},
};

} // namespace

TEST_F(TMovesTest, AblegenTakesACardOrRunOnlyOnItsFoundationInItsDirection)
{
    for (const TFoundationCase& c : kFoundationCases) {
        SCOPED_TRACE(c.what);
        // All rows share one test, so each starts with a new game.
        SetUpGame(0);
        // The king stays behind, which shows that only the cards from the pressed one on leave the
        // column.
        Lay(kOrigin, {{2, 13}});
        Lay(kOrigin, c.column);
        f().doch = c.doch;
        Showing(c.foundation, c.showing);
        const int pressed = c.pressed + 1;
        ASSERT_TRUE(Pick(kOrigin, pressed));
        TImage* card = Column(kOrigin)[static_cast<std::size_t>(pressed)];
        card->SetBounds(Klinks(c.foundation) + c.dx, c.top, card->Width(), card->Height());
        // Cleared after Pick, so that the list holds only what ablegen plays.
        backend().ClearSounds();

        EXPECT_EQ(f().ablegen(card), c.answer);

        EXPECT_EQ(f().stopp->Visible(), c.stopSign);
        std::vector<std::string> expected(static_cast<std::size_t>(c.oks), "ok");
        if (c.stopSign)
            expected.push_back("fail");
        EXPECT_EQ(SoundNames(), expected);
        EXPECT_EQ(Top(c.foundation), c.newTop);
        // The pressed card and all cards after it leave together. A run of three pressed at 0
        // takes 3 of the 4 cards and leaves the king.
        const std::size_t laid = c.answer > 0 ? c.column.size() - static_cast<std::size_t>(c.pressed) : 0;
        EXPECT_EQ(Column(kOrigin).size(), c.column.size() + 1 - laid);
    }
}

TEST_F(TMovesTest, AblegenDrawsTheCardsOneAfterTheOtherAndHidesThem)
{
    Lay(kOrigin, {{2, 13}, {4, 9}, {4, 8}, {4, 7}});
    // Copied before the move, because ablegen takes these cards out of the column and the test
    // still needs their images.
    const RH07 run(Column(kOrigin).begin() + 1, Column(kOrigin).end());
    f().doch = true;
    Showing(3, 10);
    ASSERT_TRUE(Pick(kOrigin, 1));
    run[0]->SetBounds(Klinks(3) + 5, 90, run[0]->Width(), run[0]->Height());
    f().gruppe(run[0], kOrigin);
    backend().ClearSounds();

    ASSERT_EQ(f().ablegen(run[0]), 1);

    for (TImage* card : run)
        EXPECT_FALSE(card->Visible());
    // The 7 was drawn last and lies on top; the column keeps its king in place.
    EXPECT_TRUE(DrawnAt(Picture(4, 7), Klinks(3), TForm1::oben));
    ASSERT_EQ(Column(kOrigin).size(), 1u);
    EXPECT_EQ(Column(kOrigin)[0]->Top(), f().grenze);
    const auto& sounds = backend().Sounds();
    ASSERT_EQ(sounds.size(), 3u);
    for (const THeadlessSound& s : sounds)
        EXPECT_EQ(s.Mode, TSoundMode::Sync) << "each card waits for its own ok";
    // Played to the end, one after the other.
    EXPECT_EQ(sounds[1].Start, sounds[0].Stop);
    EXPECT_EQ(sounds[2].Start, sounds[1].Stop);
}

TEST_F(TMovesTest, AblegenLaysASingleCardWherePictureAndStateShowIt)
{
    Lay(kOrigin, {{1, 4}});
    Showing(0, 5);
    ASSERT_TRUE(Pick(kOrigin, 0));
    TImage* four = Column(kOrigin)[0];
    four->SetBounds(Klinks(0) + 30, 100, four->Width(), four->Height());

    ASSERT_EQ(f().ablegen(four), 1);

    // The card was dropped 30 pixels to the side and at Top 100, but the picture must sit exactly
    // on the foundation's place.
    EXPECT_TRUE(DrawnAt(Picture(1, 4), Klinks(0), TForm1::oben));
    EXPECT_FALSE(four->Visible());
    EXPECT_TRUE(Column(kOrigin).empty());
}

TEST_F(TMovesTest, AblegenMarksACompletedFoundationWithTheTickDisc)
{
    Lay(kOrigin, {{2, 2}});
    Showing(1, 3);
    ASSERT_TRUE(Pick(kOrigin, 0));
    TImage* two = Column(kOrigin)[0];
    two->SetBounds(Klinks(1), 80, two->Width(), two->Height());

    ASSERT_EQ(f().ablegen(two), 2);

    TBitmap disc = f().stern->Picture();
    // An empty disc would make the picture comparison below meaningless.
    ASSERT_GT(disc.Width(), 0);
    // The disc is centred on the card: half of the leftover width and height goes before it.
    const int x = Klinks(1) + (W() - disc.Width()) / 2;
    const int y = TForm1::oben + (H() - disc.Height()) / 2;
    EXPECT_TRUE(DrawnAt(disc, x, y));
    // Around the disc the two stays visible.
    const TBitmap card = Picture(2, 2);
    EXPECT_EQ(f().Image1->Picture().Pixel(Klinks(1) + W() / 2, TForm1::oben + 1), card.Pixel(W() / 2, 1));
}
