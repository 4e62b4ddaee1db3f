// The quit question asked by "Beenden" and by the close request, answered each way.
#include "tests/flow/flowfixture.h"

namespace {

// Opens the quit question (Form2) over a game and checks the table, the buttons and the sounds
// once it is answered. The answer is registered with When() before the push button, the Escape key
// or the close request brings the question up, because the checks right after that step already
// expect it to be gone. What the dialog itself shows is checked inside the callback, while it is
// still on screen. The game state is read from f(): lauf is 2 in a running game and 1 on the
// set-up table, and wieviel is 24 after the first deal.
class QuitTest : public TFlowTest {
protected:
    // Where every card of the columns lies.
    struct TCardPlace {
        TImage* card;
        int left, top;
        // Compares the pointer and both coordinates, so EXPECT_EQ can compare two whole tables:
        // another card on the same spot or a shift of one pixel makes them unequal.
        bool operator==(const TCardPlace&) const = default;
    };
    // Keeps the order of the columns and of the cards within them, so a card that changed column
    // shows up as a difference. Positions are copied; the card pointers still belong to the form.
    std::vector<std::vector<TCardPlace>> Table()
    {
        std::vector<std::vector<TCardPlace>> columns;
        for (const RH07& column : f().kolonne) {
            // Added before the cards are looked at, so an empty column keeps its place in the
            // result and columns.back() is valid in the inner loop.
            columns.emplace_back();
            for (TImage* card : column)
                columns.back().push_back({card, card->Left(), card->Top()});
        }
        return columns;
    }
};

enum class TAnswer { Nein, Escape, Ja, Enter };

// What one answer to the game question must leave behind. With nein true the game goes on
// untouched, with false the set-up table comes back.
struct TAnswerCase {
    const char* name;
    TAnswer answer;
    bool nein;
    std::vector<std::string> sounds; // played from the answer to the end of the handler
    // Compared only when sounds is not empty, so the value in the Escape row plays no part.
    TSoundMode tasteMode;
    // The question disables Higk while it is open. After Escape it is expected to be still
    // disabled, after the other three answers enabled.
    bool higkEnabled;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct, so it must stay in the same namespace as the type.
void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.name; }

// Takes the backend as a parameter because it stands outside the fixtures. Clicks need screen
// coordinates, so the middle of the button is converted when the answer is given, with the dialog
// already at its place: for a button of 75 x 25 that is the point (37, 12) within it.
void AnswerQuestion(THeadlessBackend& backend, TAnswer answer)
{
    auto click = [&](const TControl& button) {
        const TPoint p = button.ClientToScreen({button.Width() / 2, button.Height() / 2});
        backend.Click(p.X, p.Y);
    };
    switch (answer) {
    case TAnswer::Nein: click(*Form2->XButton2); break;
    case TAnswer::Ja: click(*Form2->XButton1); break;
    case TAnswer::Escape: backend.TypeKey(VK_ESCAPE); break;
    case TAnswer::Enter: backend.TypeKey(VK_RETURN); break;
    }
}

class QuitAnswerTest : public QuitTest, public ::testing::WithParamInterface<TAnswerCase> {
protected:
    void Answer(TAnswer answer) { AnswerQuestion(backend(), answer); }
};

TEST_P(QuitAnswerTest, BeendenAnsweredLeavesTheGameOrReturnsToTheSetUpTable)
{
    const TAnswerCase& c = GetParam();
    ToRunningGame();
    const auto before = Table();
    std::size_t mark = 0;
    When(QuestionUp, [&] {
        // Taken just before the answer, so sounds played by the push or by the opening of the
        // question are not counted.
        mark = SoundMark();
        Answer(c.answer);
    });
    PushButton();

    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form2->nein, c.nein);
    EXPECT_EQ(SoundsFrom(mark), c.sounds);
    // Without a sound after the mark there may be no entry at that index to read.
    if (!c.sounds.empty()) {
        EXPECT_EQ(backend().Sounds()[mark].Mode, c.tasteMode);
    }
    EXPECT_EQ(f().Higk->Enabled(), c.higkEnabled);
    EXPECT_TRUE(f().XButton1->Enabled());

    // A declined question ends the test here; everything below the return describes the set-up
    // table and holds for JA and Enter only.
    if (c.nein) {
        EXPECT_EQ(f().lauf, 2);
        EXPECT_EQ(f().wieviel, 24);
        EXPECT_EQ(Table(), before);
        EXPECT_EQ(f().XButton1->Caption(), "Beenden");
        EXPECT_EQ(f().zusatz->Cursor, kYellowPointer);
        EXPECT_EQ(f().block->Cursor, kYellowPointer);
        return;
    }
    EXPECT_EQ(f().lauf, 1);
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_EQ(CardsInColumns(), 0);
    EXPECT_EQ(VisibleCards(), 0);
    EXPECT_EQ(f().XButton1->Caption(), "Start");
    EXPECT_EQ(f().XButton1->Shading(), f().tx);
    EXPECT_EQ(f().Panel1->Caption(), "");
    EXPECT_TRUE(f().Image3->Visible());
    EXPECT_FALSE(f().Label4->Visible());
    for (TControl* c2 : std::initializer_list<TControl*>{f().pfeil, f().klick, f().Label6})
        EXPECT_FALSE(c2->Visible());
    EXPECT_EQ(f().zusatz->Cursor, kTablePointer);
    EXPECT_EQ(f().block->Cursor, kTablePointer);
    // The eight cards the foundations start with count as turned up, so the caption shows wieviel
    // + 8: 0 + 8 = 8 here, 24 + 8 = 32 after a first deal.
    EXPECT_EQ(f().Label3->Caption(), "Aufgedeckt: 8 / 104");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitAnswerTest,
    ::testing::Values(TAnswerCase{"Nein", TAnswer::Nein, true, {"taste"}, TSoundMode::Async, true},
                      TAnswerCase{"Escape", TAnswer::Escape, true, {}, TSoundMode::Async, false},
                      TAnswerCase{"Ja", TAnswer::Ja, false, {"taste"}, TSoundMode::Sync, true},
                      TAnswerCase{"Enter", TAnswer::Enter, false, {"taste"}, TSoundMode::Sync, true}),
    [](const ::testing::TestParamInfo<TAnswerCase>& info) { return std::string(info.param.name); });

// higf is both the number of clicks on farbe and the value the form must then report.
struct TKeptColourCase {
    int higf;
    TAnswer answer;
};

// Knows two answers only: whatever is not Nein is printed as Escape, so a case with Ja or Enter
// would need its own text here.
void PrintTo(const TKeptColourCase& c, std::ostream* os)
{
    *os << "colour " << c.higf << (c.answer == TAnswer::Nein ? ", NEIN" : ", Escape");
}

class KeptColourTest : public QuitTest, public ::testing::WithParamInterface<TKeptColourCase> {};

// Painting the question's background is the dialog's matter: the running game's push button
// stays red through it, whatever the table's colour.
TEST_P(KeptColourTest, BeendenStaysRedAfterTheQuestionIsDeclined)
{
    // TColor holds blue in the high byte and red in the low one, so 0xB1B1FF reads as red FF,
    // green B1, blue B1.
    constexpr TColor kRedBottom = 0xB1B1FF; // #FFB1B1
    for (int i = 0; i < GetParam().higf; ++i)
        Click(*f().farbe);
    ASSERT_EQ(f().higf, GetParam().higf);
    ToRunningGame();
    // Checked before the question as well, so that a failure after it can only come from the
    // question or its answer.
    ASSERT_EQ(PushButtonBottom(), kRedBottom);
    When(QuestionUp, [&] { AnswerQuestion(backend(), GetParam().answer); });
    PushButton();

    ASSERT_FALSE(Form2->Visible());
    EXPECT_EQ(f().lauf, 2);
    EXPECT_EQ(f().XButton1->Shading(), xbtnRed);
    EXPECT_EQ(PushButtonBottom(), kRedBottom);
}

INSTANTIATE_TEST_SUITE_P(ColoursAndAnswers, KeptColourTest,
                         ::testing::Values(TKeptColourCase{0, TAnswer::Nein}, TKeptColourCase{0, TAnswer::Escape},
                                           TKeptColourCase{1, TAnswer::Nein}, TKeptColourCase{1, TAnswer::Escape},
                                           TKeptColourCase{2, TAnswer::Nein}, TKeptColourCase{2, TAnswer::Escape}),
                         [](const ::testing::TestParamInfo<TKeptColourCase>& info) {
                             return "Colour" + std::to_string(info.param.higf)
                                    + (info.param.answer == TAnswer::Nein ? "Nein" : "Escape");
                         });

TEST_F(QuitTest, TheGameQuestionIsCentredOverTheTableAndLocksThePushButton)
{
    ToRunningGame();
    // Shows that the callback ran; without it the test would pass even if no question came up.
    bool checked = false;
    When(QuestionUp, [&] {
        checked = true;
        EXPECT_EQ(Form2->Label1->Caption(), "Wollen Sie das laufende");
        EXPECT_EQ(Form2->Label2->Caption(), "Spiel wirklich beenden?");
        EXPECT_EQ(Form2->wx, 1);
        // Already true before anybody answers, so a question that is left without an answer counts
        // as declined.
        EXPECT_TRUE(Form2->nein);
        EXPECT_EQ(Form2->ClientWidth(), 335);
        EXPECT_EQ(Form2->ClientHeight(), 185);
        // Centred on the whole window, not on its client area; the integer division drops an odd
        // half pixel.
        EXPECT_EQ(Form2->Left(), f().Left() + (f().Width() - 335) / 2);
        EXPECT_EQ(Form2->Top(), f().Top() + (f().Height() - 185) / 2);
        EXPECT_EQ(Form2->Label1->Top(), 24);
        EXPECT_EQ(Form2->Label2->Top(), 52);
        EXPECT_EQ(Form2->Label1->Left(), (335 - Form2->Label1->Width()) / 2);
        EXPECT_EQ(Form2->Label2->Left(), (335 - Form2->Label2->Width()) / 2);
        EXPECT_EQ(Form2->XButton1->BoundsRect(), Bounds(61, 128, 75, 25));
        EXPECT_EQ(Form2->XButton2->BoundsRect(), Bounds(197, 128, 75, 25));
        EXPECT_EQ(Form2->XButton1->Caption(), "JA");
        EXPECT_EQ(Form2->XButton2->Caption(), "NEIN");
        EXPECT_EQ(Form2->XButton1->Shading(), xbtnPurple);
        EXPECT_EQ(Form2->Color(), 0x0099E0u);
        EXPECT_EQ(Form2->XButton1->Color(), 0x0099E0u);
        EXPECT_EQ(Form2->XButton2->Color(), 0x0099E0u);
        EXPECT_EQ(Form2->Image1->BoundsRect(), Bounds(0, 0, 335, 185));
        EXPECT_FALSE(f().XButton1->Enabled());
        EXPECT_FALSE(f().Higk->Enabled());
        EXPECT_EQ(f().zusatz->Cursor, kTablePointer);
        EXPECT_EQ(f().block->Cursor, kTablePointer);
        // Answers the question so that the push can come to its end. The checks above are EXPECT
        // for this reason: a failing ASSERT would leave the lambda before this click.
        backend().Click(Centre(*Form2->XButton2).X, Centre(*Form2->XButton2).Y);
    });
    PushButton();
    EXPECT_TRUE(checked);
}

// The question belongs to the main window: no click there hides it, and a click below the
// title bar hands it the keyboard again, also while the main window is already active.
TEST_F(QuitTest, ClicksOnTheMainWindowKeepTheQuestionInSightAndBringItsFocusBack)
{
    ToRunningGame();
    struct TSeen {
        TWindowId front;
        bool mainActive;
        TWindowId focused;
    };
    std::vector<TSeen> seen;
    // Settles first, so that activation and focus have followed the click before they are
    // recorded. The records are judged after the question has closed.
    auto look = [&] {
        Settle();
        seen.push_back({backend().ZOrder().back(), f().Active(), backend().FocusedWindow()});
    };
    const TPoint titleBar = Centre(*f().Panel1);
    const TPoint table = f().ClientToScreen({15, 100});
    When(QuestionUp, [&] {
        // The order gives the indexes used below: 0, 2 and 3 are title bar clicks, 1 and 4 table
        // clicks. Click 3 repeats the title bar, so click 4 reaches the table while the main
        // window is already active.
        for (TPoint p : {titleBar, table, titleBar, titleBar, table}) {
            backend().Click(p.X, p.Y);
            look();
        }
        AnswerQuestion(backend(), TAnswer::Nein);
    });
    PushButton();

    const TWindowId question = Form2->WindowId();
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i : {0u, 2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].front, question) << "hidden behind the main window";
        EXPECT_TRUE(seen[i].mainActive) << "the title bar leaves the main window active";
    }
    for (std::size_t i : {1u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].front, question);
        EXPECT_FALSE(seen[i].mainActive);
        EXPECT_EQ(seen[i].focused, question);
    }
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(f().lauf, 2);
    EXPECT_TRUE(f().XButton1->Enabled());
}

TEST_F(QuitTest, TheProgramQuestionPaintsTheOtherVariantAndNoKeepsTheProgram)
{
    ToRunningGame();
    const TColor mainColour = f().Color();
    TColor gameTile = 0;
    When(QuestionUp, [&] {
        // Remembers one pixel of the game question's background; the program question must show
        // another colour at the same point.
        gameTile = Form2->Image1->Picture().Pixel(40, 40);
        backend().Click(Centre(*Form2->XButton2).X, Centre(*Form2->XButton2).Y);
    });
    PushButton();

    bool checked = false;
    When(QuestionUp, [&] {
        checked = true;
        EXPECT_EQ(Form2->Label2->Caption(), "Programm wirklich beenden?");
        EXPECT_EQ(Form2->wx, 2);
        EXPECT_EQ(Form2->Color(), 0x6060E0u);
        EXPECT_NE(Form2->Image1->Picture().Pixel(40, 40), gameTile);
        backend().Click(Centre(*Form2->XButton2).X, Centre(*Form2->XButton2).Y);
    });
    Key(VK_ESCAPE);

    EXPECT_TRUE(checked);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(f().lauf, 2);
    EXPECT_EQ(f().Color(), mainColour);
    EXPECT_TRUE(f().Higk->Enabled());
    EXPECT_TRUE(f().XButton1->Enabled());
}

// Clicking "NEIN" leaves the keyboard with that button; the question asked again must still
// take Enter as "JA", for the running game and for the whole program.
TEST_F(QuitTest, AskedAgainAfterAnAnswerTheQuestionTakesEnterAsJa)
{
    ToSetUpTable();
    // Each pass starts a game, declines the question once and then accepts it with Enter. That
    // leads back to the set-up table, which the next pass needs for its "Start".
    for (const TAnswer first : {TAnswer::Nein, TAnswer::Escape}) {
        SCOPED_TRACE(first == TAnswer::Nein ? "NEIN" : "Escape");
        PushButton(); // "Start"
        When(QuestionUp, [&] { AnswerQuestion(backend(), first); });
        PushButton();
        ASSERT_EQ(f().lauf, 2);
        When(QuestionUp, [&] { AnswerQuestion(backend(), TAnswer::Enter); });
        PushButton();
        EXPECT_FALSE(Form2->nein);
        ASSERT_EQ(f().lauf, 1) << "the game question asked again did not take Enter";
    }
    // Starts a game again, so that the close requests below meet a running one. The first is
    // declined, the second accepted with Enter, which ends the program.
    PushButton();
    for (const TAnswer answer : {TAnswer::Nein, TAnswer::Enter}) {
        When(QuestionUp, [&] { AnswerQuestion(backend(), answer); });
        backend().RequestClose(f().WindowId());
        Settle();
    }
    EXPECT_FALSE(Form2->nein);
    EXPECT_TRUE(Application->Terminated()) << "the program question asked again did not take Enter";
}

// A drop is resolved with messages let through; the push button must not set up a new
// table under the card that is still on its way.
TEST_F(QuitTest, ThePushButtonDoesNothingWhileADroppedCardSlidesBack)
{
    ToRunningGame();
    const auto before = Table();
    bool asked = false;
    // Would answer JA, the answer that clears the table, so a question that wrongly came up would
    // also show in lauf and in the card places.
    TTimer* answer = When(QuestionUp, [&] {
        asked = true;
        backend().Click(Centre(*Form2->XButton1).X, Centre(*Form2->XButton1).Y);
    });
    // Dropped in the middle of the table, far from any column: refused, it slides back.
    Drag(0, 2, {f().ClientWidth() / 2 - 20, f().ClientHeight() / 2 + 60},
         [&] { backend().Click(Centre(*f().XButton1).X, Centre(*f().XButton1).Y); });
    // The question is expected not to come, so the timer may still be waiting; it refers to the
    // local asked and must be gone before the test returns.
    TComponent::Free(answer);

    EXPECT_FALSE(asked);
    EXPECT_EQ(f().lauf, 2);
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(VisibleCards(), 24);
}

// The close request asks in the middle of a deal; its answer must not free the push button
// before the deal has ended, or "Beenden" could set up a new table under the running deal.
TEST_F(QuitTest, AQuestionDuringADealKeepsThePushButtonLockedUntilTheDealEnds)
{
    ToSetUpTable();
    std::vector<int> freedAt;
    auto* probe = new TTimer(&f());
    probe->SetInterval(1);
    probe->OnTimer = [&](TObject*) {
        // Looks only at the inside of the deal, cards 1 to 23: before it and after it the button
        // may be enabled. While the question is visible nothing is recorded.
        if (f().wieviel > 0 && f().wieviel < 24 && !Form2->Visible() && f().XButton1->Enabled())
            freedAt.push_back(f().wieviel);
    };
    bool asked = false;
    // Escape at the tenth of 24 cards puts the question well inside the deal, with 14 cards still
    // to come after the answer.
    When([&] { return f().wieviel == 10; }, [&] { backend().TypeKey(VK_ESCAPE); });
    When(QuestionUp, [&] {
        asked = true;
        backend().Click(Centre(*Form2->XButton2).X, Centre(*Form2->XButton2).Y);
    });
    PushButton();
    // The probe fires again and again and writes to the local freedAt, so it has to go before the
    // test ends.
    TComponent::Free(probe);

    EXPECT_TRUE(asked);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(freedAt.empty()) << "enabled at card " << freedAt.front();
    EXPECT_EQ(f().wieviel, 24);
    EXPECT_EQ(CardsInColumns(), 24);
    EXPECT_TRUE(f().XButton1->Enabled());
    EXPECT_FALSE(Application->Terminated());
}

} // namespace
