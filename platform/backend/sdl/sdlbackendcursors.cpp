// Pointer and cursors of TSDLBackend.
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>

#include "platform/backend/common/cursorframes.h"

namespace {

// SDL takes colour cursors with premultiplied alpha; the cursor files carry straight alpha.
std::uint32_t Premultiplied(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    // Adding 127 before dividing by 255 rounds to the nearest value: channel 200 at alpha 128
    // gives (25600 + 127) / 255 = 100. Alpha 255 leaves a channel as it is, and alpha 0 clears it.
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) | channel(argb & 0xFF);
}

} // namespace

// A still cursor gives index 0 even when it has no frames, so the caller checks for an empty list
// before it indexes.
std::size_t TSDLBackend::TCursorData::FrameAt(std::uint32_t elapsedMs) const
{
    return Animated() ? AnimatedCursorFrame(Jiffies, Frames.size(), elapsedMs) : 0;
}

// Unlike FrameAt this doesn't test Animated(), so NextWakeDeadline does so first. The result
// counts from cursorStart_, which the caller adds to get a tick.
std::uint32_t TSDLBackend::TCursorData::NextFrameAt(std::uint32_t elapsedMs) const
{
    return NextCursorFrameAt(Jiffies, elapsedMs);
}

// A drag reads and sets the pointer at every move: while a button is held that costs no
// round trip to the display (see NotePointer).
TPoint TSDLBackend::CursorPos() const
{
    if (heldPointerKnown_) {
        return heldPointer_;
    }
    TPoint p;
    SDL_GetGlobalMouseState(&p.X, &p.Y);
    return scale_.ToGame(p);
}

void TSDLBackend::SetCursorPos(TPoint screen)
{
    // A pointer already within the game pixel stays where the player left it.
    if (CursorPos() == screen) {
        return;
    }
    const TPoint device = scale_.ToDevice(screen);
    SDL_WarpMouseGlobal(device.X, device.Y);
    // The motion event of the warp is still to be read, so without this a CursorPos before then
    // would return the old place.
    if (heldPointerKnown_) {
        heldPointer_ = screen;
    }
}

void TSDLBackend::ShowPointer(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool TSDLBackend::PointerVisible() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void TSDLBackend::CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

SDL_Cursor* TSDLBackend::CreateSDLCursor(const TCursorImage& picture) const
{
    const TCursorImage image = ScaledCursor(picture, scale_.N);
    // The surface below is read by width and height alone, so a pixel list of another length must
    // stop here.
    if (image.Width <= 0 || image.Height <= 0
        || image.Argb.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(image.Argb.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = Premultiplied(image.Argb[i]);
    }
    // The surface borrows the pixels instead of copying them, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.Width, image.Height, 32,
                                                              image.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    // SDL copies the pixels into the cursor; a hot spot outside the picture gives none.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.HotX, image.HotY);
    SDL_FreeSurface(surface);
    return cursor;
}

TCursorHandle TSDLBackend::CreateCursor(const TCursorImage& image)
{
    TCursorData data;
    // A picture that fails leaves a null frame; the caller still gets a valid handle, which shows
    // the default arrow.
    data.Frames.push_back(CreateSDLCursor(image));
    const TCursorHandle handle = nextCursor_++;
    cursors_.emplace(handle, std::move(data));
    return handle;
}

TCursorHandle TSDLBackend::CreateAnimatedCursor(const TAnimatedCursor& cursor)
{
    TCursorData data;
    for (const TCursorImage& frame : cursor.Frames) {
        data.Frames.push_back(CreateSDLCursor(frame));
    }
    // A rate of zero or less makes Animated() false: the first frame stays, and the event wait
    // plans no wake for it.
    data.Jiffies = cursor.RateJiffies > 0 ? cursor.RateJiffies : 0;
    const TCursorHandle handle = nextCursor_++;
    cursors_.emplace(handle, std::move(data));
    return handle;
}

void TSDLBackend::DestroyCursorData(TCursorData& data)
{
    for (SDL_Cursor* frame : data.Frames) {
        if (frame != nullptr) {
            SDL_FreeCursor(frame);
        }
    }
    data.Frames.clear();
}

void TSDLBackend::DestroyCursor(TCursorHandle cursor)
{
    const auto it = cursors_.find(cursor);
    if (it == cursors_.end()) {
        return;
    }
    // This must come before the frames are freed, or shownCursor_ would keep pointing at one of
    // them.
    if (currentCursor_ == cursor) {
        SetCursor(0);
    }
    DestroyCursorData(it->second);
    cursors_.erase(it);
}

void TSDLBackend::SetCursor(TCursorHandle cursor)
{
    // An unknown handle becomes 0, which no cursor has since handles start at 1, and so selects
    // the default arrow.
    currentCursor_ = cursors_.contains(cursor) ? cursor : 0;
    cursorStart_ = clock_.Ticks();
    ApplyCursorFrame(true);
}

TCursorHandle TSDLBackend::CurrentCursor() const { return currentCursor_; }

void TSDLBackend::ApplyCursorFrame(bool force)
{
    SDL_Cursor* wanted = nullptr;
    if (const auto it = cursors_.find(currentCursor_); it != cursors_.end() && !it->second.Frames.empty()) {
        // The unsigned difference holds across the wrap of the ticks: start 0xFFFFFFF0 and now
        // 0x10 give 32 ms.
        wanted = it->second.Frames[it->second.FrameAt(clock_.Ticks() - cursorStart_)];
    }
    if (wanted == nullptr) {
        wanted = SDL_GetDefaultCursor();
    }
    // DoChores comes here at every look for events, so SDL is called only when the frame has
    // changed; SetCursor forces the call.
    if (force || wanted != shownCursor_) {
        SDL_SetCursor(wanted);
        shownCursor_ = wanted;
    }
}
