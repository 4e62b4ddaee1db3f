// The real program timed from outside, as a player sees it: how long a pointer move takes to
// show the dragged card moved, how long "Start" takes to show the last card of the deal, the
// pace of the deal's steps and of the splash's, on a private Xvfb without and with a window
// manager, and natively on Wayland under a nested weston; and the Windows program under Wine
// where LV_WINDOWS_PROGRAM names it (in the prefix of WINEPREFIX).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "tests/endtoend/driver/animations.h"
#include "tests/endtoend/driver/places.h"
#include "tests/endtoend/driver/realplayer.h"
#include "tests/smoke/xscreen.h"

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point t) { return std::chrono::duration<double, std::milli>(TClock::now() - t).count(); }

void PrintFigure(const char* what, std::vector<double> ms)
{
    if (ms.empty()) {
        std::printf("  %-44s no samples\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-44s median %7.2f ms   range %7.2f .. %7.2f ms   (%zu samples)\n", what, ms[ms.size() / 2],
                ms.front(), ms.back(), ms.size());
}

// Up to the set-up table, then "Start" pressed; then a card of a column gripped and moved.
struct TBenchScript {
    TScript ToSetUp = TScript{} << Wait(4000) << Click(PushButton) << Wait(800) << Look("set-up table");
    TScript Start = TScript{} << MoveTo(PushButton) << Press() << Release() << TimedLook("dealt", 3000);
    TScript Grip = TScript{} << MoveTo(CardOntoColumn().From) << Press() << Pause(200);
};

struct TBenchDesktop {
    const char* Name;
    TDesktop Kind;
    std::string WindowsProgram; // played under Wine
};

// What a look leaves out: the clock, what the screen cannot tell there (a compositor's
// pointer), and under Wine the texts, which another text engine draws.
std::vector<TRect> Ignored(const TLook& look, const TRect& clock, const std::vector<TTextBox>& texts = {})
{
    std::vector<TRect> ignored{clock};
    ignored.insert(ignored.end(), look.Unseen.begin(), look.Unseen.end());
    for (const TTextBox& text : texts)
        ignored.push_back(text.Area);
    return ignored;
}

TStart StartOn(const TBenchDesktop& desktop)
{
    TStart start;
    start.WindowsProgram = desktop.WindowsProgram;
    return start;
}

void Measure(const TBenchDesktop& desktop)
{
    std::printf("%s:\n", desktop.Name);
    const TBenchScript parts;
    TScript whole = TScript{} << parts.ToSetUp << parts.Start << parts.Grip;
    const TStart start = StartOn(desktop);
    const TPlayed reference = PlayOnHeadless(start, whole);
    TRealPlayer player(start, desktop.Kind, reference);
    if (!player.Started() || reference.Looks.size() < 2) {
        std::printf("  the program did not start\n");
        return;
    }
    for (const TAction& a : parts.ToSetUp)
        player.Perform(a);

    // "Start": every change of the window until it shows the dealt table.
    const TBitmap& dealt = reference.Looks[1].Frame;
    const std::vector<TTextBox> texts =
        desktop.WindowsProgram.empty() ? std::vector<TTextBox>{} : reference.Looks[1].Texts;
    for (std::size_t i = 0; i < 2; ++i)
        player.Perform(parts.Start[i]);
    TBitmap last = player.LookNow("").Frame;
    const auto clicked = TClock::now();
    player.Perform(parts.Start[2]);
    std::vector<double> changes;
    while (MsSince(clicked) < 10000) {
        TLook now = player.LookNow("");
        const std::vector<TRect> ignored = Ignored(now, reference.Clock);
        if (!SameOutside(now.Frame, last, ignored)) {
            changes.push_back(MsSince(clicked));
            if (SameOutside(now.Frame, dealt, Ignored(now, reference.Clock, texts)))
                break;
            last = std::move(now.Frame);
        }
    }
    PrintFigure("\"Start\" to the last card of the deal", {changes.empty() ? 0.0 : changes.back()});
    PrintFigure("the same on the headless program's clock", {static_cast<double>(reference.Looks[1].AnsweredInMs)});
    std::vector<double> steps;
    for (std::size_t i = 1; i < changes.size(); ++i)
        steps.push_back(changes[i] - changes[i - 1]);
    PrintFigure("the deal's pace per step (window reads)", steps);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // The drag: the strip right of the gripped card changes when the card has moved there.
    for (std::size_t i = parts.ToSetUp.size() + parts.Start.size(); i < whole.size(); ++i)
        player.Perform(whole[i]);
    const TPoint grip = reference.Moves.back();
    const TXWindow& window = player.MainWindow();
    std::vector<double> shown;
    for (int k = 1; k <= 40; ++k) {
        const TPoint at{window.Bounds.Left + grip.X + 3 * k, window.Bounds.Top + grip.Y};
        const TRect strip = Bounds(at.X + 24, at.Y - 30, 4, 60); // beyond the card's right edge (54 / 2 = 27)
        const auto before = ReadScreen(strip);
        const auto moved = TClock::now();
        player.X().MovePointer(at);
        while (MsSince(moved) < 1000) {
            const auto now = ReadScreen(strip);
            if (before && now && !SameOutside(*now, *before, {}))
                break;
        }
        shown.push_back(MsSince(moved));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    PrintFigure("pointer move to the dragged card shown", shown);
    player.X().Button(false);
}

// Each animation timed as a player sees it: from the input to the window showing what the
// headless program shows at its end, beside the headless program's own clock.
void MeasureAnimations(const TBenchDesktop& desktop)
{
    const TScript toTheDeal = TScript{} << Wait(4000) << Click(PushButton) << Wait(800) << Click(PushButton)
                                        << Wait(3000);
    const TDragPlaces refused = CardRefusedByColumn();
    const TDragPlaces laid = CardOntoFoundation();
    struct TAnimation {
        const char* What;
        TScript Script;
    };
    const TAnimation animations[] = {
        {"the splash's roll-up, from the program's start", TScript{} << TimedLook("rolled up", 8000)},
        {"a stock click to its row dealt", TScript{} << toTheDeal << Click(Stock) << TimedLook("row", 3000)},
        {"a refused card's slide back",
         TScript{} << toTheDeal << Drag(refused.From, refused.To) << TimedLook("back", 3000)},
        {"a card laid onto its foundation",
         TScript{} << toTheDeal << Drag(laid.From, laid.To) << TimedLook("laid", 3000)},
    };
    for (const TAnimation& a : animations) {
        const TStart start = StartOn(desktop);
        const TPlayed reference = PlayOnHeadless(start, a.Script);
        const TPlayed real = PlayOnX(start, a.Script, desktop.Kind, reference);
        if (real.Looks.empty() || reference.Looks.empty()) {
            std::printf("  %-44s the program did not start\n", a.What);
            continue;
        }
        // A compositor shows the splash as a window of its own, beside the main one.
        const bool splashBeside = desktop.Kind == TDesktop::Weston && &a == &animations[0];
        std::printf("  %-44s %7u ms, on the headless clock %7u ms%s\n", a.What, real.Looks.back().AnsweredInMs,
                    reference.Looks.back().AnsweredInMs, splashBeside ? " (the main window's first whole frame)" : "");
    }
}

// The step from each look to the next.
std::vector<double> Steps(const std::vector<double>& at)
{
    std::vector<double> steps;
    for (std::size_t i = 1; i < at.size(); ++i)
        steps.push_back(at[i] - at[i - 1]);
    return steps;
}

// The splash's roll-up step by step and the first deal card by card, as the cases look at
// them, beside the headless program's clock.
void MeasureFrameByFrame(const TBenchDesktop& desktop)
{
    TStart start;
    const TScript splash = SplashFrameByFrame(start);
    const TPlayed reference = PlayOnHeadless(start, splash);
    const TPlayed real = PlayOnX(start, splash, desktop.Kind, reference);
    // From the first step to the last height: the look before shows the splash whole, the
    // one after it gone, each whenever.
    std::vector<double> realAt, headlessAt;
    for (std::size_t i = 1; i + 1 < real.Looks.size() && i + 1 < reference.Looks.size(); ++i) {
        realAt.push_back(real.Looks[i].AnsweredInMs);
        headlessAt.push_back(reference.Looks[i].AnsweredInMs);
    }
    PrintFigure("the splash's pace per step", Steps(realAt));
    PrintFigure("the same on the headless program's clock", Steps(headlessAt));

    const TScript deal = TheDealCardByCard();
    const TPlayed dealReference = PlayOnHeadless(start, deal);
    const TPlayed dealt = PlayOnX(start, deal, desktop.Kind, dealReference);
    // Window reads take some milliseconds: cards that come faster share a read, and only the
    // mean from the first card to the last tells the pace.
    const std::vector<double>& shown = dealt.AreasShownAtMs;
    if (shown.size() > 1 && shown.front() >= 0 && shown.back() >= 0)
        PrintFigure("the first deal, first card to last, per card",
                    {(shown.back() - shown.front()) / static_cast<double>(shown.size() - 1)});
    else
        PrintFigure("the first deal, first card to last, per card", {});
}

} // namespace

int main()
{
    std::vector<TBenchDesktop> desktops = {
        {"Xvfb", TDesktop::Xvfb, {}},
        {"Xvfb with openbox", TDesktop::Openbox, {}},
        {"Wayland (nested weston on Xvfb)", TDesktop::Weston, {}},
    };
    if (const char* program = std::getenv("LV_WINDOWS_PROGRAM"))
        desktops.push_back({"Wine on Xvfb with openbox", TDesktop::Openbox, program});
    for (const TBenchDesktop& desktop : desktops) {
        Measure(desktop);
        MeasureAnimations(desktop);
        // A compositor shows the splash as a window of its own: the main window's area does
        // not show its steps.
        if (desktop.Kind != TDesktop::Weston)
            MeasureFrameByFrame(desktop);
    }
    return 0;
}
