// A seeded random player: legal and illegal drags, clicks on the stock, the push button and
// the keys, also while a drop is still being resolved. After every action each of the 104
// cards must be somewhere, and the counters must say so.
//
// A failure names its seed; LV_PLAYER_SEED=<seed> replays that one game alone.
// LV_PLAYER_ACTIONS=<n> plays n actions instead of a short game and prints the rate
// (bench/soak/run).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "tests/flow/flowfixture.h"

namespace {

constexpr long kActionsPerGame = 120;

long ActionsToPlay()
{
    const char* asked = std::getenv("LV_PLAYER_ACTIONS");
    return asked != nullptr ? std::strtol(asked, nullptr, 10) : kActionsPerGame;
}

class TRandomPlayer : public TFlowTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        TFlowTest::SetUp();
        rng_.seed(GetParam());
        f().generator.Seed(GetParam());
        AnswerEveryQuestion();
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Every card is on the table, on a foundation or in the stock, exactly once.
    ::testing::AssertionResult AllCardsAccountedFor()
    {
        if (f().lauf == 0)
            return ::testing::AssertionSuccess();
        std::ostringstream fault;
        int onFoundations = 0;
        for (int i = 0; i < 8; ++i) {
            const GRSS& a = f().ass2[static_cast<std::size_t>(i)];
            if (a[0] != i % 4 + 1)
                fault << "foundation " << i << " has suit " << a[0] << "; ";
            onFoundations += i < 4 ? 14 - a[1] : a[1] - 2;
        }
        int inColumns = 0;
        std::vector<int> seen(96, 0);
        for (const RH07& column : f().kolonne) {
            for (TImage* card : column) {
                ++inColumns;
                const auto k = std::find(f().img.begin(), f().img.end(), card) - f().img.begin();
                if (k >= 96) {
                    fault << "a column holds no card image; ";
                    continue;
                }
                ++seen[static_cast<std::size_t>(k)];
                if (k >= f().wieviel)
                    fault << "card " << k << " lies in a column but was never dealt; ";
                if (!card->Visible())
                    fault << "card " << k << " lies hidden in a column; ";
            }
        }
        for (int k = 0; k < 96; ++k) {
            if (seen[static_cast<std::size_t>(k)] > 1)
                fault << "card " << k << " lies in " << seen[static_cast<std::size_t>(k)] << " places; ";
            if (seen[static_cast<std::size_t>(k)] == 0 && f().img[static_cast<std::size_t>(k)]->Visible())
                fault << "card " << k << " shows outside the columns; ";
        }
        const int inStock = 96 - f().wieviel;
        if (8 + inColumns + onFoundations + inStock != 104)
            fault << "8 + " << inColumns << " in columns + " << onFoundations << " on foundations + " << inStock
                  << " in the stock; ";
        if (f().gelegt != onFoundations)
            fault << "gelegt " << f().gelegt << " but " << onFoundations << " on the foundations; ";
        const std::string shown = "Aufgedeckt: " + std::to_string(f().wieviel + 8) + " / 104";
        if (f().Label3->Caption() != shown)
            fault << "\"" << f().Label3->Caption() << "\" instead of \"" << shown << "\"; ";
        const std::string laid = "Abgelegt: " + std::to_string(f().gelegt) + " / 96";
        if (f().Label5->Caption() != laid)
            fault << "\"" << f().Label5->Caption() << "\" instead of \"" << laid << "\"; ";
        if (fault.str().empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fault.str();
    }

    // Where a drop may go: a foundation, the end of a column, or anywhere on the table.
    TPoint SomeDropPlace()
    {
        const int w = f().Kartenmass()[0];
        switch (Pick(3)) {
        case 0: return {f().klinks[static_cast<std::size_t>(Pick(8))], TForm1::oben};
        case 1: {
            const auto k = static_cast<std::size_t>(Pick(8));
            const int n = static_cast<int>(f().kolonne[k].size());
            return {f().klinks[k], f().grenze + n * f().Schritt(k)};
        }
        default: return {Pick(f().ClientWidth() - w), Pick(f().ClientHeight())};
        }
    }

    // Input that lands while a drop is being resolved (a slide back, a foundation move).
    struct TInterruption {
        const char* name;
        std::function<void()> input;
    };
    TInterruption SomeInterruption()
    {
        switch (Pick(3)) {
        case 0:
            return {" and the push button",
                    [this] { backend().Click(Centre(*f().XButton1).X, Centre(*f().XButton1).Y); }};
        case 1: return {" and the stock", [this] { backend().Click(Centre(*f().zusatz).X, Centre(*f().zusatz).Y); }};
        default: return {" and Enter", [this] { backend().TypeKey(VK_RETURN); }};
        }
    }

    std::string DragSomething()
    {
        std::vector<int> filled;
        for (int c = 0; c < 8; ++c)
            if (!f().kolonne[static_cast<std::size_t>(c)].empty())
                filled.push_back(c);
        if (filled.empty())
            return "no drag";
        const int c = filled[static_cast<std::size_t>(Pick(static_cast<int>(filled.size())))];
        const int n = static_cast<int>(f().kolonne[static_cast<std::size_t>(c)].size());
        const int j = Chance(0.7) ? n - 1 : Pick(n);
        std::ostringstream name;
        name << "drag of card " << j << " of column " << c;
        if (Chance(0.3)) {
            const TInterruption interruption = SomeInterruption();
            name << interruption.name;
            Drag(c, j, SomeDropPlace(), interruption.input);
        } else {
            Drag(c, j, SomeDropPlace());
        }
        return name.str();
    }

    // One action; its name goes into the failure message.
    std::string Act()
    {
        const std::string name = ActOnce();
        Settle();
        return name;
    }

    // Every question that comes up gets a random answer, also a second one within the same
    // action; "JA" to the program's own question is left out, it would end the game.
    void AnswerEveryQuestion()
    {
        auto* answering = new TTimer(&f());
        answering->SetInterval(5);
        answering->OnTimer = [this](TObject*) {
            // An answer still queued has not been taken yet.
            if (!QuestionUp() || backend().PendingEvents())
                return;
            const bool programQuestion = Form2->wx == 2;
            const int answer = Pick(4);
            if (answer == 0 || (answer == 1 && programQuestion))
                backend().Click(Centre(*Form2->XButton2).X, Centre(*Form2->XButton2).Y);
            else if (answer == 1)
                backend().Click(Centre(*Form2->XButton1).X, Centre(*Form2->XButton1).Y);
            else if (answer == 2 && !programQuestion)
                backend().TypeKey(VK_RETURN);
            else
                backend().TypeKey(VK_ESCAPE);
        };
    }

    std::string ActOnce()
    {
        if (Form3->Visible()) {
            Click(*Form3->XButton1);
            return "Neu";
        }
        const bool running = f().lauf == 2;
        const int roll = Pick(100);
        if (running && roll < 55)
            return DragSomething();
        if (running && roll < 75 && f().zusatz->Visible()) {
            Click(*f().zusatz);
            return "stock";
        }
        if (running && roll < 80 && !f().kolonne[0].empty()) {
            backend().Click(Centre(*f().kolonne[0].back()).X, Centre(*f().kolonne[0].back()).Y, TMouseButton::mbRight);
            return "right click on a card";
        }
        if (roll < 85 && f().wieviel > 0) {
            Key(VK_ESCAPE);
            return "Escape";
        }
        if (!running && roll < 88 && f().lauf == 1) {
            Click(*f().zusatz); // refused, and it holds the window for a moment: seldom
            return "stock on the set-up table";
        }
        if (roll < 94) {
            Key(VK_RETURN);
            return "Enter";
        }
        PushButton();
        return "push button";
    }

    std::mt19937 rng_;
};

TEST_P(TRandomPlayer, EveryCardStaysAccountedFor)
{
    std::ostringstream trace;
    trace << "replay with LV_PLAYER_SEED=" << GetParam();
    SCOPED_TRACE(trace.str());
    const long actions = ActionsToPlay();
    const auto start = std::chrono::steady_clock::now();
    long step = 0;
    for (; step < actions && !Application->Terminated(); ++step) {
        const std::string action = Act();
        ASSERT_TRUE(AllCardsAccountedFor()) << "after action " << step << " (" << action << ")";
    }
    EXPECT_FALSE(Application->Terminated());
    if (actions != kActionsPerGame) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("seed %u: %ld actions, all 104 cards accounted for after each, in %.1f s: %.0f actions/s\n",
                    GetParam(), step, seconds, static_cast<double>(step) / seconds);
    }
}

std::vector<unsigned> Seeds()
{
    if (const char* replay = std::getenv("LV_PLAYER_SEED"))
        return {static_cast<unsigned>(std::strtoul(replay, nullptr, 10))};
    return {1, 2, 3, 4};
}

INSTANTIATE_TEST_SUITE_P(Seeds, TRandomPlayer, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace
