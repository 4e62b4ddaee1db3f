/*
 * Runs JoinedPuts over a table of changed rectangles and checks which ones it merges, clips to the
 * bounds or drops.
 */
#include "platform/backend/common/putrects.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinedPuts, JoinsWhatCostsNoMoreAndKeepsEveryChangedPixel)
{
    struct TCase {
        const char* what;
        std::vector<TRect> changed;
        // Pixels a joined rectangle may cover beyond the summed areas of its parts: in the gap
        // cases 250 against 200, so 50 joins and 49 does not.
        long spare;
        std::vector<TRect> puts;
    };
    const TRect bounds = Rect(0, 0, 100, 100);
    const TCase cases[] = {
        {"a card moved by 3, 2: its old and new place", {Rect(10, 10, 64, 82), Rect(13, 12, 67, 84)}, 0, {Rect(10, 10, 67, 84)}},
        {"two cards far apart", {Rect(0, 0, 20, 30), Rect(60, 60, 80, 90)}, 1024, {Rect(0, 0, 20, 30), Rect(60, 60, 80, 90)}},
        {"clipped to the window, outside dropped", {Rect(-5, -5, 20, 20), Rect(120, 0, 130, 10)}, 0, {Rect(0, 0, 20, 20)}},
        {"a joined one reaches one left before", {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), Rect(8, 0, 22, 10)}, 0, {Rect(0, 0, 30, 10)}},
        {"a gap costs more than spare", {Rect(0, 0, 10, 10), Rect(15, 0, 25, 10)}, 49, {Rect(0, 0, 10, 10), Rect(15, 0, 25, 10)}},
        {"a gap within spare", {Rect(0, 0, 10, 10), Rect(15, 0, 25, 10)}, 50, {Rect(0, 0, 25, 10)}},
        {"empty ones", {Rect(5, 5, 5, 20), TRect{}}, 1024, {}},
    };
    for (const TCase& c : cases) {
        const std::vector<TRect> puts = JoinedPuts(c.changed, bounds, c.spare);
        // Stops the test on a size mismatch, since the loop below indexes c.puts by the size of
        // puts.
        ASSERT_EQ(puts.size(), c.puts.size()) << c.what;
        for (std::size_t i = 0; i < puts.size(); ++i) {
            // Compared by position, so the order of the result counts too.
            EXPECT_EQ(puts[i], c.puts[i]) << c.what << ", put " << i;
        }
    }
}

} // namespace
