// Frame timing of animated cursors: frames of jiffies/60 s each, shown in stored order.
#pragma once

#include <cstddef>
#include <cstdint>

// The frame shown elapsedMs after the cursor was set (jiffies > 0, frames > 0).
std::size_t AnimatedCursorFrame(int jiffies, std::size_t frames, std::uint32_t elapsedMs);
// The elapsed milliseconds at which the next frame is due: the first whole millisecond at
// or after the frame boundary.
std::uint32_t NextCursorFrameAt(int jiffies, std::uint32_t elapsedMs);
