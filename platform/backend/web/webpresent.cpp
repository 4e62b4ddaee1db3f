// Frames onto the canvases: the pixels of the changed rectangles.
#include "platform/backend/common/putrects.h"
#include "platform/backend/web/webbackend.h"
#include "platform/graphics/bitmap.h"

namespace {

// A put to a canvas has a cost of its own: two parts go as one even where that puts up to
// this many pixels more.
constexpr long kSparePixels = 1024;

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
    for (const TRect& part : JoinedPuts(changed, Rect(0, 0, frame.Width(), frame.Height()), kSparePixels))
        lv_page_put_pixels(window, PageRgba(frame, part), part.Left, part.Top, part.Width(), part.Height());
}
