/*
 * Checks how long pointer moves are held back: the refresh rate gives a frame length, and after a
 * delivered move the hold is what is left of that frame.
 */
#include "platform/backend/common/movepacing.h"

#include <gtest/gtest.h>

namespace {

TEST(MovePacing, FrameFollowsTheRefreshRate)
{
    struct TCase {
        int Hz;
        std::uint32_t FrameMs;
    };
    // 1000 / Hz rounded down, at least 1; rates of 0 or less count as 60 Hz.
    const TCase cases[] = {{60, 16}, {0, 16}, {-5, 16}, {75, 13}, {144, 6}, {1000, 1}, {5000, 1}, {30, 33}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TMovePacing::FrameMsOf(c.Hz), c.FrameMs) << c.Hz << " Hz";
    }
}

TEST(MovePacing, HoldsForTheRestOfTheFrameAfterADeliveredMove)
{
    TMovePacing pacing;
    pacing.SetRefresh(60);
    EXPECT_EQ(pacing.HoldMs(1000), 0u) << "no move delivered yet";
    pacing.Delivered(1000);
    EXPECT_EQ(pacing.HoldMs(1000), 16u);
    EXPECT_EQ(pacing.HoldMs(1010), 6u);
    EXPECT_EQ(pacing.HoldMs(1016), 0u);
    EXPECT_EQ(pacing.HoldMs(5000), 0u);
    // This is 8 ms before the wrap, so tick 2 is 10 ms later and 16 - 10 = 6 remain.
    pacing.Delivered(0xFFFFFFF8u); // across the wrap of the ticks
    EXPECT_EQ(pacing.HoldMs(2), 6u);
    pacing.Reset();
    EXPECT_EQ(pacing.HoldMs(2), 0u);
}

} // namespace
