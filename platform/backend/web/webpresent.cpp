// Frames onto the canvases: the pixels of the changed rectangles.
#include <vector>

#include "platform/backend/web/webbackend.h"
#include "platform/graphics/bitmap.h"

namespace {

long Area(const TRect& r) { return r.IsEmpty() ? 0 : static_cast<long>(r.Width()) * r.Height(); }

// Each put to a canvas costs about as much as this many pixels besides its own.
constexpr long kPutPixels = 1024;

// The rectangles to put: ones that overlap or lie close together go as one where that costs
// less than putting them one by one (a dragged card's old and new place).
std::vector<TRect> PutsFor(std::span<const TRect> changed, const TRect& bounds)
{
    std::vector<TRect> puts;
    for (const TRect& r : changed) {
        TRect part = IntersectRect(r, bounds);
        if (part.IsEmpty())
            continue;
        for (auto it = puts.begin(); it != puts.end();) {
            const TRect both = UnionRect(*it, part);
            if (Area(both) <= Area(*it) + Area(part) + kPutPixels) {
                part = both;
                puts.erase(it);
                it = puts.begin(); // the larger one may now reach others
            } else {
                ++it;
            }
        }
        puts.push_back(part);
    }
    return puts;
}

} // namespace

const std::uint8_t* TWebBackend::PageRgba(const TBitmap& frame, const TRect& part)
{
    // The page takes R, G, B, A; the frame's rows are B, G, R.
    rgba_.resize(static_cast<std::size_t>(part.Width()) * part.Height() * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = part.Top; y < part.Bottom; ++y) {
        const std::uint8_t* in = frame.ScanLine(y) + static_cast<std::size_t>(part.Left) * 3;
        for (int x = part.Left; x < part.Right; ++x, in += 3, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 255;
        }
    }
    return rgba_.data();
}

void TWebBackend::Present(TWindowId window, const TBitmap& frame)
{
    const TRect whole = Rect(0, 0, frame.Width(), frame.Height());
    PresentRects(window, frame, std::span<const TRect>(&whole, 1));
}

void TWebBackend::PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
{
    if (Find(window) == nullptr)
        return;
    for (const TRect& part : PutsFor(changed, Rect(0, 0, frame.Width(), frame.Height())))
        lv_page_put_pixels(window, PageRgba(frame, part), part.Left, part.Top, part.Width(), part.Height());
}
