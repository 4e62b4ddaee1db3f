/*
 * Converts between steady-clock moments and a wrapping 32-bit millisecond count, both measured
 * from one origin.
 */
#include "platform/backend/common/tickclock.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

} // namespace

std::uint32_t TTickClock::TicksAt(TClock::time_point t) const
{
    return static_cast<std::uint32_t>(std::chrono::duration_cast<milliseconds>(t - origin_).count());
}

nanoseconds TTickClock::UntilAt(std::uint32_t tick, TClock::time_point t) const
{
    const nanoseconds elapsed = t - origin_;
    const auto now = std::chrono::duration_cast<milliseconds>(elapsed).count();
    // Signed distance in ticks, correct across the counter's wrap.
    const auto ahead = static_cast<std::int32_t>(tick - static_cast<std::uint32_t>(now));
    // The tick's start is found on the unwrapped count, then the exact elapsed time is taken off:
    // at 5.3 ms, tick 6 is 0.7 ms away.
    const nanoseconds until = milliseconds(now + ahead) - elapsed;
    return until > nanoseconds::zero() ? until : nanoseconds::zero();
}
