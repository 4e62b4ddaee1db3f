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
#include "tests/endtoend/driver/weston.h"
#include "tests/endtoend/samelook.h"
#include "tests/smoke/xvfbserver.h"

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

// The same with a look at the title screen and the set-up table on the way.
TScript LookingUpToTheDeal()
{
    return TScript{} << Wait(kSplash) << Look("title screen") << Click(PushButton) << Wait(kDialog)
                     << Look("set-up table") << Click(PushButton) << Wait(kDeal) << Look("dealt");
}

TScript DragAndLook(const TDragPlaces& drag, const char* look)
{
    return TScript{} << Drag(drag.From, drag.To) << Wait(1500) << Look(look);
}

// The same drag with a look while the card is held over its goal: the drag must show.
TScript DragHeldAndLook(const TDragPlaces& drag, const std::string& look)
{
    TScript held = Drag(drag.From, drag.To);
    held.pop_back(); // the release
    return held << Wait(300) << Look("held, then " + look) << Release() << Wait(1500) << Look(look);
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
    // Why the case is not played on Wayland: it cannot be there, or what it adds to the other
    // cases is the same on every window system.
    const char* OnlyOnX = nullptr;
    // Played by the Windows program under Wine too: a few cases that each take a start
    // through many steps, since a start under Wine is slow.
    bool Windows = false;
};

TCase OnlyOnX(TCase c, const char* why)
{
    c.OnlyOnX = why;
    return c;
}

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
    // Wayland plays one case of each kind: the others differ only in the game's rules or
    // settings, which the window system does not touch.
    constexpr const char* kSameOnEveryWindowSystem = "another case of a kind Wayland plays once";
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
    add(OnlyOnX({"TitleScreenOfCardSet3BrownGreenBack",
                 TScript{} << Wait(kSplash) << Look("title screen") << Type(VK_ESCAPE) << Wait(500),
                 SettingsText(3, 2, 2, false),
                 true,
                 {}},
                kSameOnEveryWindowSystem));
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
        const char* onlyOnX = several ? kSameOnEveryWindowSystem : nullptr;
        add(OnlyOnX({several ? "CardOntoAColumnSeveralCardsMode" : "CardOntoAColumn",
                     UpToTheDeal() << DragAndLook(CardOntoColumn(), "laid"), SettingsText(1, 0, 0, several), false,
                     ExpectLaidOntoColumn},
                    onlyOnX));
        add(OnlyOnX({several ? "CardOntoAFoundationSeveralCardsMode" : "CardOntoAFoundation",
                     UpToTheDeal() << DragAndLook(CardOntoFoundation(), "laid"), SettingsText(1, 0, 0, several), false,
                     ExpectLaidOntoFoundation},
                    onlyOnX));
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
        add(OnlyOnX(run, kSameOnEveryWindowSystem));
    }
    add({"RefusedCardSlidesBack",
         UpToTheDeal() << DragAndLook(CardRefusedByColumn(), "back"),
         {},
         false,
         ExpectUnchanged});
    add(OnlyOnX({"Refused40PixelsSidewaysWithoutTheStopSign",
                 UpToTheDeal() << DragAndLook(CardSidewaysOntoARefusingNeighbour(40), "back"),
                 {},
                 false,
                 ExpectUnchanged},
                kSameOnEveryWindowSystem));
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
        add(OnlyOnX({steps > 1 ? "DragOutOfTheWindowSlowlyAndBack" : "DragOutOfTheWindowFastAndBack",
                     UpToTheDeal() << DragThrough({there.From, outside, there.To}, steps) << Wait(1500) << Look("laid"),
                     {},
                     false,
                     ExpectLaidOntoColumn},
                    steps > 1 ? nullptr : kSameOnEveryWindowSystem));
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
        add(OnlyOnX({"PointerShapes",
                     TScript{} << Wait(kSplash) << MoveTo(280, 300) << Wait(300) << Look("over the title screen")
                               << MoveTo(PushButton) << Wait(300) << Look("over Weiter") << Click(PushButton)
                               << Wait(kDialog) << MoveTo(Stock) << Wait(300) << Look("over the stock before Start")
                               << Click(PushButton) << Wait(kDeal) << MoveTo(Stock) << Wait(300)
                               << Look("over the stock") << MoveTo(drag.From) << Wait(300) << Look("over a card")
                               << Press() << MoveTo(drag.To) << Wait(300) << Look("holding the card") << Release()
                               << Wait(1500) << Look("laid"),
                     {},
                     false,
                     {}},
                    "the compositor draws the pointer into its output, where the screen cannot tell it"));
    }
    // A change of the screen's resolution: the information dialog, centred on the new screen,
    // whose "OK" ends the program; on the title screen, and during a game, where the quit
    // question comes first.
    constexpr const char* kOutputKeepsItsSize = "a nested compositor's output keeps its size";
    add(OnlyOnX({"ResolutionChangeOnTheTitleScreen",
                 TScript{} << Wait(kSplash) << ChangeTheScreenTo(1024, 768) << Wait(1500)
                           << LookAtTheScreen("information") << Click(InformationOk) << Wait(1000),
                 {},
                 true,
                 {}},
                kOutputKeepsItsSize));
    add(OnlyOnX({"ResolutionChangeDuringAGame",
                 UpToTheDeal() << ChangeTheScreenTo(1024, 768) << Wait(1500) << LookAtTheScreen("information")
                               << Click(InformationOk) << Wait(kDialog) << LookAtTheScreen("the quit question")
                               << Click(QuestionYes) << Wait(1000),
                 {},
                 true,
                 {}},
                kOutputKeepsItsSize));
    // A second start ends at once and brings the first to the front, over another window.
    add(OnlyOnX({"SecondStartRaisesTheFirst",
                 UpToTheDeal() << CoverTheScreen() << StartAgain() << Wait(1000) << Look("raised"),
                 {},
                 false,
                 {}},
                "the other program's window would be an X window over the compositor's output"));
    // The quit question, asked three ways and answered four.
    constexpr const char* kNoCompositorsClose = "the compositor offers no close of a borderless window";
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
    add(OnlyOnX(
        {"QuitByTheWindowManagersCloseAnsweredEnter",
         UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Type(VK_RETURN) << Wait(500),
         {},
         true,
         {}},
        kNoCompositorsClose));
    add(OnlyOnX({"QuitByTheWindowManagersCloseAnsweredNeinThenEnter",
                 UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Click(QuestionNo)
                               << Wait(kDialog) << CloseByWindowManager() << Wait(kDialog) << Look("asked again")
                               << Type(VK_RETURN) << Wait(500),
                 {},
                 true,
                 {}},
                kNoCompositorsClose));
    add(OnlyOnX({"QuitByTheWindowManagersCloseAnsweredNeinThenJa",
                 UpToTheDeal() << CloseByWindowManager() << Wait(kDialog) << Look("question") << Click(QuestionNo)
                               << Wait(kDialog) << Look("answered NEIN") << CloseByWindowManager() << Wait(kDialog)
                               << Look("asked again") << Click(QuestionYes) << Wait(500),
                 {},
                 true,
                 ExpectUnchanged},
                kNoCompositorsClose));
    // A game from the title screen to its end in one start each, as the Windows program's
    // cases: the drags held over their goals, the settings file after the end.
    add(OnlyOnX({.Name = "AGameFromTheTitleScreenToJa",
                 .Script = LookingUpToTheDeal()
                           << DragHeldAndLook(CardOntoColumn(), "laid")
                           << DragHeldAndLook(CardRefusedByColumn(), "back") << Type(VK_ESCAPE) << Wait(kDialog)
                           << Look("question") << Click(QuestionNo) << Wait(kDialog) << Look("answered NEIN")
                           << Type(VK_ESCAPE) << Wait(kDialog) << Click(QuestionYes) << Wait(500),
                 .Settings = {},
                 .EndsItself = true,
                 .Check =
                     [](const std::vector<TLook>& looks) {
                         EXPECT_EQ(looks[4].Table.Laid, looks[2].Table.Laid) << looks[4].Name;
                         EXPECT_NE(looks[4].Table.Columns, looks[2].Table.Columns) << looks[4].Name;
                         EXPECT_EQ(looks[6].Table, looks[4].Table) << looks[6].Name;
                         EXPECT_EQ(looks[8].Table, looks[4].Table) << looks[8].Name;
                     },
                 .Windows = true},
                kSameOnEveryWindowSystem));
    add(OnlyOnX({.Name = "CardSet3OntoAFoundationAStockRowTheStopSignThenTheWindowManagersClose",
                 .Script = LookingUpToTheDeal()
                           << DragHeldAndLook(CardOntoFoundation(), "laid") << Click(Stock) << Wait(1500)
                           << Look("a row from the stock")
                           << DragHeldAndLook(CardSidewaysOntoARefusingNeighbour(41), "back") << CloseByWindowManager()
                           << Wait(kDialog) << Look("question") << Type(VK_RETURN) << Wait(500),
                 .Settings = SettingsText(3, 2, 2, true),
                 .EndsItself = true,
                 .Check =
                     [](const std::vector<TLook>& looks) {
                         EXPECT_EQ(looks[4].Table.Laid, looks[2].Table.Laid + 1) << looks[4].Name;
                         EXPECT_EQ(looks[5].Table.Dealt, looks[4].Table.Dealt + 8) << looks[5].Name;
                         EXPECT_EQ(looks[7].Table, looks[5].Table) << looks[7].Name;
                     },
                 .Windows = true},
                kNoCompositorsClose));
    // The first deal card by card: the top strip of each card of the three rows shows, in the
    // order the cards are dealt: row by row, each from the left column to the right one.
    add(OnlyOnX({"TheDealCardByCard", TheDealCardByCard(), {}, false, {}}, kSameOnEveryWindowSystem));
    // The splash frame by frame, for the tables of two heights.
    for (const int set : {0, 2}) {
        TCase splash{set == 0 ? "SplashFrameByFrame" : "SplashFrameByFrameOfCardSet3",
                     {},
                     set == 0 ? std::string() : SettingsText(1, 0, set, false),
                     false,
                     ExpectTheSplashRollsUp};
        splash.Deferred = SplashFrameByFrame;
        splash.Timed = true;
        add(OnlyOnX(splash, "a compositor shows the splash beside the main window, not over it"));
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
        won.OnlyOnX = "a game takes some 40 s, and what it adds to the other cases is the same on every window system";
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

struct TDesktopCase {
    const char* Name;
    TDesktop Kind;
    bool Wine = false; // the Windows program, named by LV_WINDOWS_PROGRAM, in the prefix of WINEPREFIX
};

// GDI's glyphs under Wine against FreeType's: the ink's box may lie this many pixels away.
constexpr int kInkTolerance = 2;

// Names in the test's output, in place of the bytes of the objects.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }
void PrintTo(const TDesktopCase& d, std::ostream* out) { *out << d.Name; }

class EndToEnd : public testing::TestWithParam<std::tuple<TCase, TDesktopCase>> {};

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

// On a compositor that places windows itself: each window the headless program shows above
// the main one, found on the screen and showing the same but for the pointer.
void ExpectTheWindowsAbove(const TLook& seen, const TLook& wanted)
{
    ASSERT_EQ(seen.Above.size(), wanted.Above.size()) << seen.Name;
    for (std::size_t k = 0; k < wanted.Above.size(); ++k) {
        const TShownWindow& found = seen.Above[k];
        if (found.Frame.Empty()) {
            ADD_FAILURE() << seen.Name << ": no " << wanted.Above[k].Area.Width() << "x"
                          << wanted.Above[k].Area.Height() << " window on the screen";
            continue;
        }
        const TRect pointer = OffsetRect(seen.PointerArea, -found.Area.Left, -found.Area.Top);
        const auto same = SameFrames(found.Frame, wanted.Above[k].Frame, {pointer});
        EXPECT_TRUE(same) << seen.Name << ", the window above the main one: " << same.message();
    }
}

TEST_P(EndToEnd, TheServerShowsWhatTheHeadlessProgramShows)
{
    const auto& [c, desktop] = GetParam();
    if (c.Pending != nullptr && std::getenv("LV_ENDTOEND_PENDING") == nullptr)
        GTEST_SKIP() << "pending: " << c.Pending;
    if (c.OnlyOn != nullptr && std::string(c.OnlyOn) != desktop.Name)
        GTEST_SKIP() << "played on " << c.OnlyOn << " only";
#ifdef __SANITIZE_ADDRESS__
    // Seen: a step of the splash, 70 ms, passed while the sanitised test read the window.
    if (c.Timed)
        GTEST_SKIP() << "a sanitised build reads the window too slowly to see every frame of an animation";
#endif
    const bool onCompositor = desktop.Kind == TDesktop::Weston;
    if (onCompositor && !WestonInstalled()) {
        if (DisplayRequired())
            FAIL() << "weston is not installed (scripts/setup installs it)";
        GTEST_SKIP() << "weston is not installed";
    }
    TStart start;
    start.Settings = c.Settings;
    start.Seed = c.Seed;
    if (desktop.Wine) {
        const char* program = std::getenv("LV_WINDOWS_PROGRAM");
        if (program == nullptr) {
            if (DisplayRequired())
                FAIL() << "LV_WINDOWS_PROGRAM names no Windows program to play under Wine";
            GTEST_SKIP() << "LV_WINDOWS_PROGRAM names no Windows program to play under Wine";
        }
        start.WindowsProgram = program;
    }
    const TScript script = c.Deferred ? c.Deferred(start) : c.Script;
    const TPlayed reference = PlayOnHeadless(start, script);
    const TPlayed real = PlayOnX(start, script, desktop.Kind, reference);
    ASSERT_EQ(real.Looks.size(), reference.Looks.size()) << real.Log;
    for (std::size_t i = 0; i < real.Looks.size(); ++i) {
        const TLook& seen = real.Looks[i];
        const TLook& wanted = reference.Looks[i];
        // A compositor puts the window where it likes.
        if (onCompositor)
            EXPECT_TRUE(seen.Window.Width() == wanted.Window.Width() && seen.Window.Height() == wanted.Window.Height())
                << seen.Name << ": the window is " << seen.Window.Width() << " x " << seen.Window.Height();
        else
            EXPECT_EQ(seen.Window, wanted.Window)
                << seen.Name
                << (desktop.Wine
                        ? " (Wine's desktop keeps the size of the display its prefix was made on: 1280 x 1024 here)"
                        : "");
        std::vector<TRect> ignored{reference.Clock};
        ignored.insert(ignored.end(), seen.Unseen.begin(), seen.Unseen.end());
        // Under Wine the texts are another engine's: there the ink is compared instead.
        if (desktop.Wine)
            for (const TTextBox& text : wanted.Texts)
                ignored.push_back(text.Area);
        const auto same = SameFrames(seen.Frame, wanted.Frame, ignored, wanted.Desktop);
        EXPECT_TRUE(same) << seen.Name << ": " << same.message();
        if (desktop.Wine) {
            const auto ink = SameInk(seen, wanted, reference.Clock, kInkTolerance);
            EXPECT_TRUE(ink) << seen.Name << ": " << ink.message();
            std::cout << seen.Name << ": " << ink.message() << "\n";
        }
        if (onCompositor)
            ExpectTheWindowsAbove(seen, wanted);
        // The X server's pointer is the compositor's there, not the program's.
        const bool pointerShown = c.Pointer && !onCompositor;
        if (pointerShown && wanted.PointerHidden) {
            ASSERT_TRUE(seen.Pointer) << seen.Name << ": the server shows no pointer";
            EXPECT_TRUE(std::all_of(seen.Pointer->Argb.begin(), seen.Pointer->Argb.end(),
                                    [](std::uint32_t argb) { return argb >> 24 == 0; }))
                << seen.Name << ": the pointer shows";
        }
        if (pointerShown && wanted.Pointer) {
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

std::vector<TCase> WaylandCases()
{
    std::vector<TCase> cases = Cases();
    std::erase_if(cases, [](const TCase& c) { return c.OnlyOnX != nullptr; });
    return cases;
}

std::vector<TCase> WindowsCases()
{
    std::vector<TCase> cases = Cases();
    std::erase_if(cases, [](const TCase& c) { return !c.Windows; });
    return cases;
}

std::string CaseName(const testing::TestParamInfo<EndToEnd::ParamType>& info)
{
    return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(Linux, EndToEnd,
                         testing::Combine(testing::ValuesIn(Cases()),
                                          testing::Values(TDesktopCase{"Xvfb", TDesktop::Xvfb},
                                                          TDesktopCase{"openbox", TDesktop::Openbox})),
                         CaseName);
// The program natively on Wayland, under a nested weston whose output the Xvfb shows.
INSTANTIATE_TEST_SUITE_P(Wayland, EndToEnd,
                         testing::Combine(testing::ValuesIn(WaylandCases()),
                                          testing::Values(TDesktopCase{"weston", TDesktop::Weston})),
                         CaseName);
// The Windows program under Wine, run by the Windows build's tests in their Wine prefix.
INSTANTIATE_TEST_SUITE_P(Wine, EndToEnd,
                         testing::Combine(testing::ValuesIn(WindowsCases()),
                                          testing::Values(TDesktopCase{"openbox", TDesktop::Openbox, true})),
                         CaseName);

} // namespace
