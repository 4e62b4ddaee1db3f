#include "platform/backend/common/cursorframes.h"

std::size_t AnimatedCursorFrame(int jiffies, std::size_t frames, std::uint32_t elapsedMs)
{
    // Counting in sixtieths keeps the cycle exact where a frame is no whole millisecond.
    const std::uint64_t sixtieths = static_cast<std::uint64_t>(elapsedMs) * 60 / 1000;
    return static_cast<std::size_t>((sixtieths / static_cast<std::uint64_t>(jiffies)) % frames);
}

std::uint32_t NextCursorFrameAt(int jiffies, std::uint32_t elapsedMs)
{
    const auto length = static_cast<std::uint64_t>(jiffies);
    const std::uint64_t shown = static_cast<std::uint64_t>(elapsedMs) * 60 / 1000 / length;
    const std::uint64_t boundary = (shown + 1) * length; // in sixtieths
    return static_cast<std::uint32_t>((boundary * 1000 + 59) / 60);
}
