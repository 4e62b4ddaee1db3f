/*
 * Builds scripts whose timing comes from the game itself. One plays a probing script headlessly
 * first and turns the changes it noted into timed looks; the other finds the areas to watch while
 * it runs.
 */
#include "tests/endtoend/driver/animations.h"

#include <memory>

#include <gtest/gtest.h>

#include "dialogs/unit5.h"
#include "platform/controls/application.h"
#include "tests/endtoend/driver/places.h"

// Each height is looked at halfway between its changes on the headless clock, which a first
// headless start finds by noting the height every millisecond.
TScript SplashFrameByFrame(const TStart& start)
{
    struct TChange {
        std::uint32_t Tick;
        int Height;
    };
    auto changes = std::make_shared<std::vector<TChange>>();
    auto first = std::make_shared<std::uint32_t>(0);
    TScript probe;
    for (int ms = 0; ms < 6000; ++ms)
        probe << Probe(1, [=](const TForm1&) {
            const std::uint32_t tick = Application->GetTickCount();
            const int height = Form5 != nullptr && Form5->Visible() ? Form5->Height() : 0;
            // The tick of the first probe is the base from which the first look's delay is
            // counted.
            if (changes->empty() && *first == 0)
                *first = tick;
            // Heights of 0 before the splash are skipped, so the list opens with a showing height
            // and then holds changes alone.
            if (changes->empty() ? height != 0 : height != changes->back().Height)
                changes->push_back({tick, height});
        });
    PlayOnHeadless(start, probe);
    if (changes->size() < 2 || changes->back().Height != 0) {
        ADD_FAILURE() << "the splash did not come and go within 6 s on the headless clock";
        return {};
    }
    TScript s;
    std::uint32_t at = *first;
    for (std::size_t i = 0; i < changes->size(); ++i) {
        const TChange& c = (*changes)[i];
        // Changes at ticks 100 and 140 give a look at 120; the last change has no successor and is
        // looked at 200 ms later. Each delay counts from the look before.
        const std::uint32_t look = i + 1 < changes->size() ? (c.Tick + (*changes)[i + 1].Tick) / 2 : c.Tick + 200;
        s << ShownLook(c.Height != 0 ? "the splash " + std::to_string(c.Height) + " high" : "the splash gone",
                       look - at);
        at = look;
    }
    return s;
}

TScript TheDealCardByCard()
{
    // Shared because the watch gets its function before the probe has filled the strips.
    auto strips = std::make_shared<std::vector<TRect>>();
    return TScript{} << Wait(4000) << Click(PushButton) << Wait(800)
                     << Probe(0, [strips](const TForm1& f) { *strips = TopStripsOfTheFirstRows(f); })
                     << Click(PushButton) << WatchAreas([strips] { return *strips; }, 10000) << Wait(3000)
                     << Look("dealt");
}
