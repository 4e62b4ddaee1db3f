// Cursor pictures as the cursor and animated-cursor files carry them.
#pragma once

#include <cstdint>
#include <vector>

struct TCursorImage {
    int Width = 0;
    int Height = 0;
    int HotX = 0;
    int HotY = 0;
    std::vector<std::uint32_t> Argb; // Width * Height, straight (not premultiplied) alpha
};

struct TAnimatedCursor {
    std::vector<TCursorImage> Frames;
    int RateJiffies = 0; // display time of each frame in 1/60 s
};
