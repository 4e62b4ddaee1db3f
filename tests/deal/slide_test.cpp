// The slide of a card image: its steps (counted on the virtual clock), the run that follows
// it, the waits, and the title bar clock.
#include <ctime>
#include <string>

#include "platform/os/clock.h"
#include "tests/deal/dealfixture.h"

namespace {

// One slide by (dx, dy) with the wait ps per step, and the number of steps it must take.
struct TSlideCase {
    std::uint32_t ps;
    int dx, dy;
    int steps;
};

// Lets GoogleTest print the case in words when it fails. It stands in the namespace of TSlideCase,
// where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& os, const TSlideCase& c)
{
    return os << "ps " << c.ps << ", (" << c.dx << ", " << c.dy << ")";
}

class Slide : public TDealTest {
protected:
    void SetUp() override
    {
        // The base must come first: it loads the card set and builds the table from which
        // StartGame starts.
        TDealTest::SetUp();
        StartGame();
    }

    TImage* Card(int k) { return f().img[k]; }
};

class SlideSteps : public Slide, public ::testing::WithParamInterface<TSlideCase> {};

TEST_P(SlideSteps, OneWaitOfPsPerStepEndingOnTheTarget)
{
    const TSlideCase& c = GetParam();
    TImage* card = Card(0);
    // Starts far enough from the corner that the slides to the left and upwards, down to dy =
    // -200, still end at positive positions.
    card->SetBounds(250, 300, card->Width(), card->Height());
    ASSERT_FALSE(card->Visible());
    const TPoint target{250 + c.dx, 300 + c.dy};

    const std::uint32_t before = Ticks();
    f().rutsch(card, target, c.ps, 0, false);
    // The virtual clock moves only by the waits, so the time gives the steps. For 100 pixels at ps
    // 29: 100 / 15 rounds to 7 a step, which takes 15 steps, or 435 ms. With two axes the one
    // needing more steps decides: (100, 22) takes 22.
    EXPECT_EQ(Ticks() - before, c.ps * static_cast<std::uint32_t>(c.steps));
    EXPECT_EQ((TPoint{card->Left(), card->Top()}), target);
    EXPECT_TRUE(card->Visible());
    EXPECT_FALSE(f().akt);
}

// sp = 15 for ps > 1, else 7; each axis steps by its own rounded increment.
const TSlideCase kSlides[] = {
    {29, 100, 0, 15}, {29, 96, 0, 16},   {29, 22, 0, 22},   {29, 23, 0, 12}, {29, 5, 0, 5},
    {29, -5, 0, 5},   {29, 0, -100, 15}, {29, 100, 22, 22}, {29, 0, 0, 1},   {1, 100, 0, 8},
    {1, 10, 0, 10},   {1, 30, -200, 8},  {1, 0, 0, 1},
};

// Test names may hold only letters, digits and underscores, so a minus sign is written out: -5
// becomes "Minus5".
std::string Signed(int v) { return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v); }

INSTANTIATE_TEST_SUITE_P(Distances, SlideSteps, ::testing::ValuesIn(kSlides),
                         [](const ::testing::TestParamInfo<TSlideCase>& info) {
                             const TSlideCase& c = info.param;
                             return "Ps" + std::to_string(c.ps) + "By" + Signed(c.dx) + "And" + Signed(c.dy);
                         });

TEST_F(Slide, ActionFlagHeldWhileTheCardMoves)
{
    TImage* card = Card(0);
    card->SetBounds(250, 300, card->Width(), card->Height());
    int probes = 0;
    WhileRunning(
        [&] {
            f().rutsch(card, {350, 300}, 29, 0, false);
        },
        [&] {
            ++probes;
            EXPECT_TRUE(f().akt);
        });
    // Makes sure that the flag was really looked at during the slide.
    EXPECT_GT(probes, 0);
    EXPECT_FALSE(f().akt);
}

TEST_F(Slide, MessagesHandledAtEveryStepEvenWithoutAWait)
{
    TImage* card = Card(0);
    card->SetBounds(250, 300, card->Width(), card->Height());
    // Leaves a mouse event waiting, which only handling messages can remove.
    backend().MoveMouse(f().Left() + 100, f().Top() + 100);
    ASSERT_TRUE(backend().PendingEvents());
    const std::uint32_t before = Ticks();
    // The card is already on its target and the wait is 0, so this is the shortest slide there is:
    // one step and no time, yet the event must be gone.
    f().rutsch(card, {250, 300}, 0, 0, false);
    EXPECT_FALSE(backend().PendingEvents());
    EXPECT_EQ(Ticks(), before);
}

// Cards 1 and 2 of column 0 lie below the pressed card 0; column 4's step is 20.
class RunBelow : public Slide, public ::testing::WithParamInterface<bool> {};

TEST_P(RunBelow, FollowsOnlyWhenTheSlideSaysSo)
{
    const bool isok = GetParam();
    RH07& column = f().kolonne[0];
    for (int j = 0; j < 3; ++j) {
        column.push_back(Card(j));
        Card(j)->SetBounds(30, 195 + 24 * j, Card(j)->Width(), Card(j)->Height());
        Card(j)->Show();
    }
    f().reihe = {0, 0};
    // Two cards lie below the pressed one, which reihe gives as card 0 of column 0.
    f().mehrere = 2;
    // Differs from the 24 of column 0, so the new positions show which column's step was used.
    f().kabst[4][0] = 20;

    f().rutsch(Card(0), {300, 400}, 29, 4, isok);
    EXPECT_EQ(f().ok, isok);
    EXPECT_EQ((TPoint{Card(0)->Left(), Card(0)->Top()}), (TPoint{300, 400}));
    for (int j = 1; j < 3; ++j) {
        // The run takes the step of the target column: cards 1 and 2 land at 420 and 440. Without
        // isok they keep their old places.
        const TPoint expected = isok ? TPoint{300, 400 + 20 * j} : TPoint{30, 195 + 24 * j};
        EXPECT_EQ((TPoint{Card(j)->Left(), Card(j)->Top()}), expected) << "card " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Isok, RunBelow, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "IsokTrue" : "IsokFalse");
});

TEST_F(Slide, GruppeLeavesASingleCardAlone)
{
    RH07& column = f().kolonne[0];
    column = {Card(0), Card(1)};
    Card(1)->SetBounds(30, 219, Card(1)->Width(), Card(1)->Height());
    f().reihe = {0, 0};
    // No cards below the pressed one. Since ok is true, mehrere alone keeps gruppe from moving
    // card 1.
    f().mehrere = 0;
    f().ok = true;
    f().gruppe(Card(0), 0);
    EXPECT_EQ((TPoint{Card(1)->Left(), Card(1)->Top()}), (TPoint{30, 219}));
}

TEST_F(Slide, PauseWaitsItsTime)
{
    const std::uint32_t before = Ticks();
    f().pause(333);
    EXPECT_EQ(Ticks() - before, 333u);
}

TEST_F(Slide, PauseEndsAtOnceWhenTerminatingButASlideGoesOn)
{
    // Once the program is ending, pause returns without any time passing, but rutsch still brings
    // the card to its target and does not leave it halfway.
    Application->Terminate();
    const std::uint32_t before = Ticks();
    f().pause(333);
    EXPECT_EQ(Ticks(), before);

    TImage* card = Card(0);
    card->SetBounds(250, 300, card->Width(), card->Height());
    f().rutsch(card, {350, 250}, 29, 0, false);
    EXPECT_EQ((TPoint{card->Left(), card->Top()}), (TPoint{350, 250}));
}

struct TClockCase {
    int hour, minute, second;
    const char* text;
};

TEST(Clock, TwoDigitsEachSeparatedByColons)
{
    const TClockCase cases[] = {
        {9, 5, 3, "09:05:03"},
        {21, 5, 3, "21:05:03"},
        {0, 0, 0, "00:00:00"},
        {23, 59, 59, "23:59:59"},
    };
    for (const TClockCase& c : cases) {
        // The braces set the fields that the test does not fill to zero, so no leftover values get
        // into uhrzeit.
        struct tm t {};
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(TForm1::uhrzeit(t), c.text);
    }
}

TEST_F(Slide, MyTimerShowsTheLocalTime)
{
    auto now = [] { return TForm1::uhrzeit(LocalTime(std::time(nullptr))); };
    // The second may change while the test runs, so the time is taken before and after the call
    // and either text is accepted.
    const std::string before = now();
    f().myTimer(nullptr);
    const std::string after = now();
    const std::string shown = f().Label13->Caption();
    EXPECT_TRUE(shown == before || shown == after) << shown;
}

} // namespace
