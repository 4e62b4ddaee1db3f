// Flood fill: scan-line spans on an explicit stack with a visited mask. No recursion,
// because an area can be as large as the whole window and would overflow the stack.
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelrow.h"

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    const TRect clip = ClipRect();
    if (!clip.Contains({x, y})) {
        return;
    }
    color &= 0xFFFFFF;
    // fsSurface: the area of `color`; fsBorder: the area bounded by `color`.
    const auto inArea = [&](int px, int py) {
        const bool same = lv_pixel::Get(target_.ScanLine(py) + px * 3) == color;
        return style == TFillStyle::fsSurface ? same : !same;
    };
    if (!inArea(x, y)) {
        return;
    }
    const int w = clip.Width();
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(w) * clip.Height(), 0);
    const auto seen = [&](int px, int py) -> std::uint8_t& {
        return visited[static_cast<std::size_t>(py - clip.Top) * w + (px - clip.Left)];
    };
    const auto open = [&](int px, int py) { return !seen(px, py) && inArea(px, py); };

    std::vector<TPoint> pending{{x, y}};
    while (!pending.empty()) {
        const TPoint seed = pending.back();
        pending.pop_back();
        if (!open(seed.X, seed.Y)) {
            continue;
        }
        int left = seed.X;
        while (left > clip.Left && open(left - 1, seed.Y)) {
            --left;
        }
        int right = seed.X;
        while (right + 1 < clip.Right && open(right + 1, seed.Y)) {
            ++right;
        }
        for (int px = left; px <= right; ++px) {
            seen(px, seed.Y) = 1;
        }
        lv_pixel::FillRun(target_.ScanLine(seed.Y) + left * 3, right - left + 1, Brush.Color);
        // Seed each run of open pixels directly above and below the span (4-connected).
        for (int ny : {seed.Y - 1, seed.Y + 1}) {
            if (ny < clip.Top || ny >= clip.Bottom) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) {
                    pending.push_back({px, ny});
                }
                inRun = o;
            }
        }
    }
}
