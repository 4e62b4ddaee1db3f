/*
 * Keeps a list of rectangles short by accepting some extra pixels. Add folds each new rectangle
 * into the stored ones until no merge pays off, then falls back to a single bounding box when the
 * list passes its limit. The two free functions work the other way, cutting one rectangle out of
 * others, and do not touch the class's list.
 */
#include "platform/graphics/updateregion.h"

#include <algorithm>

namespace {

constexpr std::size_t kMostRects = 8;

long long Area(const TRect& r) { return static_cast<long long>(r.Width()) * r.Height(); }

// The comparisons are inclusive, so rectangles that share just an edge or a corner count as
// touching.
bool Touch(const TRect& a, const TRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

bool Holds(const TRect& outer, const TRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right
           && outer.Bottom >= inner.Bottom;
}

// Two 10x10 squares shifted by 2 across have a 12x10 union, 120 against 200, and merge. Two that
// meet at a corner need 400 and stay apart.
bool WorthMerging(const TRect& a, const TRect& b) { return Touch(a, b) && Area(UnionRect(a, b)) <= Area(a) + Area(b); }

} // namespace

void AddDifference(std::vector<TRect>& out, const TRect& a, const TRect& b)
{
    const TRect i = IntersectRect(a, b);
    if (i.IsEmpty()) {
        if (!a.IsEmpty()) {
            out.push_back(a);
        }
        return;
    }
    // The top and bottom bands take the full width, the side bands just the height of the overlap,
    // so no pixel is listed twice. Cutting {2,3,5,6} out of {0,0,10,10} gives areas 30, 40, 6 and
    // 15: 91, which is 100 less 9.
    const TRect bands[] = {{a.Left, a.Top, a.Right, i.Top},
                           {a.Left, i.Bottom, a.Right, a.Bottom},
                           {a.Left, i.Top, i.Left, i.Bottom},
                           {i.Right, i.Top, a.Right, i.Bottom}};
    for (const TRect& band : bands) {
        if (!band.IsEmpty()) {
            out.push_back(band);
        }
    }
}

void SubtractRect(std::vector<TRect>& parts, const TRect& b)
{
    const auto hit = [&b](const TRect& part) { return !IntersectRect(part, b).IsEmpty(); };
    if (b.IsEmpty() || std::none_of(parts.begin(), parts.end(), hit)) {
        return;
    }
    // The two buffers trade places, so that after the first calls none is allocated.
    thread_local std::vector<TRect> rest;
    // After a swap this buffer holds the previous call's input, so it must be emptied first.
    rest.clear();
    for (const TRect& part : parts) {
        AddDifference(rest, part, b);
    }
    parts.swap(rest);
}

void TUpdateRegion::Add(const TRect& r)
{
    if (r.IsEmpty()) {
        return;
    }
    TRect merged = r;
    // A merge can make the grown rectangle worth merging with another one: repeat.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            // Returning loses nothing even after merged has absorbed erased entries, because this
            // stored rectangle covers all of it.
            if (Holds(rects_[i], merged)) {
                return;
            }
            if (Holds(merged, rects_[i]) || WorthMerging(rects_[i], merged)) {
                merged = UnionRect(rects_[i], merged);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                // The erase shifted the indexes and merged has grown, so the scan starts over.
                // Each restart has removed one entry, which bounds the loop.
                break;
            }
        }
    }
    rects_.push_back(merged);
    if (rects_.size() > kMostRects) {
        const TRect all = BoundingBox();
        rects_.assign(1, all);
    }
}

TRect TUpdateRegion::BoundingBox() const
{
    TRect box;
    for (const TRect& r : rects_) {
        box = UnionRect(box, r);
    }
    return box;
}
