// The real program as a player meets it: started on a private X server (with and without a
// window manager), played with real input, and what the server shows compared pixel for
// pixel with what the headless program shows for the same seed and the same input. One case
// is one start of the program.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "tests/endtoend/places.h"
#include "tests/endtoend/play.h"

namespace {

// Long enough for the splash to roll up on a loaded machine; the still frame does the rest.
constexpr std::uint32_t kSplash = 4000;
constexpr std::uint32_t kDeal = 3000;

TScript UpToTheDeal()
{
    TScript s;
    s << Wait(kSplash) << Click(PushButton) << Wait(800) << Click(PushButton) << Wait(kDeal);
    return s;
}

struct TCase {
    const char* Name;
    TScript Script;
    std::string Settings;
};

std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    auto add = [&cases](const char* name, TScript script, std::string settings = {}) {
        cases.push_back({name, std::move(script), std::move(settings)});
    };
    add("TitleScreenThenEscape", TScript{} << Wait(kSplash) << Look("title screen") << Type(VK_ESCAPE) << Wait(500));
    add("SetUpTableAndTheDeal", TScript{} << Wait(kSplash) << Click(PushButton) << Wait(800) << Look("set-up table")
                                         << Click(PushButton) << Wait(kDeal) << Look("three rows dealt")
                                         << Click(Stock) << Wait(1500) << Look("a row from the stock"));
    {
        const TDragPlaces drag = CardOntoColumn();
        add("CardDraggedOntoAColumn", UpToTheDeal() << Drag(drag.From, drag.To) << Wait(800) << Look("laid"));
    }
    {
        const TDragPlaces drag = CardOntoFoundation();
        add("CardDraggedOntoAFoundation", UpToTheDeal() << Drag(drag.From, drag.To) << Wait(800) << Look("laid"));
    }
    {
        const TDragPlaces drag = CardRefusedByColumn();
        add("RefusedCardSlidesBack", UpToTheDeal() << Drag(drag.From, drag.To) << Wait(1500) << Look("back"));
    }
    add("QuitQuestionByEscapeAnsweredNoThenYes",
        UpToTheDeal() << Type(VK_ESCAPE) << Wait(800) << Look("question") << Click(QuestionNo) << Wait(800)
                      << Look("answered NEIN") << Type(VK_ESCAPE) << Wait(800) << Click(QuestionYes) << Wait(500));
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

std::string SaveForAHuman(const std::string& name, const TBitmap& frame)
{
    const std::string path = std::string(LV_BINARY_DIR) + "/endtoend-failures/" + name + ".bmp";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto bytes = frame.SaveToBMP();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The count of differing pixels outside the clock, and the first of them.
testing::AssertionResult SameLook(const TLook& real, const TLook& reference, const TRect& clock)
{
    if (real.Frame.Width() != reference.Frame.Width() || real.Frame.Height() != reference.Frame.Height())
        return testing::AssertionFailure() << "the window is " << real.Frame.Width() << " x " << real.Frame.Height()
                                           << " instead of " << reference.Frame.Width() << " x "
                                           << reference.Frame.Height();
    int count = 0;
    TPoint first;
    for (int y = 0; y < real.Frame.Height(); ++y)
        for (int x = 0; x < real.Frame.Width(); ++x)
            if (real.Frame.Pixel(x, y) != reference.Frame.Pixel(x, y) &&
                !(x >= clock.Left && x < clock.Right && y >= clock.Top && y < clock.Bottom) && count++ == 0)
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
    TStart start;
    start.Settings = c.Settings;
    const TPlayed reference = PlayOnHeadless(start, c.Script);
    const TPlayed real = PlayOnX(start, c.Script, desktop.WindowManager, reference);
    ASSERT_EQ(real.Looks.size(), reference.Looks.size()) << real.Log;
    for (std::size_t i = 0; i < real.Looks.size(); ++i) {
        const TLook& seen = real.Looks[i];
        const TLook& wanted = reference.Looks[i];
        EXPECT_EQ(seen.Window, wanted.Window) << seen.Name;
        const auto same = SameLook(seen, wanted, reference.Clock);
        EXPECT_TRUE(same) << seen.Name << ": " << same.message() << "; saved "
                          << SaveForAHuman(std::string(c.Name) + "-" + desktop.Name + "-" + std::to_string(i) + "-real",
                                           seen.Frame)
                          << " and the reference beside it";
        if (!same)
            SaveForAHuman(std::string(c.Name) + "-" + desktop.Name + "-" + std::to_string(i) + "-reference",
                          wanted.Frame);
    }
    EXPECT_EQ(real.ExitCode, 0) << real.Log;
    EXPECT_EQ(real.Settings, reference.Settings);
}

INSTANTIATE_TEST_SUITE_P(Linux, EndToEnd,
                         testing::Combine(testing::ValuesIn(Cases()),
                                          testing::Values(TDesktop{"Xvfb", false}, TDesktop{"openbox", true})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

} // namespace
