/*
 * Turns rows of B, G, R bytes into the surface's pixel format, enlarges them by a whole factor and
 * writes them into surface memory, collecting the rectangles written. Copy visits each row the
 * target needs and writes only what differs from the pixels already there, while CopyRects takes
 * the caller's list and writes without comparing. Both pass a row through ConvertBgrRow and then
 * WidenedRow. They share the scratch vectors and return a reference to changed_, so a result holds
 * only until the next call of either.
 */
#include "platform/backend/sdl/sdlframecopy.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define LV_HAVE_SSSE3_PATH 1
#endif

#include "platform/graphics/bitmap.h"

namespace {

// X11's usual 24-bit visual: one 32-bit word per pixel, B, G, R, unused in memory order.
bool IsLittleEndianXrgb(std::uint32_t format)
{
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && format == SDL_PIXELFORMAT_RGB888;
}

// Copying through memcpy allows an address of any alignment, which rows of three-byte pixels need.
std::uint32_t Word(const std::uint8_t* p)
{
    std::uint32_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Four pixels (12 bytes) at a time as three words.
void BgrToXrgbWords(const std::uint8_t* bgr, std::uint8_t* out, int pixels)
{
    int x = 0;
    for (; x + 4 <= pixels; x += 4, bgr += 12, out += 16) {
        // With the bytes 01 to 0C on a little-endian machine the words are 04030201, 08070605 and
        // 0C0B0A09, and the pixels come out as 030201, 060504, 090807 and 0C0B0A, each with a zero
        // top byte.
        const std::uint32_t w0 = Word(bgr);
        const std::uint32_t w1 = Word(bgr + 4);
        const std::uint32_t w2 = Word(bgr + 8);
        const std::uint32_t p[4] = {w0 & 0xFFFFFF, (w0 >> 24) | ((w1 & 0xFFFF) << 8), (w1 >> 16) | ((w2 & 0xFF) << 16),
                                    w2 >> 8};
        std::memcpy(out, p, sizeof p);
    }
    for (; x < pixels; ++x, bgr += 3, out += 4) {
        const std::uint32_t p = bgr[0] | (bgr[1] << 8) | (bgr[2] << 16);
        std::memcpy(out, &p, sizeof p);
    }
}

#if LV_HAVE_SSSE3_PATH
// Four pixels per byte shuffle. Each load takes 16 bytes for 12, so the last pixels, where
// that would read past the row, go the scalar way.
__attribute__((target("ssse3"))) void BgrToXrgbShuffled(const std::uint8_t* bgr, std::uint8_t* out, int pixels)
{
    // An index of -1 makes the shuffle write zero, so the unused byte is the same as on the scalar
    // path.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int x = 0;
    // Six pixels left are 18 bytes, enough for a 16-byte load; five would be 15, one too few. Up
    // to five pixels therefore remain for the scalar call.
    for (; x + 6 <= pixels; x += 4, bgr += 12, out += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(in, spread));
    }
    BgrToXrgbWords(bgr, out, pixels - x);
}

bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Every row of every present goes through here.
void BgrToXrgb(const std::uint8_t* bgr, std::uint8_t* out, int pixels)
{
#if LV_HAVE_SSSE3_PATH
    // The shuffled version is compiled for SSSE3 whatever the build's own target, so it may run
    // only after this check.
    if (HasSsse3()) {
        BgrToXrgbShuffled(bgr, out, pixels);
        return;
    }
#endif
    BgrToXrgbWords(bgr, out, pixels);
}

// Offsets of the first differing byte and one past the last; a and b must differ somewhere.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n)
{
    std::size_t i = 0;
    while (i + 8 <= n && std::memcmp(a + i, b + i, 8) == 0) {
        i += 8;
    }
    // No bound is tested here: the loop ends only because the rows are known to differ.
    while (a[i] == b[i]) {
        ++i;
    }
    return i;
}

// Mirrors FirstDifference from the far end. If only byte 9 of 12 differs, the first eight-byte
// test already fails, end steps from 12 to 10, and FirstDifference gives 9.
std::size_t EndOfDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n)
{
    std::size_t end = n;
    while (end >= 8 && std::memcmp(a + end - 8, b + end - 8, 8) == 0) {
        end -= 8;
    }
    while (a[end - 1] == b[end - 1]) {
        --end;
    }
    return end;
}

} // namespace

// The common format skips SDL's general converter. Other formats go through it as an image one row
// high, so both pitches are just the row's own bytes.
void ConvertBgrRow(const std::uint8_t* bgr, std::uint8_t* out, int pixels, std::uint32_t format)
{
    if (IsLittleEndianXrgb(format)) {
        BgrToXrgb(bgr, out, pixels);
        return;
    }
    SDL_ConvertPixels(pixels, 1, SDL_PIXELFORMAT_BGR24, bgr, pixels * 3, format, out,
                      pixels * SDL_BYTESPERPIXEL(format));
}

// row and out must not overlap. At scale 3 the pixels A, B become A, A, A, B, B, B; four-byte
// pixels get their own loop with copies of constant size.
void WidenRow(const std::uint8_t* row, std::uint8_t* out, int pixels, int bytesPerPixel, int scale)
{
    const auto pixelBytes = static_cast<std::size_t>(bytesPerPixel);
    if (bytesPerPixel == 4) {
        for (int x = 0; x < pixels; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
            for (int i = 0; i < scale; ++i, out += 4) {
                std::memcpy(out, &p, 4);
            }
        }
        return;
    }
    for (int x = 0; x < pixels; ++x) {
        for (int i = 0; i < scale; ++i, out += pixelBytes) {
            std::memcpy(out, row + static_cast<std::size_t>(x) * pixelBytes, pixelBytes);
        }
    }
}

void WriteScaledXrgb(const TBitmap& frame, const TRect& r, int scale, std::uint8_t* out)
{
    WriteScaledRows(frame, r, scale, 4, BgrToXrgb, out);
}

// Returns the frame's own memory when it covers width, otherwise padded_, which the next padded
// row overwrites. For a frame 100 pixels wide and a width of 120, 300 bytes are copied and 60 stay
// zero, which is black; a row below the frame is all zero.
const std::uint8_t* TFrameCopier::SourceRow(const TBitmap& frame, int y, int width)
{
    const int inside = y < frame.Height() ? std::min(frame.Width(), width) : 0;
    if (inside == width) {
        return frame.ScanLine(y);
    }
    padded_.assign(static_cast<std::size_t>(width) * 3, 0);
    if (inside > 0) {
        std::memcpy(padded_.data(), frame.ScanLine(y), static_cast<std::size_t>(inside) * 3);
    }
    return padded_.data();
}

// Relies on Copy going from top to bottom: a row joins the last run only if it starts where that
// run ends. Rows 4 to 6 with columns 10 to 20, then rows 6 to 8 with columns 15 to 30, give one
// rectangle from (10, 4) to (30, 8).
void TFrameCopier::NoteChangedRows(int top, int bottom, int left, int right)
{
    if (!changed_.empty() && changed_.back().Bottom == top) {
        TRect& run = changed_.back();
        run.Left = std::min(run.Left, left);
        run.Right = std::max(run.Right, right);
        run.Bottom = bottom;
        return;
    }
    changed_.push_back(Rect(left, top, right, bottom));
}

// At scale 1 this is the given row itself, without a copy; otherwise the result lives in widened_
// until the next call.
const std::uint8_t* TFrameCopier::WidenedRow(const std::uint8_t* row, int pixels, int bytesPerPixel)
{
    if (scale_ == 1) {
        return row;
    }
    widened_.resize(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(scale_)
                    * static_cast<std::size_t>(bytesPerPixel));
    WidenRow(row, widened_.data(), pixels, bytesPerPixel, scale_);
    return widened_.data();
}

const std::vector<TRect>& TFrameCopier::Copy(const TBitmap& frame, const TSurfacePixels& target)
{
    changed_.clear();
    const std::size_t pixelBytes = static_cast<std::size_t>(target.BytesPerPixel);
    // Counts the target's visible pixels only. The widened row can be up to scale_ - 1 pixels
    // longer, and that excess must be neither compared nor written.
    const std::size_t rowBytes = static_cast<std::size_t>(target.Width) * pixelBytes;
    // The frame pixels that reach the target, the last block of a row or column perhaps cut.
    const int width = (target.Width + scale_ - 1) / scale_;
    // Rounds up so that a cut block is still drawn: a height of 101 at scale 2 takes 51 frame
    // rows, the last filling only target row 100.
    const int height = (target.Height + scale_ - 1) / scale_;
    converted_.resize(static_cast<std::size_t>(width) * pixelBytes);
    for (int y = 0; y < height; ++y) {
        ConvertBgrRow(SourceRow(frame, y, width), converted_.data(), width, target.Format);
        const std::uint8_t* wanted = WidenedRow(converted_.data(), width, target.BytesPerPixel);
        const int top = y * scale_;
        const int bottom = std::min(top + scale_, target.Height);
        std::uint8_t* row = target.Pixels + static_cast<std::ptrdiff_t>(top) * target.Pitch;
        // Comparing costs a read of the row; writing and putting only changes saves far more.
        // The rows of a block are only ever written together, so the first stands for all.
        if (std::memcmp(row, wanted, rowBytes) == 0) {
            continue;
        }
        // The memcmp above has found a difference, which both searches need in order to stop.
        const std::size_t first = FirstDifference(row, wanted, rowBytes);
        const std::size_t end = EndOfDifference(row, wanted, rowBytes);
        for (int r = top; r < bottom; ++r) {
            std::memcpy(target.Pixels + static_cast<std::ptrdiff_t>(r) * target.Pitch + first, wanted + first,
                        end - first);
        }
        // Bytes become whole pixels, rounded outwards: with four-byte pixels, bytes 41 up to 47
        // give columns 10 up to 12.
        NoteChangedRows(top, bottom, static_cast<int>(first / pixelBytes),
                        static_cast<int>((end + pixelBytes - 1) / pixelBytes));
    }
    return changed_;
}

const std::vector<TRect>& TFrameCopier::CopyRects(const TBitmap& frame, const TSurfacePixels& target,
                                                  std::span<const TRect> rects)
{
    changed_.clear();
    const std::size_t pixelBytes = static_cast<std::size_t>(target.BytesPerPixel);
    // The frame pixels that reach the target, the last block of a row or column perhaps cut.
    const TRect reach = Rect(0, 0, std::min(frame.Width(), (target.Width + scale_ - 1) / scale_),
                             std::min(frame.Height(), (target.Height + scale_ - 1) / scale_));
    for (const TRect& wanted : rects) {
        // Clipping to the frame as well keeps ScanLine in range; unlike Copy, nothing is painted
        // black beyond the frame.
        const TRect r = IntersectRect(wanted, reach);
        if (r.IsEmpty()) {
            continue;
        }
        // The second clip cuts a block at the target's edge: at scale 2 and a width of 101, frame
        // column 50 covers 100 to 102 and is cut to 101.
        const TRect device = IntersectRect(Rect(r.Left * scale_, r.Top * scale_, r.Right * scale_, r.Bottom * scale_),
                                           Rect(0, 0, target.Width, target.Height));
        const std::size_t left = static_cast<std::size_t>(device.Left) * pixelBytes;
        const std::size_t bytes = static_cast<std::size_t>(device.Width()) * pixelBytes;
        converted_.resize(static_cast<std::size_t>(r.Width()) * pixelBytes);
        for (int y = r.Top; y < r.Bottom; ++y) {
            ConvertBgrRow(frame.ScanLine(y) + static_cast<std::ptrdiff_t>(r.Left) * 3, converted_.data(), r.Width(),
                          target.Format);
            const std::uint8_t* block = WidenedRow(converted_.data(), r.Width(), target.BytesPerPixel);
            const int bottom = std::min((y + 1) * scale_, target.Height);
            for (int row = y * scale_; row < bottom; ++row) {
                // bytes comes from the clipped rectangle, so a longer widened row does not run
                // past the target's edge.
                std::memcpy(target.Pixels + static_cast<std::ptrdiff_t>(row) * target.Pitch + left, block, bytes);
            }
        }
        // One rectangle per part that is not empty, in the caller's order; overlapping ones are
        // not merged.
        changed_.push_back(device);
    }
    return changed_;
}
