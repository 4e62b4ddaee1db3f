// Clicks on the stock: refused on the set-up table, one row each while a game runs.
#include "tests/flow/flowfixture.h"

namespace {

using StockTest = TFlowTest;

// These tests play the program through simulated mouse events and read the form's counters,
// captions and visible controls afterwards. Settle follows a press or release so that the program
// has handled it before anything is checked. The tests share one chain of numbers: wieviel is 0 on
// the set-up table, 24 once the game runs, and grows by 8 with each row dealt. Press and release
// are sent apart in the first test because the refusal shows one picture while the button is down
// and another after it.
TEST_F(StockTest, PressOnTheSetUpTableIsRefusedAndTheReleaseAsksForStart)
{
    ToSetUpTable();
    const TPoint stock = Centre(*f().zusatz);
    // Taken before the press, so that SoundsFrom(mark) below lists only what the refusal played.
    const std::size_t mark = SoundMark();

    backend().MoveMouse(stock.X, stock.Y);
    Settle();
    // The check below is for exactly 200 ticks, so nothing but the refusal may advance the
    // backend's clock between the two readings.
    const std::uint32_t pressed = backend().Ticks();
    backend().PressMouse();
    Settle();
    EXPECT_EQ(backend().Ticks() - pressed, 200u) << "the refusal holds the window";
    EXPECT_EQ(Screen->Cursor(), kRedPointer);
    EXPECT_TRUE(f().stopp->Visible());
    EXPECT_FALSE(f().Label14->Visible());
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>{"fail"});

    backend().ReleaseMouse();
    Settle();
    EXPECT_TRUE(f().Label14->Visible());
    EXPECT_EQ(f().Label14->Caption(), "Bitte zuerst auf \"Start\" klicken!");
    EXPECT_FALSE(f().stopp->Visible());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(f().lauf, 1);
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_EQ(VisibleCards(), 0);

    // A second press takes the note away again until its release.
    backend().PressMouse();
    Settle();
    EXPECT_FALSE(f().Label14->Visible());
    backend().ReleaseMouse();
    Settle();
    EXPECT_TRUE(f().Label14->Visible());

    PushButton();
    EXPECT_FALSE(f().Label14->Visible());
    EXPECT_EQ(f().wieviel, 24);
}

TEST_F(StockTest, EveryClickDealsOneRowWithAnyButtonUntilTheStockIsEmpty)
{
    ToRunningGame();
    const TMouseButton buttons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
    const TPoint stock = Centre(*f().zusatz);
    for (int k = 1; k <= 9; ++k) {
        // k % 3 starts with the right button, then middle, then left, so nine clicks use each
        // button three times.
        ClickAt(stock, buttons[k % 3]);
        EXPECT_EQ(f().wieviel, 24 + 8 * k) << "click " << k;
        EXPECT_EQ(f().Label3->Caption(), "Aufgedeckt: " + std::to_string(32 + 8 * k) + " / 104");
    }
    // After nine clicks wieviel is 24 + 72 = 96, which spread over the columns gives 12 each.
    for (const RH07& column : f().kolonne)
        EXPECT_EQ(column.size(), 12u);
    for (TControl* c : std::initializer_list<TControl*>{f().block, f().zusatz, f().Kante, f().pfeil, f().klick})
        EXPECT_FALSE(c->Visible());
    EXPECT_TRUE(f().XButton1->Enabled());
    EXPECT_FALSE(f().Label14->Visible());
}

TEST_F(StockTest, DoubleClickDuringADealDealsNothingMoreAndShowsNoNote)
{
    ToRunningGame();
    int releasesOnStock = 0;
    // The original handler is copied before it is replaced; the wrapper counts the release and
    // then passes it on, so the program behaves as before.
    const TMouseEvent up = f().zusatz->OnMouseUp;
    f().zusatz->OnMouseUp = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ++releasesOnStock;
        up(s, b, sh, x, y);
    };
    // Near the stock's top edge: the second click still meets the stock card after the
    // first step of its way up to the first column.
    const TPoint p = f().zusatz->ClientToScreen({f().zusatz->Width() / 2, 10});
    backend().Click(p.X, p.Y);
    backend().Click(p.X, p.Y);
    Settle();

    // Two releases prove that the second click did reach the stock. Only then does wieviel at 32,
    // one row above 24, show that it was ignored and not merely missed.
    EXPECT_EQ(releasesOnStock, 2);
    EXPECT_EQ(f().wieviel, 32);
    EXPECT_FALSE(f().Label14->Visible());
    EXPECT_FALSE(f().stopp->Visible());
    EXPECT_TRUE(f().XButton1->Enabled());
}

} // namespace
