// Writing frames into a window surface in memory: exact pixels, black margins, and the
// rectangles reported as changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/sdlframecopy.h"
#include "platform/graphics/bitmap.h"
#include "tests/support/pixels.h"

namespace {

// Neighbouring pixels differ, so a shift by a row or column shows. Within the surface green runs
// from 3 to 73, so no pattern pixel is black or white: a pixel set to white is a real change, and
// black means not covered by the frame.
TColor Pattern(int x, int y) { return RGB(x * 9 + y, y * 7 + 3, (x * y) & 0xFF); }

TBitmap PatternFrame(int width, int height)
{
    TBitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.SetPixel(x, y, Pattern(x, y));
        }
    }
    return frame;
}

// An X11-like 32-bit surface whose rows are padded, so a pitch mistake shows.
constexpr int kWidth = 23;
constexpr int kHeight = 11;
// 23 * 4 + 12 = 104 bytes a row; code that took 92 would slant the picture.
constexpr int kPitch = kWidth * 4 + 12;

// memory_ stands for the window surface and copier_ remembers between calls, so the order of
// copies within a test matters. gtest makes a new fixture for each test, which starts both afresh.
class FrameCopyTest : public testing::Test {
protected:
    TSurfacePixels Surface() { return {memory_.data(), kPitch, kWidth, kHeight, SDL_PIXELFORMAT_RGB888, 4}; }

    TColor SurfacePixel(int x, int y) const
    {
        // The format's bytes lie in memory as blue, green, red and an unused one on a
        // little-endian machine.
        const std::uint8_t* p = &memory_[static_cast<std::size_t>(y * kPitch + x * 4)];
        return RGB(p[2], p[1], p[0]);
    }

    // The count and first mismatch against what the surface should show.
    testing::AssertionResult Shows(TColor (*expected)(int, int)) const
    {
        return SamePixels(
            kWidth, kHeight, [this](int x, int y) { return SurfacePixel(x, y); }, expected);
    }

    std::vector<std::uint8_t> memory_ = std::vector<std::uint8_t>(kPitch * kHeight, 0xAB);
    TFrameCopier copier_;
};

TEST_F(FrameCopyTest, FirstFrameFillsTheWholeSurface)
{
    const std::vector<TRect> changed = copier_.Copy(PatternFrame(kWidth, kHeight), Surface());
    EXPECT_TRUE(Shows(Pattern));
    EXPECT_EQ(changed, (std::vector<TRect>{Rect(0, 0, kWidth, kHeight)}));
    // The padding past each row is the surface's own.
    EXPECT_EQ(memory_[kWidth * 4], 0xAB);
}

struct ChangeCase {
    const char* name;
    std::vector<TPoint> pixels; // set to white in the second frame
    // Right and bottom edges are exclusive: pixel (5, 4) alone is Rect(5, 4, 6, 5).
    std::vector<TRect> changed;
};

// gtest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class FrameChangeTest : public FrameCopyTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChangeTest, ReportsTheChangedRunsOfRows)
{
    TBitmap frame = PatternFrame(kWidth, kHeight);
    // The first copy gives the copier the frame it compares the next one with; its result, the
    // whole surface, does not matter here.
    copier_.Copy(frame, Surface());
    for (TPoint p : GetParam().pixels) {
        frame.SetPixel(p.X, p.Y, clWhite);
    }

    const std::vector<TRect> changed = copier_.Copy(frame, Surface());

    EXPECT_EQ(changed, GetParam().changed);
    EXPECT_TRUE(SamePixels(
        kWidth, kHeight, [this](int x, int y) { return SurfacePixel(x, y); },
        [&frame](int x, int y) { return frame.Pixel(x, y); }));
}

// Consecutive changed rows form one rectangle from the leftmost to the rightmost changed column:
// (3, 6) and (9, 7) give Rect(3, 6, 10, 8). Two changes in one row are not split, while unchanged
// rows between changes start a new rectangle.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChangeTest,
    testing::Values(ChangeCase{"nothing", {}, {}}, ChangeCase{"one_pixel", {{5, 4}}, {Rect(5, 4, 6, 5)}},
                    ChangeCase{"both_ends_of_a_row", {{0, 2}, {kWidth - 1, 2}}, {Rect(0, 2, kWidth, 3)}},
                    ChangeCase{"adjacent_rows_merge", {{3, 6}, {9, 7}}, {Rect(3, 6, 10, 8)}},
                    ChangeCase{"separate_rows_apart", {{1, 1}, {20, 9}}, {Rect(1, 1, 2, 2), Rect(20, 9, 21, 10)}},
                    ChangeCase{
                        "last_pixel", {{kWidth - 1, kHeight - 1}}, {Rect(kWidth - 1, kHeight - 1, kWidth, kHeight)}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameCopyTest, FrameSmallerThanTheSurfaceLeavesBlackBeyondIt)
{
    copier_.Copy(PatternFrame(kWidth - 5, kHeight - 3), Surface());
    // A lambda without captures converts to the plain function pointer that Shows takes.
    EXPECT_TRUE(Shows([](int x, int y) { return x < kWidth - 5 && y < kHeight - 3 ? Pattern(x, y) : clBlack; }));
}

TEST_F(FrameCopyTest, FrameLargerThanTheSurfaceIsCut)
{
    const std::vector<TRect> changed = copier_.Copy(PatternFrame(kWidth + 9, kHeight + 4), Surface());
    EXPECT_TRUE(Shows(Pattern));
    EXPECT_EQ(changed, (std::vector<TRect>{Rect(0, 0, kWidth, kHeight)}));
}

// The surface of a scaled window: 23 x 11 takes 12 x 6 frame pixels, the last blocks cut.
TEST_F(FrameCopyTest, ScaledFrameFillsBlocksAndReportsTheChangedBlocks)
{
    // The copier is kept between passes, so the first copy at scale 3 must again report the whole
    // surface although it already holds a frame from scale 2.
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        memory_.assign(memory_.size(), 0xAB);
        copier_.SetScale(scale);
        TBitmap frame = PatternFrame((kWidth + scale - 1) / scale, (kHeight + scale - 1) / scale);
        EXPECT_EQ(copier_.Copy(frame, Surface()), (std::vector<TRect>{Rect(0, 0, kWidth, kHeight)}));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(SurfacePixel(x, y), Pattern(x / scale, y / scale)) << "at (" << x << ", " << y << ")";
            }
        }
        frame.SetPixel(1, 1, clWhite);
        frame.SetPixel(frame.Width() - 1, frame.Height() - 1, clWhite);
        const std::vector<TRect> changed = copier_.Copy(frame, Surface());
        const int last = frame.Width() - 1;
        const int bottom = frame.Height() - 1;
        // The last block is cut at the edge: at scale 2 it is Rect(22, 10, 23, 11), one pixel, and
        // at scale 3 Rect(21, 9, 23, 11).
        const std::vector<TRect> blocks = {Rect(scale, scale, 2 * scale, 2 * scale),
                                           Rect(last * scale, bottom * scale, kWidth, kHeight)};
        EXPECT_EQ(changed, blocks);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(SurfacePixel(x, y), frame.Pixel(x / scale, y / scale)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Only the given parts are written, in blocks at scale, cut at the surface's edge; the rest
// keeps what it held.
TEST_F(FrameCopyTest, GivenPartsAloneAreWrittenAndReportedInSurfacePixels)
{
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        // Zero bytes read as black, which the pattern does not contain, so an untouched pixel
        // cannot pass for a written one.
        memory_.assign(memory_.size(), 0);
        copier_.SetScale(scale);
        const TBitmap frame = PatternFrame((kWidth + scale - 1) / scale, (kHeight + scale - 1) / scale);
        const int right = frame.Width();
        const int bottom = frame.Height();
        // Given in frame pixels: one part inside, one reaching over the right and bottom edges,
        // and one wholly outside, which must add nothing to the result.
        const std::vector<TRect> parts = {Rect(1, 1, 3, 2), Rect(right - 2, bottom - 1, right + 5, bottom + 5),
                                          Rect(40, 40, 50, 50)};
        const std::vector<TRect> put = copier_.CopyRects(frame, Surface(), parts);
        // At scale 3 the frame is 8 x 4, so the second part starts at 6 * 3 = 18 and 3 * 3 = 9 and
        // ends at the surface's 23 and 11.
        const std::vector<TRect> expected = {Rect(scale, scale, 3 * scale, 2 * scale),
                                             Rect((right - 2) * scale, (bottom - 1) * scale, kWidth, kHeight)};
        EXPECT_EQ(put, expected);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = expected[0].Contains({x, y}) || expected[1].Contains({x, y});
                ASSERT_EQ(SurfacePixel(x, y), inside ? Pattern(x / scale, y / scale) : clBlack)
                    << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Row lengths around the four-pixel steps and the shuffle's safety margin. The fourth byte
// of a pixel is unused, and SDL leaves it as it was.
TEST(ConvertBgrRowTest, MatchesSDLsOwnConversion)
{
    // Goes through each remainder of four several times, from rows too short for one four-pixel
    // step up to five steps and one pixel.
    for (int pixels = 1; pixels <= 21; ++pixels) {
        const TBitmap row = PatternFrame(pixels, 1);
        std::vector<std::uint8_t> ours(static_cast<std::size_t>(pixels) * 4, 0x55);
        std::vector<std::uint8_t> sdl(ours.size(), 0x55);
        ConvertBgrRow(row.ScanLine(0), ours.data(), pixels, SDL_PIXELFORMAT_RGB888);
        ASSERT_EQ(SDL_ConvertPixels(pixels, 1, SDL_PIXELFORMAT_BGR24, row.ScanLine(0), pixels * 3,
                                    SDL_PIXELFORMAT_RGB888, sdl.data(), pixels * 4),
                  0);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (i % 4 != 3) {
                ASSERT_EQ(ours[i], sdl[i]) << "byte " << i << " of " << pixels << " pixels";
            }
        }
    }
}

} // namespace
