// Laying the pressed card, and with it the lifted run, at the end of a column.
#include "tests/moves/movesfixture.h"

namespace {

// Lifts a card or run from column 1, moves the pressed image to a drop place and calls anlegen,
// which says whether a column took it and reports that column through kln. The tests cover the
// drop area, the colour and value rules, moving a run in order and putting cards back on their own
// column. Pick has to come before SetBounds, as the distance from the press decides whether a
// refusal shows the stop sign.
constexpr int kOrigin = 1;
constexpr int kTarget = 2;

struct TColumnCase {
    const char* what;
    int set;
    std::vector<TCardSpec> target;
    int dx;          // the card's Left minus the target column's
    // An empty column accepts from -30 down to 48 in set 0 or 60 in set 1. Otherwise the end
    // card's bottom edge is the limit: with two cards that is 24 + 72 = 96, and 97 is too low.
    int belowGrenze; // the card's Top minus grenze
    bool taken;
    bool stopSign;
};

// The pressed card is the 7 of suit 1 from column 1, alone.
const TColumnCase kColumnCases[] = {
    {"empty column of set 0, at grenze + 48", 0, {}, 0, 48, true, false},
    {"empty column of set 0, below grenze + 48", 0, {}, 0, 49, false, false},
    {"empty column of set 1, at grenze + 60", 1, {}, 0, 60, true, false},
    {"empty column of set 1, below grenze + 60", 1, {}, 0, 61, false, false},
    {"empty column, at grenze - 30", 0, {}, 0, -30, true, false},
    {"empty column, above grenze - 30", 0, {}, 0, -31, false, false},
    {"right end of the tolerance", 0, {}, 30, 0, true, false},
    {"left end of the tolerance", 0, {}, -30, 0, true, false},
    {"beside every column", 0, {}, 31, 0, false, false},
    {"on the end card's bottom edge", 0, {{3, 9}, {1, 8}}, 0, 24 + 72, true, false},
    {"below the column", 0, {{3, 9}, {1, 8}}, 0, 24 + 72 + 1, false, false},
    {"colour rule broken, 64 pixels from the press", 0, {{2, 8}}, 0, 24, false, true},
    {"value rule broken, 41 pixels from the press", 0, {{3, 9}}, -23, 24, false, true},
    {"value rule broken, 40 pixels from the press", 0, {{3, 9}}, -24, 24, false, false},
    {"value rule broken on an ace", 0, {{1, 2}, {3, 14}}, 0, 48, false, true},
};

} // namespace

TEST_F(TMovesTest, AnlegenTakesACardOnlyWithinTheColumnsBoundsAndRules)
{
    for (const TColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(c.set);
        Lay(kOrigin, {{4, 13}, {1, 7}});
        Lay(kTarget, c.target);
        ASSERT_TRUE(Pick(kOrigin, 1));
        TImage* card = Column(kOrigin)[1];
        card->SetBounds(Klinks(kTarget) + c.dx, f().grenze + c.belowGrenze, card->Width(), card->Height());
        backend().ClearSounds();
        // No column has the number -1, so the check for kTarget proves that anlegen wrote it.
        int kln = -1;

        EXPECT_EQ(f().anlegen(card, kln), c.taken);

        // A drop outside the bounds shows no sign. A broken rule shows it from 41 pixels off the
        // press: with columns 64 apart, dx -23 leaves 41 and the sign appears, dx -24 leaves 40
        // and it does not.
        EXPECT_EQ(f().stopp->Visible(), c.stopSign);
        EXPECT_TRUE(backend().Sounds().empty());
        if (c.taken) {
            EXPECT_EQ(kln, kTarget);
            EXPECT_EQ(Column(kTarget).back(), card);
            EXPECT_EQ(card->Left(), Klinks(kTarget));
            // The card snaps to the next free place. With two cards in the column and a step of 24
            // that is grenze + 48.
            EXPECT_EQ(card->Top(), f().grenze + static_cast<int>(c.target.size()) * Step(kTarget));
            EXPECT_EQ(Column(kOrigin).size(), 1u);
        } else {
            EXPECT_EQ(Column(kTarget).size(), c.target.size());
            EXPECT_EQ(Column(kOrigin).size(), 2u);
        }
    }
}

TEST_F(TMovesTest, AnlegenTakesATwoOnAnAceOfItsColour)
{
    Lay(kOrigin, {{4, 13}, {1, 2}});
    // The ace has the value 14, so the two is not its neighbour by number and is still accepted.
    Lay(kTarget, {{3, 14}});
    ASSERT_TRUE(Pick(kOrigin, 1));
    TImage* two = Column(kOrigin)[1];
    two->SetBounds(Klinks(kTarget), f().grenze + 20, two->Width(), two->Height());
    int kln = -1;

    EXPECT_TRUE(f().anlegen(two, kln));
    EXPECT_EQ(kln, kTarget);
}

TEST_F(TMovesTest, AnlegenMovesTheRunInOrderAtTheTargetsStep)
{
    Lay(kOrigin, {{4, 13}, {2, 9}, {4, 8}, {2, 7}});
    Lay(kTarget, {{1, 5}, {4, 10}});
    // A copy of the order before the move, since anlegen changes the column itself.
    const RH07 before = Column(kOrigin);
    // Differs from the normal step, so the test can tell that the run takes on the spacing of its
    // new column.
    f().kabst[kTarget][0] = 20; // a squeezed column
    ASSERT_TRUE(Pick(kOrigin, 1));
    before[1]->SetBounds(Klinks(kTarget) + 12, f().grenze + 50, before[1]->Width(), before[1]->Height());
    int kln = -1;

    ASSERT_TRUE(f().anlegen(before[1], kln));

    EXPECT_EQ(kln, kTarget);
    ASSERT_EQ(Column(kTarget).size(), 5u);
    ASSERT_EQ(Column(kOrigin).size(), 1u);
    EXPECT_EQ(Column(kOrigin)[0], before[0]);
    for (int k = 0; k < 3; ++k) {
        TImage* card = Column(kTarget)[static_cast<std::size_t>(2 + k)];
        EXPECT_EQ(card, before[static_cast<std::size_t>(1 + k)]);
        EXPECT_EQ(card->Left(), Klinks(kTarget));
        // The three cards follow the two already there, at grenze + 40, + 60 and + 80.
        EXPECT_EQ(card->Top(), f().grenze + (2 + k) * 20);
    }
}

struct TOwnColumnCase {
    const char* what;
    std::vector<TCardSpec> lifted; // below a king of suit 4
    int dx;
    bool taken;
};

// A lifted run goes back only if its first and last card match: two equal sevens are taken, nine
// to seven is not.
const TOwnColumnCase kOwnColumnCases[] = {
    {"single card, carried 30 to the right", {{1, 7}}, 30, true},
    {"single card, carried 30 to the left", {{1, 7}}, -30, true},
    {"run whose ends agree", {{3, 7}, {3, 7}}, 12, true},
    {"run whose ends disagree", {{3, 9}, {3, 8}, {3, 7}}, 30, false},
};

TEST_F(TMovesTest, AnlegenOnTheOwnColumnPutsTheCardsBackAtTheirPlace)
{
    for (const TOwnColumnCase& c : kOwnColumnCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(0);
        Lay(kOrigin, {{4, 13}});
        Lay(kOrigin, c.lifted);
        const RH07 before = Column(kOrigin);
        ASSERT_TRUE(Pick(kOrigin, 1));
        TImage* card = before[1];
        card->SetBounds(Klinks(kOrigin) + c.dx, f().merk.Y + 17, card->Width(), card->Height());
        f().gruppe(card, kOrigin);
        int kln = -1;

        EXPECT_EQ(f().anlegen(card, kln), c.taken);

        // Unlike a broken rule on another column, a refusal here stays without the stop sign.
        EXPECT_FALSE(f().stopp->Visible());
        EXPECT_EQ(Column(kOrigin), before);
        // On a refusal only the order of the column is checked, not where the images lie.
        if (c.taken) {
            EXPECT_EQ(kln, kOrigin);
            // Starts at 1 because the king was never lifted. Each card returns to its index times
            // the step.
            for (std::size_t j = 1; j < before.size(); ++j) {
                EXPECT_EQ(before[j]->Left(), Klinks(kOrigin));
                EXPECT_EQ(before[j]->Top(), f().grenze + static_cast<int>(j) * Step(kOrigin));
            }
        }
    }
}
