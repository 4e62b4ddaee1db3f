/*
 * Works out how long reading the display is put off after a delivered move: one frame's length
 * less the time already gone.
 */
#include "platform/backend/common/movepacing.h"

#include <algorithm>

std::uint32_t TMovePacing::FrameMsOf(int refreshHz)
{
    constexpr int unknownHz = 60;
    constexpr int fastestHz = 1000;
    const int hz = refreshHz > 0 ? std::min(refreshHz, fastestHz) : unknownHz;
    // Rounded down, so 60 Hz gives 16 ms; the cap keeps it at least 1.
    return static_cast<std::uint32_t>(1000 / hz);
}

std::uint32_t TMovePacing::HoldMs(std::uint32_t now) const
{
    if (!deliveredAt_) {
        return 0;
    }
    // Unsigned, so that the 2^32 wrap of the ticks changes nothing.
    const std::uint32_t elapsed = now - *deliveredAt_;
    return elapsed < frameMs_ ? frameMs_ - elapsed : 0;
}
