// Canvas state, clipping, single pixels, rectangles filled by the brush and lines.
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixelrow.h"

namespace {

// Rectangles that don't meet give a right edge at or before the left one, or the same vertically,
// so callers test the result for emptiness before using it.
TRect Intersect(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TRect Normalized(const TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

} // namespace

void TFont::SetSize(int points, int pixelsPerInch)
{
    // 10 points at 96 pixels per inch are 13.33, stored as 13. Size turns 13 back into 9.75 and
    // rounds to 10, though rounding can lose the exact size at low densities.
    Height = static_cast<int>(std::lround(static_cast<double>(points) * pixelsPerInch / 72.0));
}

int TFont::Size(int pixelsPerInch) const
{
    return static_cast<int>(std::lround(static_cast<double>(Height) * 72.0 / pixelsPerInch));
}

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

// Worked out afresh on each call from the target's current size, so a resized bitmap needs no new
// clip. Both rectangles are stored as given and only narrowed here.
TRect TCanvas::ClipRect() const
{
    TRect r{0, 0, target_.Width(), target_.Height()};
    if (limited_) {
        r = Intersect(r, limit_);
    }
    return clipped_ ? Intersect(r, clip_) : r;
}

void TCanvas::SetClipLimit(const TRect& r)
{
    limit_ = r;
    limited_ = true;
}

void TCanvas::SetClipRect(const TRect& r)
{
    clip_ = r;
    clipped_ = true;
}

void TCanvas::ResetClipRect() { clipped_ = false; }

TColor TCanvas::Pixel(int x, int y) const { return target_.Pixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (ClipRect().Contains({x, y})) {
        target_.SetPixel(x, y, color);
    }
}

void TCanvas::FillClipped(const TRect& r, TColor color)
{
    // The clip lies within the target, so after this step the rows can be written through ScanLine
    // without further checks.
    const TRect area = Intersect(r, ClipRect());
    if (area.IsEmpty()) {
        return;
    }
    assert(area.Left >= 0 && area.Top >= 0 && area.Right <= target_.Width() && area.Bottom <= target_.Height());
    for (int y = area.Top; y < area.Bottom; ++y) {
        lv_pixel::FillRun(target_.ScanLine(y) + area.Left * 3, area.Width(), color);
    }
}

void TCanvas::FillRect(const TRect& r) { FillClipped(Normalized(r), Brush.Color); }

void TCanvas::FrameRect(const TRect& r)
{
    const TRect n = Normalized(r);
    if (n.IsEmpty()) {
        return;
    }
    // Each side goes through the clip on its own, so a partly hidden frame shows no false edge
    // where it is cut off.
    FillClipped({n.Left, n.Top, n.Right, n.Top + 1}, Brush.Color);
    FillClipped({n.Left, n.Bottom - 1, n.Right, n.Bottom}, Brush.Color);
    FillClipped({n.Left, n.Top, n.Left + 1, n.Bottom}, Brush.Color);
    FillClipped({n.Right - 1, n.Top, n.Right, n.Bottom}, Brush.Color);
}

// The pen is a square of Width pixels centred on (x, y): p - n/2 .. p + (n-1)/2.
void TCanvas::StampPen(int x, int y, const TRect& clip)
{
    const int n = std::max(Pen.Width, 1);
    if (n == 1) {
        if (clip.Contains({x, y})) {
            lv_pixel::Put(target_.ScanLine(y) + x * 3, Pen.Color);
        }
        return;
    }
    // Width 3 covers x - 1 to x + 1 and width 2 covers x - 1 to x; the final + 1 makes the edge
    // exclusive.
    FillClipped({x - n / 2, y - n / 2, x + (n - 1) / 2 + 1, y + (n - 1) / 2 + 1}, Pen.Color);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    DrawLine(penPos_, {x, y});
    penPos_ = {x, y};
}

void TCanvas::DrawLine(TPoint from, TPoint to)
{
    const int n = std::max(Pen.Width, 1);
    const int below = n / 2;
    const int above = (n - 1) / 2;
    // Straight lines are one rectangle: the end point's column (row) is left out.
    if (from.Y == to.Y && from.X != to.X) {
        // From x = 2 to 6 the run is 2..5, and from 6 to 2 it is 6..3. With a pen of width 3 the
        // first is widened to columns 1..6.
        const int lo = from.X < to.X ? from.X : to.X + 1;
        const int hi = from.X < to.X ? to.X - 1 : from.X;
        FillClipped({lo - below, from.Y - below, hi + above + 1, from.Y + above + 1}, Pen.Color);
        return;
    }
    if (from.X == to.X && from.Y != to.Y) {
        const int lo = from.Y < to.Y ? from.Y : to.Y + 1;
        const int hi = from.Y < to.Y ? to.Y - 1 : from.Y;
        FillClipped({from.X - below, lo - below, from.X + above + 1, hi + above + 1}, Pen.Color);
        return;
    }
    // Bresenham; the loop stops before plotting the end point.
    const TRect clip = ClipRect();
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    int err = dx + dy;
    TPoint p = from;
    // Equal end points draw nothing.
    while (p != to) {
        StampPen(p.X, p.Y, clip);
        // Both tests use the error from before the step, so one pass can move diagonally. From (0,
        // 0) to (3, 1) this plots (0, 0), (1, 0) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.X += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.Y += sy;
        }
    }
}
