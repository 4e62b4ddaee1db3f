// Rectangle, RoundRect and Ellipse: each shape is a set of row spans; the brush fills
// the spans and the pen strokes the pixels on the shape's edge.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

using TSpans = std::vector<std::pair<int, int>>; // inclusive columns per row; first > second = empty

// Row spans of an ellipse filling w x h pixels, relative to its box. A pixel belongs to
// it when its centre lies inside the ellipse through the outer pixel centres, widened
// by a fifth of a pixel so that the outline runs through whole pixels: the 5 x 5 corner
// of a rounded rectangle steps diagonally through (1, 1).
TSpans EllipseSpans(int w, int h)
{
    TSpans spans(static_cast<std::size_t>(std::max(h, 0)));
    const std::int64_t a = 5 * (w - 1) + 2; // semi-axes, in tenths of a pixel
    const std::int64_t b = 5 * (h - 1) + 2;
    for (int row = 0; row < h; ++row) {
        const std::int64_t dy = 5 * (2 * row - (h - 1));
        int left = (w - 1) / 2; // a row is never empty: at least its middle pixel(s)
        for (int col = 0; col < (w + 1) / 2; ++col) {
            const std::int64_t dx = 5 * (2 * col - (w - 1));
            if (dx * dx * b * b + dy * dy * a * a <= a * a * b * b) {
                left = col;
                break;
            }
        }
        spans[row] = {left, w - 1 - left};
    }
    return spans;
}

TSpans Shift(TSpans spans, int dx)
{
    for (auto& s : spans) {
        s.first += dx;
        s.second += dx;
    }
    return spans;
}

void Normalize(int& x1, int& y1, int& x2, int& y2)
{
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
}

// Rectangles of one colour, each a little lower than the last: a run of them with the same
// columns is filled as one, since most rows of a shape are alike and a fill has its cost.
class TStackedFills {
public:
    explicit TStackedFills(std::function<void(const TRect&)> fill) : fill_(std::move(fill)) {}
    ~TStackedFills() { Flush(); }
    TStackedFills(const TStackedFills&) = delete;
    TStackedFills& operator=(const TStackedFills&) = delete;

    void Add(const TRect& r)
    {
        if (!run_.IsEmpty() && r.Left == run_.Left && r.Right == run_.Right && r.Top >= run_.Top
            && r.Top <= run_.Bottom) {
            run_.Bottom = std::max(run_.Bottom, r.Bottom);
            return;
        }
        Flush();
        run_ = r;
    }
    void Flush()
    {
        if (!run_.IsEmpty()) {
            fill_(run_);
        }
        run_ = {};
    }

private:
    std::function<void(const TRect&)> fill_;
    TRect run_;
};

} // namespace

void TCanvas::PaintRegion(int top, const std::vector<std::pair<int, int>>& spans)
{
    if (Brush.Style == TBrushStyle::bsSolid) {
        TStackedFills fills([this](const TRect& r) { FillClipped(r, Brush.Color); });
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const int y = top + static_cast<int>(i);
            if (spans[i].first <= spans[i].second) {
                fills.Add({spans[i].first, y, spans[i].second + 1, y + 1});
            }
        }
    }
    // Edge pixels: those of a span not covered by both the row above and the row below.
    const int n = std::max(Pen.Width, 1);
    const auto rowSpan = [&spans](std::ptrdiff_t i) {
        return i < 0 || i >= static_cast<std::ptrdiff_t>(spans.size()) ? std::pair{1, 0} : spans[i];
    };
    // A row has at most two edge pieces, the left one (or the whole row) and the right one.
    const auto strokeFill = [this](const TRect& r) { FillClipped(r, Pen.Color); };
    TStackedFills leftEdge(strokeFill);
    TStackedFills rightEdge(strokeFill);
    const auto stroke = [n](TStackedFills& edge, int y, int from, int to) {
        if (from <= to) {
            edge.Add({from - n / 2, y - n / 2, to + (n - 1) / 2 + 1, y + (n - 1) / 2 + 1});
        }
    };
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spans.size()); ++i) {
        const auto [left, right] = spans[i];
        if (left > right) {
            continue;
        }
        const auto up = rowSpan(i - 1);
        const auto down = rowSpan(i + 1);
        const int innerLeft = std::max({up.first, down.first, left + 1});
        const int innerRight = std::min({up.second, down.second, right - 1});
        const int y = top + static_cast<int>(i);
        if (innerLeft > innerRight) {
            stroke(leftEdge, y, left, right);
        } else {
            stroke(leftEdge, y, left, innerLeft - 1);
            stroke(rightEdge, y, innerRight + 1, right);
        }
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Normalize(x1, y1, x2, y2);
    if (x1 == x2) {
        return;
    }
    PaintRegion(y1, TSpans(static_cast<std::size_t>(y2 - y1), {x1, x2 - 1}));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Normalize(x1, y1, x2, y2);
    if (x1 == x2) {
        return;
    }
    PaintRegion(y1, Shift(EllipseSpans(x2 - x1, y2 - y1), x1));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    Normalize(x1, y1, x2, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w == 0) {
        return;
    }
    const int ew = std::clamp(ellipseWidth, 0, w);
    const int eh = std::clamp(ellipseHeight, 0, h);
    // The corners are the quarters of the full corner ellipse; rows between them are straight.
    const TSpans corner = EllipseSpans(ew, eh);
    TSpans spans(static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        const int fromEdge = std::min(row, h - 1 - row);
        const int inset = ew > 0 && fromEdge < eh / 2 ? corner[fromEdge].first : 0;
        spans[row] = {x1 + inset, x2 - 1 - inset};
    }
    PaintRegion(y1, spans);
}
