// The splash window: laid over the main window, rolled up in steps, its timer left as the clock.
#include <cctype>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "titlebarfixture.h"

namespace {

// "hh:nn:ss": hours 00 to 23, minutes and seconds 00 to 59.
bool IsClockText(const std::string& s)
{
    // Reads two digits as a number: "23" gives 2 * 10 + 3 = 23 and passes for hours, "24" exceeds
    // the limit of 23.
    auto two = [&](std::size_t at, int most) {
        return std::isdigit(static_cast<unsigned char>(s[at])) && std::isdigit(static_cast<unsigned char>(s[at + 1]))
               && (s[at] - '0') * 10 + (s[at + 1] - '0') <= most;
    };
    // The length is tested first, so the indexes that follow, up to 7, stay within the string.
    return s.size() == 8 && s[2] == ':' && s[5] == ':' && two(0, 23) && two(3, 59) && two(6, 59);
}

constexpr TColor kSlatLine = 0x006080;
constexpr TColor kSlatFace = 0xD0E0EF;

// One timer event: tick is taken before the handler runs, the other values after it, so they show
// what the event left behind.
struct TStep {
    std::uint32_t tick;
    int height;
    int m;
    bool visible;
};

class SplashTest : public TTitleBarTest {
protected:
    // Shows the splash again with the given height, as at the main window's first activation,
    // and records every event of its timer as the roll-up runs to its end.
    std::vector<TStep> RollUp(int height)
    {
        // Resized while hidden, and the time is taken just before the showing, so that the events
        // can be measured from it.
        Form5->Hide();
        Form5->SetBounds(f().Left(), f().Top(), f().Width(), height);
        shown_ = Ticks();
        Form5->Show();
        // Taken before any timer event, so these are the slats as first shown; firstSlats_ follows
        // after the first event.
        shownSlats_ = Form5->Image2->Picture();
        std::vector<TStep> steps;
        // Wraps the form's own handler, which still does the rolling; the wrapper only records.
        Form5->Timer1->OnTimer = [&steps, this](TObject* s) {
            const std::uint32_t at = Ticks();
            Form5->Timer1Timer(s);
            steps.push_back({at, Form5->Height(), Form5->m, Form5->Visible()});
            if (steps.size() == 1)
                firstSlats_ = Form5->Image2->Picture();
        };
        // Longer than the roll-up, whose last event comes 1740 ms after the showing.
        Wait(3000);
        return steps;
    }

    std::uint32_t shown_ = 0;
    TBitmap shownSlats_;
    TBitmap firstSlats_;
};

class SplashCoverTest : public TTitleBarTest, public testing::WithParamInterface<int> {};

TEST_P(SplashCoverTest, CoversTheMainWindowAtTheFirstActivation)
{
    const int set = GetParam();
    // The card set comes from the settings the program starts with, so it already holds when the
    // splash is first laid over the main window.
    Start("weka=" + std::to_string(set) + "\r\n");
    ASSERT_EQ(f().welche, set);
    EXPECT_TRUE(Form5->Visible());
    EXPECT_EQ(Form5->BoundsRect(), f().BoundsRect());
    // The order runs from bottom to top, so the last window is the topmost.
    EXPECT_EQ(backend().ZOrder().back(), Form5->WindowId());
    EXPECT_EQ(Form5->Image2->Picture().Height(), f().Height());
    EXPECT_EQ(Form5->Label1->Left(), (Form5->ClientWidth() - Form5->Label1->Width()) / 2);
    EXPECT_EQ(Form5->Label1->Top(), Form5->Image1->Top() + Form5->Image1->Height() + (set == 0 ? 37 : 25));
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashCoverTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "CardSet" + std::to_string(info.param); });

struct TRollCase {
    const char* name;
    const char* settings;
    bool sound;
};

class RollUpTest : public SplashTest, public testing::WithParamInterface<TRollCase> {};

TEST_P(RollUpTest, SevenStepsAndTheEighthEventCloses)
{
    Start(GetParam().settings);
    Wait(3000); // the first roll-up, at the main window's height
    // Drops the sound of the first roll-up, so that only the replay's is counted below.
    backend().ClearSounds();
    // The first roll-up has counted m down; both values are put back to replay it from the start.
    Form5->m = 25;
    Form5->rll = true;

    const std::vector<TStep> steps = RollUp(421);
    ASSERT_EQ(steps.size(), 8u);
    // Each step takes 50 off the height: 421 - 50 = 371, down to 421 - 350 = 71 after the seventh.
    const int heights[] = {371, 321, 271, 221, 171, 121, 71};
    // 900 ms after the showing, then 350 ms for the sound, then every 70 ms.
    EXPECT_EQ(steps[0].tick, shown_ + 900);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].height, heights[i]);
        EXPECT_EQ(steps[i].m, 24 - static_cast<int>(i));
        EXPECT_TRUE(steps[i].visible);
        if (i > 0) {
            // The first event begins at 900 and holds the program for 350 ms, so the second comes
            // at 1250 + 70 = 1320.
            EXPECT_EQ(steps[i].tick, shown_ + 1250 + 70 * i);
        }
    }
    EXPECT_EQ(steps[7].tick, shown_ + 1250 + 70 * 7);
    // The closing event still takes its 50 (71 - 50 = 21) but leaves m at the 18 of the seventh
    // step.
    EXPECT_EQ(steps[7].height, 21);
    EXPECT_EQ(steps[7].m, 18);
    EXPECT_FALSE(steps[7].visible);
    EXPECT_FALSE(Form5->Visible());

    if (GetParam().sound) {
        ASSERT_EQ(backend().Sounds().size(), 1u);
        EXPECT_EQ(backend().Sounds()[0].Name, "rollo");
        EXPECT_EQ(backend().Sounds()[0].Mode, TSoundMode::Async);
        EXPECT_EQ(backend().Sounds()[0].Start, shown_ + 900);
    } else {
        EXPECT_TRUE(backend().Sounds().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Splash, RollUpTest,
                         testing::Values(TRollCase{"WithSound", "", true}, TRollCase{"SoundOff", "ton=0\r\n", false}),
                         [](const testing::TestParamInfo<TRollCase>& info) { return info.param.name; });

TEST_F(SplashTest, SlatsAreRedrawnOnePixelThinnerAtEveryStep)
{
    Start();
    Wait(3000);
    Form5->m = 25;
    Form5->rll = true;
    RollUp(421);
    // The slat height equals m: 25 at the showing, 24 after the first event. Lines are thus
    // expected in rows 0, 25, 50 and 75, then in rows 0, 24, 48 and 72.
    for (auto [picture, line] : {std::pair{&shownSlats_, 25}, std::pair{&firstSlats_, 24}}) {
        SCOPED_TRACE(line);
        for (int y = 0; y <= 3 * line; ++y)
            EXPECT_EQ(picture->Pixel(10, y), y % line == 0 ? kSlatLine : kSlatFace) << "row " << y;
    }
}

TEST_F(SplashTest, NameIsCentredAndMovesUpWhileSqueezed)
{
    Start();
    const TImage& name = *Form5->Image1;
    EXPECT_TRUE(name.Stretch());
    EXPECT_TRUE(name.Transparent());
    EXPECT_EQ(name.Left(), (Form5->ClientWidth() - name.Picture().Width()) / 2);
    EXPECT_EQ(name.Top(), (Form5->ClientHeight() - name.Picture().Height()) / 2);
    // Copied now, because name refers to the live image and changes with the step.
    const int top = name.Top(), height = name.Height();
    // Falls between the end of the first event at 1250 ms and the second event at 1320 ms.
    Wait(1260); // the first step
    ASSERT_EQ(Form5->Height(), f().Height() - 50);
    // Half of the 50 lost rows keeps the name centred; the rest is an extra rise from the new
    // client height, in whole pixels: 371 / 55 = 6.
    EXPECT_EQ(name.Top(), top - 25 - Form5->ClientHeight() / 55);
    EXPECT_EQ(name.Height(), height - 1);
    // The gap below the name shrinks from 37 to 12 with the first step.
    EXPECT_EQ(Form5->Label1->Top(), name.Top() + name.Height() + 37 - 25);
}

TEST_F(SplashTest, TheTimerBecomesTheClock)
{
    Start();
    f().Label13->SetCaption("");
    std::uint32_t lastEvent = 0;
    std::string clockAtTheEnd;
    Form5->Timer1->OnTimer = [&](TObject* s) {
        const std::uint32_t at = Ticks();
        Form5->Timer1Timer(s);
        // Zero means not seen yet, so only the event that hides the splash is recorded, not the
        // clock events after it.
        if (!Form5->Visible() && lastEvent == 0) {
            lastEvent = at;
            clockAtTheEnd = f().Label13->Caption();
        }
    };
    Wait(3000);
    ASSERT_NE(lastEvent, 0u);
    EXPECT_TRUE(IsClockText(clockAtTheEnd)) << clockAtTheEnd;
    EXPECT_EQ(Form5->Timer1->Interval(), 500u);
    // From the last event on, the clock is renewed every 500 ms.
    std::uint32_t next = lastEvent + 500;
    // Moves on to the first renewal still ahead: with the last event at 1740 and the time at 3000,
    // next goes 2240, 2740, 3240. The signed difference also holds when the tick counter wraps,
    // and a next in the future keeps the unsigned wait below from underflowing.
    while (static_cast<std::int32_t>(next - Ticks()) <= 0)
        next += 500;
    for (int i = 0; i < 3; ++i, next += 500) {
        f().Label13->SetCaption("");
        // Stops one millisecond short of the renewal, where the emptied caption must still be
        // empty; the next millisecond must fill it.
        Wait(next - 1 - Ticks());
        EXPECT_EQ(f().Label13->Caption(), "") << "too early";
        Wait(1);
        EXPECT_TRUE(IsClockText(f().Label13->Caption())) << f().Label13->Caption();
    }
}

TEST(OutlineTextOut, FillsTheTextAndRingsItWithTheOutline)
{
    constexpr TColor kPaper = 0x123456, kRand = 0x8D8DA3, kFlaeche = 0xC8D8E8;
    TFont font;
    font.Name = "Arial";
    font.Height = 30;
    // Without smoothing a pixel is either text or not, which the exact colour comparison below
    // needs.
    font.Quality = TFontQuality::fqNonAntialiased;
    if (FindFontFace(font) == nullptr)
        GTEST_SKIP() << "no font";
    // The plain glyphs, for comparison.
    TBitmap mask(80, 50);
    mask.Canvas().Font = font;
    mask.Canvas().Brush.Style = TBrushStyle::bsClear;
    mask.Canvas().TextOut(10, 8, "Lv");

    TBitmap out(80, 50);
    TCanvas& c = out.Canvas();
    c.Brush.Color = kPaper;
    c.FillRect(Rect(0, 0, 80, 50));
    c.Font = font;
    OutlineTextOut(c, 10, 8, "Lv", kRand, kFlaeche);
    auto ink = [&](int x, int y) { return mask.Pixel(x, y) == clBlack; };
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) {
            // True if the text covers the pixel or one of its eight neighbours: with text at (20,
            // 20), the pixel (21, 21) is near, but (22, 20) is not on that account.
            bool near = false;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    near = near || ink(x - i, y - j);
            // Text is tested first, because a text pixel is also near itself and would otherwise
            // be expected in the outline's colour.
            const TColor expected = ink(x, y) ? kFlaeche : near ? kRand : kPaper;
            ASSERT_EQ(out.Pixel(x, y), expected) << x << ", " << y;
        }
}

} // namespace
