#include "platform/controls/liftedparts.h"

namespace {

// Past this many stale parts beneath, the whole of them is painted at once.
constexpr std::size_t kMostStaleParts = 32;

} // namespace

std::vector<TRect> TStaleBeneath::TakeFor(const TRect& r)
{
    std::vector<TRect> stale;
    std::vector<TRect> paint;
    const bool all = parts_.size() > kMostStaleParts;
    for (const TRect& s : parts_) {
        const TRect part = all ? s : IntersectRect(s, r);
        if (part.IsEmpty()) {
            stale.push_back(s);
            continue;
        }
        paint.push_back(part);
        if (!all) {
            AddDifference(stale, s, r);
        }
    }
    parts_ = std::move(stale);
    return paint;
}
