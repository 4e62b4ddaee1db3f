// The real program as a player meets it: started on a private X server (with and without a
// window manager), played with real input, and what the server shows compared pixel for
// pixel with what the headless program shows for the same seed and the same input. One case
// is one start of the program.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "tests/endtoend/driver/animations.h"
#include "tests/endtoend/driver/places.h"
#include "tests/endtoend/driver/play.h"
#include "tests/endtoend/driver/solver.h"

namespace {

// Long enough for the splash to roll up on a loaded machine; the still frame does the rest.
constexpr std::uint32_t kSplash = 4000;
constexpr std::uint32_t kDeal = 3000;
constexpr std::uint32_t kDialog = 800;

TScript UpToTheDeal()
{
    return TScript{} << Wait(kSplash) << Click(PushButton) << Wait(kDialog) << Click(PushButton) << Wait(kDeal)
                     << Look("dealt");
}

TScript DragAndLook(const TDragPlaces& drag, const char* look)
{
    return TScript{} << Drag(drag.From, drag.To) << Wait(1500) << Look(look);
}

std::string SettingsText(int back, int colour, int set, bool several, bool sound = true)
{
    return "[setup]\r\nkahi=" + std::to_string(back) + "\r\nhigf=" + std::to_string(colour) + "\r\nweka="
           + std::to_string(set) + "\r\nton=" + (sound ? "1" : "0") + "\r\nein=" + (several ? "1" : "0") + "\r\n";
}

// What the headless program's looks must show besides their pixels: that the step did
// what the case says (so that a case that passes has tested it).
using TCheck = std::function<void(const std::vector<TLook>&)>;

struct TCase {
    const char* Name;
    TScript Script;
    std::string Settings;
    bool EndsItself = false; // the script ends the program
    TCheck Check;
    // A fault this case finds that is not mended yet: where the mend is (a branch) or what is
    // wrong. Such a case runs only with LV_ENDTOEND_PENDING=1, so that the suite stays green
    // until the mend lands and this field goes.
    const char* Pending = nullptr;
    // The pointer's picture is compared: only where the pointer has just moved, since the
    // headless program keeps the last cursor set, where X shows the cursor of the window
    // that has come up under a pointer at rest.
    bool Pointer = false;
    std::string Seed = "1";
    bool Timed = false; // its looks' times are printed beside the headless clock's
    // The one desktop a long case is played on, where each desktop plays one of a set.
    const char* OnlyOn = nullptr;
    // A script that needs a headless start first (the deal of the seed, the pace of the
    // splash), made when the case runs.
    std::function<TScript(const TStart&)> Deferred = nullptr;
};

void ExpectLaidOntoColumn(const std::vector<TLook>& looks)
{
    EXPECT_EQ(looks[1].Table.Laid, looks[0].Table.Laid);
    EXPECT_NE(looks[1].Table.Columns, looks[0].Table.Columns);
}
void ExpectLaidOntoFoundation(const std::vector<TLook>& looks)
{
    EXPECT_EQ(looks[1].Table.Laid, looks[0].Table.Laid + 1);
}
void ExpectUnchanged(const std::vector<TLook>& looks) { EXPECT_EQ(looks[1].Table, looks[0].Table); }

// The game the solver finds for the seed's deal, move by move up to the game-end dialog, with a
// look before and after the first run laid onto a foundation at once. Without sound: every
// card laid would wait for its sound.
TScript WonGame(const TStart& start)
{
    const auto moves = SolveDeal(DeckOf(start), true);
    if (!moves) {
        ADD_FAILURE() << "the solver finds no win for seed " << start.Seed;
        return {};
    }
    TScript s = UpToTheDeal();
    bool runSeen = false;
    for (const TSolverMove& m : *moves) {
        using K = TSolverMove::TKind;
        const bool firstRun = m.Kind == K::ToFoundation && m.Cards > 1 && !runSeen;
        if (firstRun)
            s << Look("before a run onto a foundation");
        if (m.Kind == K::Deal)
            s << Click(Stock) << Wait(500);
        else if (m.Kind == K::ToColumn) {
            const TDragPlaces drag = CardsOntoColumn(m.From, m.Index, m.To);
            s << Drag(drag.From, drag.To, 2);
        } else {
            // Laid onto a foundation, the cards let messages through one after the other: the
            // next press must wait for the end, else the program would refuse it.
            const TDragPlaces drag = CardsOntoFoundation(m.From, m.Index, m.To);
            s << Drag(drag.From, drag.To, 2) << Wait(30);
        }
        if (firstRun)
            s << Look("the run laid");
        runSeen = runSeen || firstRun;
    }
    EXPECT_TRUE(runSeen) << "the win of seed " << start.Seed << " lays no run onto a foundation";
    // Looked at once it shows: a slow program (a sanitised build) may rest a while in the
    // middle of a step, which a still frame would take for its end.
    return s << TimedLook("game end", 5000);
}

// Each step 50 pixels lower than the one before, from the main window's height on, until
// the next would be lower than 26.
void ExpectTheSplashRollsUp(const std::vector<TLook>& looks)
{
    ASSERT_GE(looks.size(), 2u);
    std::vector<int> heights, expected;
    for (const TLook& look : looks)
        heights.push_back(look.Table.Splash);
    for (int height = looks[0].Window.Height(); height >= 26; height -= 50)
        expected.push_back(height);
    expected.push_back(0);
    EXPECT_EQ(heights, expected);
}

// Looks 0 to 3: dealt, before and after the run, the game-end dialog.
void ExpectTheWin(const std::vector<TLook>& looks)
{
    ASSERT_GE(looks.size(), 4u);
    EXPECT_GE(looks[2].Table.Laid, looks[1].Table.Laid + 2);
    EXPECT_EQ(looks[2].Table.Dealt, looks[1].Table.Dealt);
    EXPECT_EQ(looks[3].Table.Laid, 96);
    EXPECT_EQ(looks[3].Table.Dealt, 96);
}

std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    auto add = [&cases](TCase c) { cases.push_back(std::move(c)); };
    // The splash, then the title screen for each card set, back and table colour.
    add({"TitleScreenThenEscape",
         TScript{} << Wait(kSplash) << Look("title screen") << Type(VK_ESCAPE) << Wait(500),
         {},
         true,
         {}});
    add({"TitleScreenOfCardSet2GreenRedBack",
         TScript{} << Wait(kSplash) << Look("title screen") << Type(VK_ESCAPE) << Wait(500),
         SettingsText(2, 1, 1, false),
         true,
         {}});
    add({"TitleScreenOfCardSet3BrownGreenBack",
         TScript{} << Wait(kSplash) << Look("title screen") << Type(VK_ESCAPE) << Wait(500),
         SettingsText(3, 2, 2, false),
         true,
         {}});
    // The set-up table, "Start" and the deal, the nine clicks on the stock.
    {
        TScript s = TScript{} << Wait(kSplash) << Click(PushButton) << Wait(kDialog) << Look("set-up table")
                              << Click(PushButton) << Wait(kDeal) << Look("three rows dealt");
        for (int row = 1; row <= 9; ++row)
            s << Click(Stock) << Wait(1500) << Look("row " + std::to_string(row) + " from the stock");
        add({"SetUpTableTheDealAndTheNineStockClicks", s, {}, false, [](const std::vector<TLook>& looks) {
                 EXPECT_EQ(looks[1].Table.Dealt, 24);
                 for (std::size_t i = 2; i < looks.size(); ++i)
                     EXPECT_EQ(looks[i].Table.Dealt, looks[i - 1].Table.Dealt + 8) << looks[i].Name;
             }});
    }
    // Accepted and refused drags, with one and with several cards per foundation move.
    for (const bool several : {false, true}) {
        add({several ? "CardOntoAColumnSeveralCardsMode" : "CardOntoAColumn",
             UpToTheDeal() << DragAndLook(CardOntoColumn(), "laid"), SettingsText(1, 0, 0, several), false,
             ExpectLaidOntoColumn});
        add({several ? "CardOntoAFoundationSeveralCardsMode" : "CardOntoAFoundation",
             UpToTheDeal() << DragAndLook(CardOntoFoundation(), "laid"), SettingsText(1, 0, 0, several), false,
             ExpectLaidOntoFoundation});
    }
    {
        TCase run{"RunOfTwoCardsOntoAColumn",
                  UpToTheDeal() << DragAndLook(RunOntoColumn(), "laid"),
                  {},
                  false,
                  [](const std::vector<TLook>& looks) {
                      ExpectLaidOntoColumn(looks);
                      int moved = 0;
                      for (std::size_t i = 0; i < 8; ++i)
                          moved += std::abs(looks[1].Table.Columns[i] - looks[0].Table.Columns[i]);
                      EXPECT_EQ(moved, 4); // two cards out of one column, two into another
                  }};
        run.Seed = "7"; // the first seed whose deal has such a run
        add(run);
    }
    add({"RefusedCardSlidesBack",
         UpToTheDeal() << DragAndLook(CardRefusedByColumn(), "back"),
         {},
         false,
         ExpectUnchanged});
    add({"Refused40PixelsSidewaysWithoutTheStopSign",
         UpToTheDeal() << DragAndLook(CardSidewaysOntoARefusingNeighbour(40), "back"),
         {},
         false,
         ExpectUnchanged});
    add({"Refused41PixelsSidewaysWithTheStopSign",
         UpToTheDeal() << DragAndLook(CardSidewaysOntoARefusingNeighbour(41), "back"),
         {},
         false,
         ExpectUnchanged});
    // Out of the window and back onto a column that takes the card, slowly (8 moves 20 ms
    // apart each way) and in a leap each way; released outside, the card slides back.
    for (const int steps : {8, 1}) {
        const TDragPlaces there = CardOntoColumn();
        const TWhere outside = [](const TForm1&) { return TPoint{-120, 300}; };
        add({steps > 1 ? "DragOutOfTheWindowSlowlyAndBack" : "DragOutOfTheWindowFastAndBack",
             UpToTheDeal() << DragThrough({there.From, outside, there.To}, steps) << Wait(1500) << Look("laid"),
             {},
             false,
             ExpectLaidOntoColumn});
    }
    add({"DroppedOutsideTheWindow",
         UpToTheDeal() << DragAndLook({CardOntoColumn().From,
                                       [](const TForm1&) {
                                           return TPoint{-120, 300};
                                       }},
                                      "back"),
         {},
         false,
         ExpectUnchanged});
    // The pointer over the table, the push button, the stock, a card and while a card is held.
    {
        const TDragPlaces drag = CardOntoColumn();
        add({"PointerShapes",
             TScript{} << Wait(kSplash) << MoveTo(280, 300) << Wait(300) << Look("over the title screen")
                       << MoveTo(PushButton) << Wait(300) << Look("over Weiter") << Click(PushButton) << Wait(kDialog)
                       << MoveTo(Stock) << Wait(300) << Look("over the stock before Start") << Click(PushButton)
                       << Wait(kDeal) << MoveTo(Stock) << Wait(300) << Look("over the stock") << MoveTo(drag.From)
                       << Wait(300) << Look("over a card") << Press() << MoveTo(drag.To) << Wait(300)
                       << Look("holding the card") << Release() << Wait(1500) << Look("laid"),
             {},
             false,
             {}});
    }
    // A change of the screen's resolution: the information dialog, centred on the new screen,
    // whose "OK" ends the program; on the title screen, and during a game, where the quit
    // question comes first.
    add({"ResolutionChangeOnTheTitleScreen",
         TScript{} << Wait(kSplash) << ChangeTheScreenTo(1024, 768) << Wait(1500) << LookAtTheScreen("information")
                   << Click(InformationOk) << Wait(1000),
         {},
         true,
         {}});
    add({"ResolutionChangeDuringAGame",
         UpToTheDeal() << ChangeTheScreenTo(1024, 768) << Wait(1500) << LookAtTheScreen("information")
                       << Click(InformationOk) << Wait(kDialog) << LookAtTheScreen("the quit question")
                       << Click(QuestionYes) << Wait(1000),
         {},
         true,
         {}});
    // A second start ends at once and brings the first to the front, over another window.
    add({"SecondStartRaisesTheFirst",
         UpToTheDeal() << CoverTheScreen() << StartAgain() << Wait(1000) << Look("raised"),
         {},
         false,
         {}});
    // The quit question, asked three ways and answered four.
    add({"QuitByEscapeAnsweredNeinThenJa",
         UpToTheDeal() << Type(VK_ESCAPE) << Wait(kDialog) << Look("question") << Click(QuestionNo) << Wait(kDialog)
                       << Look("answered NEIN") << Type(VK_ESCAPE) << Wait(kDialog) << Click(QuestionYes) << Wait(500),
         {},
         true,
         ExpectUnchanged});
    add({"GameGivenUpByBeendenAnsweredEscapeThenEnter",
         UpToTheDeal() << Click(PushButton) << Wait(kDialog) << Look("question") << Type(VK_ESCAPE) << Wait(kDialog)
                       << Look("answered Escape") << Click(PushButton) << Wait(kDialog) << Type(VK_RETURN)
                       << Wait(kDialog) << Look("answered Enter"),
         {},
         false,
         [](const std::vector<TLook>& looks) { EXPECT_EQ(looks[2].Table, looks[0].Table); }});
    add({"QuitByTheWindowManagersCloseAnsweredEnter",
         UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Type(VK_RETURN) << Wait(500),
         {},
         true,
         {}});
    add({"QuitByTheWindowManagersCloseAnsweredNeinThenEnter",
         UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Click(QuestionNo)
                       << Wait(kDialog) << CloseByWindowManager() << Wait(kDialog) << Look("asked again")
                       << Type(VK_RETURN) << Wait(500),
         {},
         true,
         {}});
    add({"QuitByTheWindowManagersCloseAnsweredNeinThenJa",
         UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Click(QuestionNo)
                       << Wait(kDialog) << Look("answered NEIN") << CloseByWindowManager() << Wait(kDialog)
                       << Look("asked again") << Click(QuestionYes) << Wait(500),
         {},
         true,
         ExpectUnchanged});
    // The first deal card by card: the top strip of each card of the three rows shows, in the
    // order the cards are dealt: row by row, each from the left column to the right one.
    add({"TheDealCardByCard", TheDealCardByCard(), {}, false, {}});
    // The splash frame by frame, for the tables of two heights.
    for (const int set : {0, 2}) {
        TCase splash{set == 0 ? "SplashFrameByFrame" : "SplashFrameByFrameOfCardSet3",
                     {},
                     set == 0 ? std::string() : SettingsText(1, 0, set, false),
                     false,
                     ExpectTheSplashRollsUp};
        splash.Deferred = SplashFrameByFrame;
        splash.Timed = true;
        add(splash);
    }
    // A won game: the game-end dialog, and each of its buttons, one on each desktop (a game
    // takes some 40 s). The seed is one whose win the solver finds in few moves.
    for (const bool anew : {true, false}) {
        TCase won{anew ? "WonGameThenNeu" : "WonGameThenEnde",
                  {},
                  SettingsText(1, 0, 0, true, false),
                  !anew,
                  [anew](const std::vector<TLook>& looks) {
                      ExpectTheWin(looks);
                      if (anew) { // a fresh set-up table
                          ASSERT_EQ(looks.size(), 5u);
                          EXPECT_EQ(looks[4].Table, TTableState{});
                      }
                  }};
        won.Seed = "17";
        won.OnlyOn = anew ? "Xvfb" : "openbox";
        won.Deferred = [anew](const TStart& start) {
            TScript s = WonGame(start);
            if (anew)
                return s << Click(GameEndNew) << TimedLook("set-up table after Neu", 5000);
            return s << Click(GameEndEnd) << Wait(1000);
        };
        add(won);
    }
    return cases;
}

struct TDesktop {
    const char* Name;
    bool WindowManager;
};

// Names in the test's output, in place of the bytes of the objects.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }
void PrintTo(const TDesktop& d, std::ostream* out) { *out << d.Name; }

class EndToEnd : public testing::TestWithParam<std::tuple<TCase, TDesktop>> {};

// Into the build's endtoend-looks/ folder.
std::string SaveForAHuman(const std::string& name, const TBitmap& frame)
{
    const std::string path = std::string(LV_BINARY_DIR) + "/endtoend-looks/" + name + ".bmp";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto bytes = frame.SaveToBMP();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The count of differing pixels outside the clock, and the first of them.
testing::AssertionResult SameLook(const TLook& real, const TLook& reference, const TRect& clock)
{
    if (real.Frame.Width() != reference.Frame.Width() || real.Frame.Height() != reference.Frame.Height())
        return testing::AssertionFailure()
               << "the window is " << real.Frame.Width() << " x " << real.Frame.Height() << " instead of "
               << reference.Frame.Width() << " x " << reference.Frame.Height();
    int count = 0;
    TPoint first;
    auto desktop = [&](int x, int y) {
        return !reference.Desktop.empty()
               && reference.Desktop[static_cast<std::size_t>(y) * static_cast<std::size_t>(real.Frame.Width())
                                    + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < real.Frame.Height(); ++y)
        for (int x = 0; x < real.Frame.Width(); ++x)
            if (real.Frame.Pixel(x, y) != reference.Frame.Pixel(x, y) && !desktop(x, y)
                && !(x >= clock.Left && x < clock.Right && y >= clock.Top && y < clock.Bottom) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << count << " pixels differ, the first at (" << first.X << ", " << first.Y
                                       << "): " << std::hex << real.Frame.Pixel(first.X, first.Y) << " instead of "
                                       << reference.Frame.Pixel(first.X, first.Y);
}

TEST_P(EndToEnd, TheServerShowsWhatTheHeadlessProgramShows)
{
    const auto& [c, desktop] = GetParam();
    if (c.Pending != nullptr && std::getenv("LV_ENDTOEND_PENDING") == nullptr)
        GTEST_SKIP() << "pending: " << c.Pending;
    if (c.OnlyOn != nullptr && std::string(c.OnlyOn) != desktop.Name)
        GTEST_SKIP() << "played on " << c.OnlyOn << " only";
    TStart start;
    start.Settings = c.Settings;
    start.Seed = c.Seed;
    const TScript script = c.Deferred ? c.Deferred(start) : c.Script;
    const TPlayed reference = PlayOnHeadless(start, script);
    const TPlayed real = PlayOnX(start, script, desktop.WindowManager, reference);
    ASSERT_EQ(real.Looks.size(), reference.Looks.size()) << real.Log;
    for (std::size_t i = 0; i < real.Looks.size(); ++i) {
        const TLook& seen = real.Looks[i];
        const TLook& wanted = reference.Looks[i];
        EXPECT_EQ(seen.Window, wanted.Window) << seen.Name;
        const auto same = SameLook(seen, wanted, reference.Clock);
        EXPECT_TRUE(same) << seen.Name << ": " << same.message();
        if (c.Pointer && wanted.PointerHidden) {
            ASSERT_TRUE(seen.Pointer) << seen.Name << ": the server shows no pointer";
            EXPECT_TRUE(std::all_of(seen.Pointer->Argb.begin(), seen.Pointer->Argb.end(),
                                    [](std::uint32_t argb) { return argb >> 24 == 0; }))
                << seen.Name << ": the pointer shows";
        }
        if (c.Pointer && wanted.Pointer) {
            ASSERT_TRUE(seen.Pointer) << seen.Name << ": the server shows no pointer";
            EXPECT_EQ(seen.Pointer->Width, wanted.Pointer->Width) << seen.Name;
            EXPECT_EQ(seen.Pointer->Height, wanted.Pointer->Height) << seen.Name;
            EXPECT_EQ((TPoint{seen.Pointer->HotX, seen.Pointer->HotY}),
                      (TPoint{wanted.Pointer->HotX, wanted.Pointer->HotY}))
                << seen.Name;
            EXPECT_TRUE(seen.Pointer->Argb == wanted.Pointer->Argb) << seen.Name << ": the pointer's pixels differ";
        }
        // LV_ENDTOEND_LOOKS=1 keeps every look, not only those that differ.
        if (!same || std::getenv("LV_ENDTOEND_LOOKS") != nullptr) {
            const std::string name = std::string(c.Name) + "-" + desktop.Name + "-" + std::to_string(i);
            std::cout << "kept " << SaveForAHuman(name + "-real", seen.Frame) << " and "
                      << SaveForAHuman(name + "-reference", wanted.Frame) << "\n";
        }
    }
    if (c.Timed)
        for (std::size_t i = 0; i < real.Looks.size(); ++i)
            std::cout << real.Looks[i].Name << " at " << real.Looks[i].AnsweredInMs << " ms, on the headless clock at "
                      << reference.Looks[i].AnsweredInMs << " ms\n";
    if (!real.AreasShownAtMs.empty()) {
        for (std::size_t i = 0; i < real.AreasShownAtMs.size(); ++i)
            std::cout << "area " << i << " shown at " << real.AreasShownAtMs[i] << " ms\n";
        EXPECT_TRUE(std::none_of(real.AreasShownAtMs.begin(), real.AreasShownAtMs.end(), [](double ms) {
            return ms < 0;
        })) << "an area never showed what the look after it shows";
        EXPECT_TRUE(std::is_sorted(real.AreasShownAtMs.begin(), real.AreasShownAtMs.end()))
            << "the areas showed out of their order";
    }
    EXPECT_EQ(real.ExitCode, 0) << real.Log;
    for (const int code : real.SecondStarts)
        EXPECT_EQ(code, 0) << real.Log;
    EXPECT_EQ(real.Settings, reference.Settings);
    EXPECT_EQ(reference.EndedByItself, c.EndsItself);
    EXPECT_EQ(real.EndedByItself, c.EndsItself);
    if (c.Check)
        c.Check(reference.Looks);
    // Every sound, named by its samples as they reached the audio device, in order.
    std::vector<std::string> heard, played;
    for (const TSoundHeard& s : real.Sounds)
        heard.push_back(s.Name);
    for (const TSoundHeard& s : reference.Sounds)
        if (!s.CutShort)
            played.push_back(s.Name);
    EXPECT_EQ(heard, played);
    std::size_t next = 0;
    for (const TSoundHeard& s : reference.Sounds) {
        if (s.CutShort || next >= real.Sounds.size())
            continue;
        std::cout << "sound " << s.Name << " at " << static_cast<int>(real.Sounds[next++].Ms)
                  << " ms, on the headless clock at " << s.Ms << " ms\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Linux, EndToEnd,
                         testing::Combine(testing::ValuesIn(Cases()),
                                          testing::Values(TDesktop{"Xvfb", false}, TDesktop{"openbox", true})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

} // namespace
