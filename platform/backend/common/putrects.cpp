/*
 * Joins a frame's changed rectangles greedily: each clipped part swallows the puts already listed
 * that it can join cheaply, then enters the list itself.
 */
#include "platform/backend/common/putrects.h"

namespace {

long Area(const TRect& r) { return r.IsEmpty() ? 0 : static_cast<long>(r.Width()) * r.Height(); }

} // namespace

std::vector<TRect> JoinedPuts(std::span<const TRect> changed, const TRect& bounds, long spare)
{
    std::vector<TRect> puts;
    for (const TRect& r : changed) {
        TRect part = IntersectRect(r, bounds);
        if (part.IsEmpty())
            continue;
        for (auto it = puts.begin(); it != puts.end();) {
            const TRect both = UnionRect(*it, part);
            // With spare 0, 10 x 10 blocks at x 0 and 10 join (200 <= 200), while at x 0 and 12
            // the union of 220 keeps them apart.
            if (Area(both) <= Area(*it) + Area(part) + spare) {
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
