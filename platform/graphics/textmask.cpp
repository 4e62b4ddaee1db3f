/*
 * Turns one line of text into a coverage mask and lays that mask onto a bitmap. RenderTextLine
 * measures the ink, sizes the mask, then adds the glyphs and any underlines or strike-out.
 * CompositeTextMask fills the background if asked and blends the ink through the upright or the
 * rotated path. Text positions count from the cell's left edge, and OriginX converts them to mask
 * columns.
 */
#include "platform/graphics/textmask.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixelrow.h"

namespace {

// The range from..to is half-open and in text pixels: with OriginX 2, 0 to 10 fills mask columns 2
// to 11. Parts outside the mask are cut off.
void FillRows(TTextMask& mask, int top, int thickness, int from, int to)
{
    const int x0 = std::max(from + mask.OriginX, 0);
    const int x1 = std::min(to + mask.OriginX, mask.Width);
    for (int y = std::max(top, 0); y < std::min(top + thickness, mask.Height); ++y) {
        if (x1 > x0) {
            std::memset(mask.Coverage.data() + static_cast<std::size_t>(y) * mask.Width + x0, 255,
                        static_cast<std::size_t>(x1 - x0));
        }
    }
}

void AddGlyph(TTextMask& mask, const TGlyph& g, int penX, int baseline)
{
    for (int gy = 0; gy < g.Height; ++gy) {
        // Top counts upward from the baseline: with the baseline at 12 and Top 9, the glyph's
        // first row lands in mask row 3.
        const int y = baseline - g.Top + gy;
        if (y < 0 || y >= mask.Height) {
            continue;
        }
        const std::uint8_t* src = g.Coverage.data() + static_cast<std::size_t>(gy) * g.Width;
        std::uint8_t* dst = mask.Coverage.data() + static_cast<std::size_t>(y) * mask.Width;
        for (int gx = 0; gx < g.Width; ++gx) {
            const int x = mask.OriginX + penX + g.Left + gx;
            if (x >= 0 && x < mask.Width) {
                // Keeps the stronger coverage where glyphs overlap, so the faint edge of one does
                // not erase the ink of another.
                dst[x] = std::max(dst[x], src[gx]);
            }
        }
    }
}

} // namespace

// Skips control characters just as RenderTextLine does, so the result equals the CellWidth of the
// same text.
int MeasureAdvance(TFontFace& face, const std::u32string& text)
{
    int width = 0;
    for (char32_t c : text) {
        if (c >= 0x20) {
            width += face.Glyph(c).Advance;
        }
    }
    return width;
}

// An index past the end gives the full width.
int AdvanceBefore(TFontFace& face, const std::u32string& text, std::size_t i)
{
    return MeasureAdvance(face, text.substr(0, std::min(i, text.size())));
}

TTextMask RenderTextLine(TFontFace& face, const std::u32string& text, TFontStyles style,
                         const std::vector<TUnderlineSpan>& extraUnderlines)
{
    const TFontMetrics& m = face.Metrics();
    TTextMask mask;
    mask.Height = m.CellHeight();
    // Ink may stick out of the cell (italics, accents): widen the mask to hold it.
    int pen = 0;
    int inkLeft = 0;
    int inkRight = 0;
    for (char32_t c : text) {
        if (c < 0x20) {
            continue;
        }
        const TGlyph& g = face.Glyph(c);
        // Glyphs without ink, such as a space, move the pen but must not widen the mask.
        if (g.Width > 0) {
            inkLeft = std::min(inkLeft, pen + g.Left);
            inkRight = std::max(inkRight, pen + g.Left + g.Width);
        }
        pen += g.Advance;
    }
    mask.CellWidth = pen;
    mask.OriginX = -inkLeft;
    // Holds both the ink and the whole cell. A single glyph with Left -2, Width 12 and Advance 9
    // gives OriginX 2, CellWidth 9 and Width 12.
    mask.Width = std::max(inkRight, pen) - inkLeft;
    mask.Coverage.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);

    pen = 0;
    // This pass must skip the same characters and step the pen as the first did, or ink would miss
    // the room measured for it.
    for (char32_t c : text) {
        if (c < 0x20) {
            continue;
        }
        const TGlyph& g = face.Glyph(c);
        AddGlyph(mask, g, pen, m.Ascent);
        pen += g.Advance;
    }
    // The lines span the cell only, not ink that overhangs it.
    if (style & fsUnderline) {
        FillRows(mask, m.UnderlineTop, m.UnderlineThickness, 0, mask.CellWidth);
    }
    if (style & fsStrikeOut) {
        FillRows(mask, m.StrikeOutTop, m.StrikeOutThickness, 0, mask.CellWidth);
    }
    for (const TUnderlineSpan& span : extraUnderlines) {
        FillRows(mask, m.UnderlineTop, m.UnderlineThickness, span.From, span.To);
    }
    return mask;
}

namespace {

// Maps a mask pixel (u along the text from the cell's left edge, v down from its top)
// to the target: upright (x + u, y + v); turned so that the text reads bottom to top,
// (x + v, y - 1 - u).
TPoint MapToTarget(int u, int v, const TTextPlacement& at)
{
    return at.Rotated ? TPoint{at.X + v, at.Y - 1 - u} : TPoint{at.X + u, at.Y + v};
}

void FillCell(TBitmap& target, const TRect& clip, const TTextMask& mask, const TTextPlacement& at)
{
    // Maps two opposite corner pixels and sorts them, because turning reverses the vertical order.
    // A 10 by 16 cell turned at (100, 200) has corners (100, 199) and (115, 190), so it fills
    // columns 100 to 115 and rows 190 to 199.
    const TPoint a = MapToTarget(0, 0, at);
    const TPoint b = MapToTarget(mask.CellWidth - 1, mask.Height - 1, at);
    const int left = std::max(std::min(a.X, b.X), clip.Left);
    const int right = std::min(std::max(a.X, b.X) + 1, clip.Right);
    const int top = std::max(std::min(a.Y, b.Y), clip.Top);
    const int bottom = std::min(std::max(a.Y, b.Y) + 1, clip.Bottom);
    for (int y = top; y < bottom; ++y) {
        if (right > left) {
            lv_pixel::FillRun(target.ScanLine(y) + left * 3, right - left, at.Background);
        }
    }
}

// Turns the clip into mask rows and columns beforehand, so the inner loop needs no bounds test.
// With at.X 5 and OriginX 2, mask column 0 lies at x 3, and a clip starting at 10 begins with
// column 7. The clip must lie within the bitmap.
void CompositeUpright(TBitmap& target, const TRect& clip, const TTextMask& mask, const TTextPlacement& at)
{
    const int x0 = at.X - mask.OriginX;
    const int colFrom = std::max(0, clip.Left - x0);
    const int colTo = std::min(mask.Width, clip.Right - x0);
    const int rowFrom = std::max(0, clip.Top - at.Y);
    const int rowTo = std::min(mask.Height, clip.Bottom - at.Y);
    for (int v = rowFrom; v < rowTo; ++v) {
        const std::uint8_t* src = mask.Coverage.data() + static_cast<std::size_t>(v) * mask.Width;
        std::uint8_t* row = target.ScanLine(at.Y + v);
        for (int c = colFrom; c < colTo; ++c) {
            if (src[c] != 0) {
                lv_pixel::Blend(row + (x0 + c) * 3, at.Color, src[c]);
            }
        }
    }
}

void CompositeRotated(TBitmap& target, const TRect& clip, const TTextMask& mask, const TTextPlacement& at)
{
    // Each mask row becomes a target column, so one test of x can drop the whole row.
    for (int v = 0; v < mask.Height; ++v) {
        const int x = at.X + v;
        if (x < clip.Left || x >= clip.Right) {
            continue;
        }
        const std::uint8_t* src = mask.Coverage.data() + static_cast<std::size_t>(v) * mask.Width;
        for (int c = 0; c < mask.Width; ++c) {
            // Ink left of the cell ends up below the start: with OriginX 2, mask column 0 goes to
            // row at.Y + 1.
            const int y = at.Y - 1 - (c - mask.OriginX);
            if (src[c] != 0 && y >= clip.Top && y < clip.Bottom) {
                lv_pixel::Blend(target.ScanLine(y) + x * 3, at.Color, src[c]);
            }
        }
    }
}

} // namespace

void CompositeTextMask(TBitmap& target, const TRect& clip, const TTextMask& mask, const TTextPlacement& at)
{
    // An empty cell must not reach FillCell: with CellWidth 0 its second corner would lie at -1,
    // and sorting the corners would give a strip two pixels wide. The background goes first, or it
    // would cover the ink.
    if (at.Opaque && mask.CellWidth > 0 && mask.Height > 0) {
        FillCell(target, clip, mask, at);
    }
    if (at.Rotated) {
        CompositeRotated(target, clip, mask, at);
    } else {
        CompositeUpright(target, clip, mask, at);
    }
}
