// Pointer moves with a button held, paced to the display's refresh.
//
// A mouse reports more often than a display shows frames, and during a drag every move
// delivered costs a wake-up, a compose and a present. After such a move the event wait reads
// the display again only a frame later; the moves that arrived meanwhile then come as their
// last, and any other event waits at most that frame.
#pragma once

#include <cstdint>
#include <optional>

class TMovePacing {
public:
    // The frame in whole milliseconds at a refresh rate in hertz; an unknown rate (0) as 60.
    static std::uint32_t FrameMsOf(int refreshHz);

    void SetRefresh(int refreshHz) { frameMs_ = FrameMsOf(refreshHz); }
    std::uint32_t FrameMs() const { return frameMs_; }

    // A move with a button held was delivered at tick now.
    void Delivered(std::uint32_t now) { deliveredAt_ = now; }
    // The display was read after the hold.
    void Reset() { deliveredAt_.reset(); }
    // How long from now the display is left unread; 0 where it may be read.
    std::uint32_t HoldMs(std::uint32_t now) const;

private:
    std::uint32_t frameMs_ = FrameMsOf(0);
    std::optional<std::uint32_t> deliveredAt_;
};
