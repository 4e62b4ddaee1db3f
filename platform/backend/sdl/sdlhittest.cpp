/*
 * Lets SDL ask Area about a window point, divided by Scale first: at Scale 2 the point (7, 5)
 * becomes game pixel (3, 2).
 */
#include "platform/backend/sdl/sdlhittest.h"

#include <SDL.h>

namespace {

SDL_HitTestResult DragOrNormal(SDL_Window*, const SDL_Point* at, void* data)
{
    const auto& test = *static_cast<const TDragHitTest*>(data);
    return test.Area(TPoint{at->x / test.Scale, at->y / test.Scale}) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

} // namespace

bool TDragHitTest::Install(SDL_Window* window)
{
    return Area && SDL_SetWindowHitTest(window, DragOrNormal, this) == 0;
}
