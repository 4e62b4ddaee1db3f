#include "platform/backend/common/tickclock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TickClock, ATickBeginsAtItsWholeMillisecondAfterTheOrigin)
{
    const TTickClock::TClock::time_point origin{};
    const TTickClock clock(origin);
    struct TCase {
        std::chrono::nanoseconds at;
        std::uint32_t ticks;
        std::uint32_t tick;
        std::chrono::nanoseconds until;
    };
    const TCase cases[] = {
        {0ns, 0, 1, 1ms},                             // at a tick's beginning: a whole one to the next
        {300us, 0, 1, 700us},                         // inside one: only the rest of it
        {999999ns, 0, 1, 1ns},                        //
        {1ms, 1, 1, 0ns},                             // begun
        {5'400us, 5, 2, 0ns},                         // long past
        {5'400us, 5, 29, 23'600us},                   // a slide back's step ahead
        {4'294'967'295'500us, 0xFFFFFFFFu, 0, 500us}, // across the counter's wrap
        {4'294'967'296'200us, 0, 0xFFFFFFFFu, 0ns},   // just after it
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(clock.TicksAt(origin + c.at), c.ticks) << c.at.count() << " ns";
        EXPECT_EQ(clock.UntilAt(c.tick, origin + c.at), c.until) << c.at.count() << " ns to tick " << c.tick;
    }
}

} // namespace
