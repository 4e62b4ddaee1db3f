// Copying pictures onto the canvas: Draw (opaque or transparent), StretchDraw, CopyRect.
#include <algorithm>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelrow.h"

namespace {

struct TCopyPlan {
    TRect dest;      // clipped destination
    int sourceX = 0; // source pixel of dest.Left, dest.Top
    int sourceY = 0;
};

bool PlanCopy(const TRect& clip, int x, int y, int w, int h, TCopyPlan& plan)
{
    plan.dest = {std::max(x, clip.Left), std::max(y, clip.Top), std::min(x + w, clip.Right),
                 std::min(y + h, clip.Bottom)};
    plan.sourceX = plan.dest.Left - x;
    plan.sourceY = plan.dest.Top - y;
    return !plan.dest.IsEmpty();
}

// Source coordinate for destination index i of n, sampling at pixel centres.
int NearestSource(int i, int n, int sourceSize) { return static_cast<int>((2LL * i + 1) * sourceSize / (2LL * n)); }

// Copies count pixels one by one, leaving out those of the key colour.
void CopyPixelsUnlessKey(const std::uint8_t* src, std::uint8_t* dst, int count, TColor key)
{
    const auto kb = static_cast<std::uint8_t>(GetBValue(key));
    const auto kg = static_cast<std::uint8_t>(GetGValue(key));
    const auto kr = static_cast<std::uint8_t>(GetRValue(key));
    for (int i = 0; i < count; ++i, src += 3, dst += 3) {
        if (src[0] != kb || src[1] != kg || src[2] != kr) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
}

#if defined(__SSE2__)
// The inner loop of every transparent card drawn in a frame. Cards are opaque but for their
// corners, so 16 pixels (48 bytes, three vectors) are tested at once and, holding no pixel
// of the key colour, copied whole.
void CopyUnlessKey(const std::uint8_t* src, std::uint8_t* dst, int count, TColor key)
{
    std::uint8_t pattern[48];
    for (int i = 0; i < 48; i += 3) {
        pattern[i] = static_cast<std::uint8_t>(GetBValue(key));
        pattern[i + 1] = static_cast<std::uint8_t>(GetGValue(key));
        pattern[i + 2] = static_cast<std::uint8_t>(GetRValue(key));
    }
    __m128i keys[3];
    for (int v = 0; v < 3; ++v) {
        keys[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + 16 * v));
    }
    constexpr std::uint64_t firstBytes = 0x249249249249; // bit 3i: byte 0 of pixel i
    int i = 0;
    for (; i + 16 <= count; i += 16, src += 48, dst += 48) {
        __m128i block[3];
        std::uint64_t equal = 0; // bit n: byte n equals the key's byte
        for (int v = 0; v < 3; ++v) {
            block[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * v));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block[v], keys[v])));
            equal |= static_cast<std::uint64_t>(mask) << (16 * v);
        }
        if ((equal & (equal >> 1) & (equal >> 2) & firstBytes) != 0) {
            CopyPixelsUnlessKey(src, dst, 16, key);
            continue;
        }
        for (int v = 0; v < 3; ++v) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * v), block[v]);
        }
    }
    CopyPixelsUnlessKey(src, dst, count - i, key);
}
#else
void CopyUnlessKey(const std::uint8_t* src, std::uint8_t* dst, int count, TColor key)
{
    CopyPixelsUnlessKey(src, dst, count, key);
}
#endif

} // namespace

void TCanvas::Draw(int x, int y, const TBitmap& picture)
{
    TCopyPlan plan;
    if (picture.Empty() || !PlanCopy(ClipRect(), x, y, picture.Width(), picture.Height(), plan)) {
        return;
    }
    assert(plan.dest.Right <= target_.Width() && plan.dest.Bottom <= target_.Height());
    const int w = plan.dest.Width();
    const TColor key = picture.TransparentColor();
    for (int row = 0; row < plan.dest.Height(); ++row) {
        const std::uint8_t* src = picture.ScanLine(plan.sourceY + row) + plan.sourceX * 3;
        std::uint8_t* dst = target_.ScanLine(plan.dest.Top + row) + plan.dest.Left * 3;
        if (!picture.Transparent) {
            std::memmove(dst, src, static_cast<std::size_t>(w) * 3);
            continue;
        }
        CopyUnlessKey(src, dst, w, key);
    }
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& picture)
{
    TCopyPlan plan;
    if (picture.Empty() || !PlanCopy(ClipRect(), dest.Left, dest.Top, dest.Width(), dest.Height(), plan)) {
        return;
    }
    const bool transparent = picture.Transparent;
    const TColor key = picture.TransparentColor();
    std::vector<int> columns(static_cast<std::size_t>(plan.dest.Width()));
    for (int i = 0; i < plan.dest.Width(); ++i) {
        columns[i] = NearestSource(plan.sourceX + i, dest.Width(), picture.Width());
    }
    for (int row = 0; row < plan.dest.Height(); ++row) {
        const std::uint8_t* src = picture.ScanLine(NearestSource(plan.sourceY + row, dest.Height(), picture.Height()));
        std::uint8_t* dst = target_.ScanLine(plan.dest.Top + row) + plan.dest.Left * 3;
        for (int sx : columns) {
            const std::uint8_t* s = src + sx * 3;
            if (!transparent || lv_pixel::Get(s) != key) {
                dst[0] = s[0];
                dst[1] = s[1];
                dst[2] = s[2];
            }
            dst += 3;
        }
    }
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect)
{
    const TRect whole{0, 0, source.Width(), source.Height()};
    if (sourceRect.IsEmpty() || dest.IsEmpty()) {
        return;
    }
    if (sourceRect.Width() == dest.Width() && sourceRect.Height() == dest.Height()) {
        // Same size: a plain copy of the part of sourceRect that lies in the source.
        const TRect s{std::max(sourceRect.Left, 0), std::max(sourceRect.Top, 0),
                      std::min(sourceRect.Right, whole.Right), std::min(sourceRect.Bottom, whole.Bottom)};
        TCopyPlan plan;
        if (s.IsEmpty()
            || !PlanCopy(ClipRect(), dest.Left + (s.Left - sourceRect.Left), dest.Top + (s.Top - sourceRect.Top),
                         s.Width(), s.Height(), plan)) {
            return;
        }
        // Rows are copied in the order that keeps an overlapping copy within one bitmap intact.
        const bool upward = &source == &target_ && plan.dest.Top > s.Top;
        for (int i = 0; i < plan.dest.Height(); ++i) {
            const int row = upward ? plan.dest.Height() - 1 - i : i;
            std::memmove(target_.ScanLine(plan.dest.Top + row) + plan.dest.Left * 3,
                         source.ScanLine(s.Top + plan.sourceY + row) + (s.Left + plan.sourceX) * 3,
                         static_cast<std::size_t>(plan.dest.Width()) * 3);
        }
        return;
    }
    // Different sizes: nearest neighbour over the source rectangle (clamped into the source).
    TCopyPlan plan;
    if (source.Empty() || !PlanCopy(ClipRect(), dest.Left, dest.Top, dest.Width(), dest.Height(), plan)) {
        return;
    }
    for (int row = 0; row < plan.dest.Height(); ++row) {
        const int sy =
            std::clamp(sourceRect.Top + NearestSource(plan.sourceY + row, dest.Height(), sourceRect.Height()), 0,
                       source.Height() - 1);
        std::uint8_t* dst = target_.ScanLine(plan.dest.Top + row) + plan.dest.Left * 3;
        for (int i = 0; i < plan.dest.Width(); ++i, dst += 3) {
            const int sx =
                std::clamp(sourceRect.Left + NearestSource(plan.sourceX + i, dest.Width(), sourceRect.Width()), 0,
                           source.Width() - 1);
            std::memcpy(dst, source.ScanLine(sy) + sx * 3, 3);
        }
    }
}
