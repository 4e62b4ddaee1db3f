/*
 * Joins both rectangle lists and the block's destination into one list, so that a single PutRects
 * call draws them from frame.
 */
#include "platform/backend/sdl/sdlpresenter.h"

#include <vector>

void TSDLPresenter::PutMove(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed,
                            std::span<const TRect> fromKept)
{
    std::vector<TRect> all(changed.begin(), changed.end());
    all.insert(all.end(), fromKept.begin(), fromKept.end());
    all.push_back(move.To());
    PutRects(frame, all);
}
