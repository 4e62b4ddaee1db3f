// Dragging cards with the mouse: pressing, carrying within the table, and what a release
// answers with (sounds, pointer, stop sign, counter, the slide back).
#include <algorithm>
#include <set>

#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "tests/moves/movesfixture.h"

namespace {

// The screen cursor expected with a refusal, whether of the press or of the drop.
constexpr TCursor kRedPointer = 97;
// The screen cursor expected while a card dropped on no target slides back.
constexpr TCursor kYellowPointer = 99;

::testing::AssertionResult SamePixels(const TBitmap& a, const TBitmap& b)
{
    // Sizes are compared first, because the loops below take their bounds from a and read b at the
    // same places.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure() << "the frames differ in size";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

} // namespace

// The second card of four is pressed, and the values 9, 8, 7 below the king form the run. The
// press must record where it started (reihe, merk), bring the run to the top and hide the pointer.
TEST_F(TMovesTest, PressLiftsTheRunAboveEveryCardAndHidesThePointer)
{
    Lay(3, {{4, 13}, {2, 9}, {4, 8}, {2, 7}});
    Lay(4, {{1, 5}});
    TImage* pressed = Column(3)[1];
    backend().ClearSounds();

    Press(pressed);

    EXPECT_TRUE(f().isdown);
    EXPECT_TRUE(f().ok);
    // Column and index, both as the column array counts them: column 3, second card.
    EXPECT_EQ(f().reihe, (GRSS{3, 1}));
    // The place of the pressed card before the drag. The second card lies one step of 24 below
    // grenze.
    EXPECT_EQ(f().merk, (TPoint{Klinks(3), f().grenze + 24}));
    // Counts the cards that follow the pressed one, so a run of three gives 2.
    EXPECT_EQ(f().mehrere, 2);
    ASSERT_EQ(backend().Sounds().size(), 1u);
    EXPECT_EQ(backend().Sounds()[0].Name, "karte");
    EXPECT_EQ(backend().Sounds()[0].Mode, TSoundMode::Async);
    EXPECT_FALSE(backend().PointerVisible());
    EXPECT_FALSE(f().sc);
    const auto& z = f().Controls();
    const auto at = std::find(z.begin(), z.end(), pressed);
    ASSERT_NE(at, z.end());
    // Later entries in the control list lie above earlier ones. The run must therefore stand there
    // without a gap and in column order, or a lower card would cover the one after it.
    EXPECT_EQ(std::vector<TControl*>(at, at + 3), std::vector<TControl*>(Column(3).begin() + 1, Column(3).end()))
        << "the run lies on top, in order";
    // Other controls may follow the run in the list; a visible image there would cover the carried
    // cards.
    EXPECT_TRUE(
        std::none_of(at + 3, z.end(), [](TControl* c) { return dynamic_cast<TImage*>(c) != nullptr && c->Visible(); }));
}

// The cards of the run keep the distance of their column while carried: at a step of 21 they lie
// 0, 21 and 42 below the pressed card.
TEST_F(TMovesTest, TheLiftedRunFollowsThePointerAtItsColumnsStep)
{
    Lay(3, {{4, 13}, {2, 9}, {4, 8}, {2, 7}});
    // Differs from the 24 that four cards get in the test above, so a drag that used a fixed step
    // would fail.
    f().kabst[3][0] = 21;
    f().zusammen(5, false); // an empty column: touches nothing of column 3
    Press(Column(3)[1]);
    // Read after the press, which is what fills merk.
    const TPoint start = f().merk;

    MoveBy(37, 45);

    for (int k = 0; k < 3; ++k) {
        const TImage* card = Column(3)[static_cast<std::size_t>(1 + k)];
        EXPECT_EQ(card->Left(), start.X + 37);
        EXPECT_EQ(card->Top(), start.Y + 45 + k * 21);
    }
    EXPECT_EQ(Column(3)[0]->Top(), f().grenze) << "the card above stays";
}

struct TClampCase {
    const char* what;
    // The way the pointer is moved from its grip, not the way the card ends up going.
    int dx, dy;
    int left, top; // where the card ends, in window pixels
};

// The card starts at (30 + 3 * 64, 195) = (222, 195); card set 0 is 54 wide, the window
// 562 wide and unten 626.
const TClampCase kClampCases[] = {
    {"free", -100, 50, 122, 245},
    {"just inside the left edge", -215, 0, 7, 195},
    {"at the left edge", -216, 0, 6, 195},
    {"against the left edge", -400, 0, 6, 195},
    {"at the right edge", 280, 0, 502, 195},
    {"against the right edge", 400, 0, 502, 195},
    {"at the top", 0, -138, 222, 57},
    {"against the top", 0, -300, 222, 57},
    {"at the bottom", 0, 431, 222, 626},
    {"against the bottom", 0, 600, 222, 626},
    {"into the bottom right corner", 900, 900, 502, 626},
};

// The cases bound Left to 6 through 502, which is 562 - 54 - 6, and Top to 57 through 626. Each
// edge is tried both exactly reached and overshot: -216 gives 222 - 216 = 6, and -400 gives 6 as
// well.
TEST_F(TMovesTest, ADraggedCardStaysInsideTheTableAndThePointerStaysOnItsGrip)
{
    for (const TClampCase& c : kClampCases) {
        SCOPED_TRACE(c.what);
        // Lays the table anew, so each case starts from the card at (222, 195) and not from where
        // the last one left it.
        SetUpGame(0);
        Lay(3, {{1, 9}});
        TImage* card = Column(3)[0];
        Press(card);

        MoveBy(c.dx, c.dy);

        EXPECT_EQ(card->Left(), c.left);
        EXPECT_EQ(card->Top(), c.top);
        // The pointer is pulled back to the grip, 10 pixels inside the card. A move by -400 would
        // leave it at 232 - 400 = -168 in the window, but it must stand at 16.
        EXPECT_EQ(backend().CursorPos(), f().ClientToScreen({c.left + 10, c.top + 10}));
        // Ends the drag, so that the next case does not begin with the button held.
        Release();
    }
}

struct TIgnoredPressCase {
    const char* what;
    TMouseButton button;
    // The state of XButton1, which also decides whether a left press on a card is taken.
    bool buttonEnabled;
};

const TIgnoredPressCase kIgnoredPressCases[] = {
    {"right button", TMouseButton::mbRight, true},
    {"middle button", TMouseButton::mbMiddle, true},
    {"left button while the push button is disabled", TMouseButton::mbLeft, false},
};

// The tip goes away even for a press that is otherwise ignored, and the moves that follow must not
// carry the card.
TEST_F(TMovesTest, APressThatLiftsNothingOnlyHidesTheTip)
{
    for (const TIgnoredPressCase& c : kIgnoredPressCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(0);
        Lay(3, {{1, 9}});
        TImage* card = Column(3)[0];
        f().XButton1->SetEnabled(c.buttonEnabled);
        // The tip has to be showing beforehand, or finding it hidden would prove nothing.
        f().Label6->Show();
        backend().ClearSounds();

        Press(card, c.button);
        MoveBy(50, 50);

        EXPECT_FALSE(f().Label6->Visible());
        EXPECT_FALSE(f().isdown);
        EXPECT_TRUE(backend().Sounds().empty());
        EXPECT_TRUE(backend().PointerVisible());
        EXPECT_EQ(card->Left(), Klinks(3));
        EXPECT_EQ(card->Top(), f().grenze);
        // Lets go of the same button that was pressed, so none stays down for the next case.
        Release(c.button);
    }
}

// With akt set, the handlers must leave before their first effect: unlike in the test above, even
// the tip stays.
TEST_F(TMovesTest, MouseEventsWhileAktChangeNothing)
{
    Lay(3, {{1, 9}});
    TImage* card = Column(3)[0];
    f().Label6->Show();
    f().stopp->Show();
    // A pointer other than the default, so that a release that reset it would be noticed.
    Screen->SetCursor(kRedPointer);
    f().akt = true;
    backend().ClearSounds();

    Press(card);
    MoveBy(50, 50);
    Release();

    EXPECT_TRUE(f().Label6->Visible());
    EXPECT_TRUE(f().stopp->Visible());
    EXPECT_EQ(Screen->Cursor(), kRedPointer);
    EXPECT_FALSE(f().isdown);
    EXPECT_TRUE(backend().Sounds().empty());
    EXPECT_EQ(card->Left(), Klinks(3));
}

// Two nines do not form a run, so pressing the upper one is refused. The press still counts as
// held (isdown without ok), and the release uses that to clear the stop sign and the pointer.
TEST_F(TMovesTest, ARefusedPressShowsTheStopSignAndTheRedPointerUntilTheRelease)
{
    Lay(3, {{1, 9}, {2, 9}});
    TImage* card = Column(3)[0];
    backend().ClearSounds();

    Press(card);

    EXPECT_TRUE(f().isdown);
    EXPECT_FALSE(f().ok);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"fail"});
    EXPECT_TRUE(f().stopp->Visible());
    EXPECT_EQ(Screen->Cursor(), kRedPointer);
    // The Screen object holds a number, the backend the cursor actually set; both must agree.
    EXPECT_EQ(backend().CurrentCursor(), Screen->Cursors(kRedPointer));
    EXPECT_TRUE(backend().PointerVisible());

    MoveBy(60, 30);
    EXPECT_EQ(card->Left(), Klinks(3));
    EXPECT_EQ(Screen->Cursor(), kRedPointer);

    Release();
    EXPECT_FALSE(f().isdown);
    EXPECT_FALSE(f().stopp->Visible());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Still the one sound of the press: letting go of a refused card adds none.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"fail"});
    EXPECT_EQ(card->Left(), Klinks(3));
    EXPECT_EQ(card->Top(), f().grenze);
}

// One drop and all it must leave behind. The lifted card is always the second of column 1, below
// the king.
struct TDropCase {
    const char* what;
    std::vector<TCardSpec> lifted; // from column 1, below a king of suit 4
    std::vector<TCardSpec> target; // column 2
    // A falling foundation takes the value one below what it shows: 8 takes the seven, 5 refuses
    // it, and 3 takes the two and is complete.
    int foundation0;               // the value foundation 0 (suit 1, falling) shows
    // From (94, 219) to the target: 94 + 64 = 158 is column 2, and (94 - 64, 219 - 139) = (30, 80)
    // is the foundation. Going up by 89 ends at 130, between the rows.
    int dx, dy;
    // Includes the karte of the press, which the test puts in front itself.
    std::vector<std::string> sounds;
    std::set<TCursor> duringSlide; // screen cursors while a refused drop slides back
    // -1 stands for the foundation, where the card is hidden and belongs to no column.
    int endsIn;                    // the column that holds the card afterwards
};

// The pressed card lies at (94, 219); column 2 at Left 158, foundation 0 at (30, 80).
const TDropCase kDropCases[] = {
    {"taken by another column", {{1, 7}}, {{3, 8}}, 14, 64, 0, {"karte", "ok"}, {}, 2},
    {"put back on its own column", {{1, 7}}, {{3, 8}}, 14, 20, 10, {"karte", "no"}, {}, 1},
    {"laid on a foundation", {{1, 7}}, {}, 8, -64, -139, {"karte", "ok"}, {}, -1},
    {"completing a foundation", {{1, 2}}, {}, 3, -64, -139, {"karte", "ok", "blub"}, {}, -1},
    {"refused by a column's rule", {{1, 7}}, {{2, 9}}, 14, 64, 0, {"karte", "fail"}, {kRedPointer}, 1},
    {"refused by a foundation's rule", {{1, 7}}, {}, 5, -64, -139, {"karte", "fail", "fail"}, {kRedPointer}, 1},
    {"dropped between the rows", {{1, 7}}, {}, 14, 0, -89, {"karte", "no"}, {kYellowPointer}, 1},
};

// Whatever the outcome, the release must end with the default cursor, the pointer visible, the
// stop sign gone and akt cleared.
TEST_F(TMovesTest, EveryOutcomeOfADropHasItsSoundsAndPointers)
{
    for (const TDropCase& c : kDropCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(0);
        Lay(1, {{4, 13}});
        Lay(1, c.lifted);
        Lay(2, c.target);
        Showing(0, c.foundation0);
        TImage* card = Column(1)[1];
        Press(card);
        // Carried in two moves: at the second the display keeps a copy of the table for the run.
        MoveBy(c.dx / 2, c.dy / 2);
        // Moves the remainder and not a second half, because the division drops the odd pixel:
        // -139 is split into -69 and -70.
        MoveBy(c.dx - c.dx / 2, c.dy - c.dy / 2);
        // The copy must exist before the release, or finding it gone afterwards would say nothing.
        ASSERT_TRUE(backend().KeptUsable(f().WindowId()));
        backend().ClearSounds();
        std::set<TCursor> duringSlide;

        // A card laid on a foundation is hidden before the window gets to work.
        WhileRunning([&] { Release(); },
                     [&] {
                         // Samples the cursor while the release is still at work and the card is
                         // in sight, which is the slide back. The set stays empty for a drop that
                         // needs no slide.
                         if (f().akt && card->Visible())
                             duringSlide.insert(Screen->Cursor());
                     });

        // The sounds were cleared after the press, so its karte is put back by hand to match the
        // table.
        std::vector<std::string> sounds{"karte"};
        for (const std::string& name : SoundNames())
            sounds.push_back(name);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(duringSlide, c.duringSlide);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_TRUE(backend().PointerVisible());
        EXPECT_TRUE(f().sc);
        EXPECT_FALSE(f().stopp->Visible());
        EXPECT_FALSE(f().akt);
        EXPECT_FALSE(backend().KeptUsable(f().WindowId())) << "the run's copy of the table outlives its release";
        if (c.endsIn < 0) {
            EXPECT_FALSE(card->Visible());
            EXPECT_EQ(f().gelegt, 1);
            EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 1 / 96");
        } else {
            EXPECT_EQ(Column(c.endsIn).back(), card);
            EXPECT_EQ(card->Left(), Klinks(c.endsIn));
            EXPECT_EQ(f().gelegt, 0);
        }
        // merk still holds the place from before the drag, and a card that stays in its column
        // must return to exactly that height.
        if (c.endsIn == 1) {
            EXPECT_EQ(card->Top(), f().merk.Y);
        }
    }
}

// The whole run has to glide back together and end at its old places, with the column unchanged.
TEST_F(TMovesTest, ARefusedDropSlidesBackToItsPlaceWithItsRun)
{
    Lay(1, {{4, 13}, {2, 9}, {4, 8}, {2, 7}});
    // A copy, since the drop might change the column itself; the pointers in it also follow the
    // cards during the slide.
    const RH07 before = Column(1);
    Press(before[1]);
    MoveBy(150, -60);
    int steps = 0;
    TPoint last = {before[1]->Left(), before[1]->Top()};

    WhileRunning([&] { Release(); },
                 [&] {
                     const TPoint now{before[1]->Left(), before[1]->Top()};
                     // Counts changes of place and not calls of the probe, which may come more
                     // than once between two steps.
                     if (now != last)
                         ++steps;
                     last = now;
                 });

    EXPECT_EQ(Column(1), before);
    for (std::size_t j = 1; j < before.size(); ++j) {
        EXPECT_EQ(before[j]->Left(), Klinks(1));
        EXPECT_EQ(before[j]->Top(), f().grenze + static_cast<int>(j) * Step(1));
    }
    // 150 pixels at a fifteenth a step: 15 steps of 10 (the vertical 60 needs 15 of 4).
    EXPECT_EQ(steps, 15);
}

struct TCarryCase {
    const char* what;
    int set;
    // Values are 14 - i, so 4 gives 14, 13, 12, 11 and 13 reaches down to 2. More than 13 would go
    // below the two.
    int run; // cards of one suit, falling from the ace, ending column 2
    std::vector<TPoint> moves;
};

// The window edges of every card set, the other columns' cards and the run's own column
// lie under the carried run somewhere on these paths.
const TCarryCase kCarryCases[] = {
    {"a run over the other columns and back over its own", 0, 4, {{30, 10}, {40, -5}, {60, 20}, {-130, 0}}},
    {"a long run against the window's edges", 0, 13, {{-300, 0}, {900, 0}, {0, -400}, {0, 900}, {-900, 0}}},
    {"a single card of the middle set", 1, 1, {{15, 15}, {70, -30}, {-500, 0}}},
    {"a run of the largest set", 2, 7, {{5, 40}, {200, -60}, {900, 900}}},
};

// While a run is carried, every frame must show what composing the table from scratch shows.
TEST_F(TMovesTest, ACarriedRunShowsAsTheCardsThemselvesWould)
{
    // The return type is deduced without a reference, so the bitmap comes back by value and
    // carried can be compared with a later frame.
    auto frame = [this] { return backend().Window(f().WindowId())->Frame; };
    for (const TCarryCase& c : kCarryCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(c.set);
        Lay(1, {{3, 6}, {4, 11}, {2, 3}});
        // A nine of another suit lies above the run, so the run begins at index 1, the card
        // pressed below.
        std::vector<TCardSpec> run{{2, 9}};
        for (int i = 0; i < c.run; ++i)
            run.push_back({1, 14 - i});
        Lay(2, run);
        Lay(3, {{4, 5}, {3, 12}});
        Pump();
        Press(Column(2)[1]);
        for (const TPoint move : c.moves) {
            MoveBy(move.X, move.Y);
            // Taken before the group is dropped, because the repaint that follows replaces the
            // window's frame.
            const TBitmap carried = frame();
            // The same table composed afresh, the run carried as single cards.
            f().DropGroup();
            f().Invalidate();
            Pump();
            ASSERT_TRUE(SamePixels(carried, frame()));
            // Lifts the same cards again, so that the next move goes on with a carried group and
            // not with single cards.
            f().LiftGroup({Column(2).begin() + 1, Column(2).end()});
        }
        Release();
        LetTimePass(3000); // the slide back
        // The slide back repaints parts of the window too, so its last frame is checked against a
        // full repaint in the same way.
        const TBitmap after = frame();
        f().Invalidate();
        Pump();
        EXPECT_TRUE(SamePixels(after, frame()));
    }
}

// The second press arrives during the slide back and is lost, not kept for later: it lifts
// nothing, and reihe still names the dropped card.
TEST_F(TMovesTest, APressRightAfterARefusedDropWaitsUntilTheCardIsBack)
{
    Lay(1, {{4, 13}, {2, 9}});
    Lay(3, {{1, 5}});
    TImage* dropped = Column(1)[1];
    TImage* other = Column(3)[0];
    Press(dropped);
    MoveBy(150, -60);
    backend().ClearSounds();

    // Release, move and press are queued without handling events in between. The fixture's own
    // Release and Press would let the slide finish first.
    backend().ReleaseMouse();
    const TPoint p = OnCard(other);
    backend().MoveMouse(p.X, p.Y);
    backend().PressMouse();
    Pump();

    EXPECT_EQ(f().reihe, (GRSS{1, 1}));
    EXPECT_FALSE(f().isdown);
    EXPECT_EQ(dropped->Left(), Klinks(1));
    EXPECT_EQ(dropped->Top(), f().grenze + Step(1));
    EXPECT_EQ(other->Left(), Klinks(3));
    EXPECT_EQ(other->Top(), f().grenze);
    // The no belongs to the drop; a press that got through would have added karte.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"no"});
    // The button of the lost press is still down and has to be let go.
    Release();
}

// Foundation 3 shows 10 and takes 9, 8 and 7 in turn, with one sound and one count for each card.
// Between them the window handles events, and akt must keep presses out meanwhile.
TEST_F(TMovesTest, ARunLaidOnAFoundationCountsEveryCardAndKeepsTheHandlersQuiet)
{
    Lay(1, {{2, 13}, {4, 9}, {4, 8}, {4, 7}});
    Lay(5, {{1, 6}});
    f().doch = true;
    Showing(3, 10);
    Press(Column(1)[1]);
    // Foundation 3 lies above column 3, so the way across is the distance between the columns, and
    // the way up runs from the card's own top to oben.
    MoveBy(Klinks(3) - Klinks(1), TForm1::oben - f().merk.Y);
    backend().ClearSounds();
    int pressesBetweenCards = 0;

    // The window works between the cards; a press meanwhile must find the handler shut.
    WhileRunning([&] { Release(); },
                 [&] {
                     // Limits the presses to the time when the release is at work and column 1
                     // still has all four cards.
                     if (!f().akt || Column(1).size() < 4)
                         return;
                     ++pressesBetweenCards;
                     // Calls the handler directly, so the press reaches it at this very moment and
                     // not when the queue is next emptied.
                     f().myMouseDown(Column(5)[0], TMouseButton::mbLeft, ssLeft, 1, 1);
                 });

    // Without at least one such press the checks below would pass without having tested anything.
    EXPECT_GT(pressesBetweenCards, 0);
    // A press on the card of column 5 would have set reihe to column 5, index 0.
    EXPECT_EQ(f().reihe, (GRSS{1, 1})) << "no press got through";
    EXPECT_FALSE(f().isdown);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(f().gelegt, 3);
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 3 / 96");
    EXPECT_EQ(Top(3), 7);
    EXPECT_EQ(Column(1).size(), 1u);
}

// With 95 cards laid, the two on a foundation showing 3 completes both that foundation and the
// game, so both sounds follow the ok.
TEST_F(TMovesTest, TheNinetySixthCardEndsTheGame)
{
    Lay(1, {{2, 2}});
    Showing(1, 3);
    f().gelegt = 95;
    // Set to a value of its own, so that the change to 1 at the end of the game can be seen.
    Form2->wx = wxProgram;
    Press(Column(1)[0]);
    MoveBy(0, TForm1::oben - f().merk.Y); // foundation 1 lies straight above column 1
    backend().ClearSounds();

    Release();

    EXPECT_EQ(f().gelegt, 96);
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 96 / 96");
    // Stops the test if the count is wrong, since the next lines index the second and third sound.
    ASSERT_EQ(SoundNames(), (std::vector<std::string>{"ok", "blub", "ende"}));
    // Played to its end before the call returns, so the ende that follows does not cut it off.
    EXPECT_EQ(backend().Sounds()[1].Mode, TSoundMode::Sync);
    EXPECT_EQ(backend().Sounds()[2].Mode, TSoundMode::Async);
    EXPECT_EQ(Form2->wx, 1);
    EXPECT_TRUE(Form3->Visible());
}

// The pointer's place of a press may lie off the dragged card (it came before the pointer was
// pinned back onto the card): the press and its release still reach the card.
TEST_F(TMovesTest, AnotherButtonPressedOffTheDraggedCardEndsItsDrag)
{
    Lay(1, {{4, 13}, {1, 7}});
    Lay(2, {{3, 8}});
    TImage* card = Column(1)[1];
    Press(card);
    MoveBy(64, 0);
    TImage* other = Column(2)[0];
    const TPoint otherPlace{other->Left(), other->Top()};

    // Left of the table's edge, where the card stops at Left 6.
    const TPoint edge = f().ClientToScreen({2, card->Top() + 10});
    // Move and press are queued together. Handling the move first would put the pointer back on
    // the card, and the press would no longer lie off it.
    backend().MoveMouse(edge.X, edge.Y);
    backend().PressMouse(TMouseButton::mbRight);
    Pump();
    Release(TMouseButton::mbRight);

    EXPECT_FALSE(f().isdown) << "the drag did not get the release";
    EXPECT_TRUE(backend().PointerVisible());
    // The neighbouring card must be untouched: neither moved by the stray press nor joined by the
    // dragged card.
    EXPECT_EQ((TPoint{other->Left(), other->Top()}), otherPlace);
    EXPECT_EQ(Column(2), (RH07{other}));
}

// The drag ends with the first button let go, whichever it is, and the card is dropped where it
// then lies: the seven on the eight of column 2.
TEST_F(TMovesTest, ReleasingAnotherButtonEndsTheDrag)
{
    Lay(1, {{4, 13}, {1, 7}});
    Lay(2, {{3, 8}});
    TImage* card = Column(1)[1];
    Press(card);
    MoveBy(64, 0);
    backend().ClearSounds();

    backend().PressMouse(TMouseButton::mbRight);
    Pump();
    Release(TMouseButton::mbRight);

    EXPECT_EQ(Column(2).back(), card);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"ok"});
    EXPECT_TRUE(backend().PointerVisible());

    // The left button comes up after the drag is over, so this release must neither play a sound
    // nor move the card again.
    Release();
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"ok"});
    EXPECT_EQ(Column(2).back(), card);
}
