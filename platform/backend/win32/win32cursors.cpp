// Pointer and cursors of TWin32Backend.
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"

#include "platform/backend/common/cursorframes.h"
#include "platform/backend/win32/win32util.h"

namespace {

// The system owns this shared cursor, so it is kept out of cursors_ and DestroyCursor never frees
// it.
HCURSOR Arrow()
{
    return LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
}

} // namespace

TPoint TWin32Backend::CursorPos() const
{
    if (heldPointerKnown_) {
        return heldPointer_;
    }
    POINT p{};
    GetCursorPos(&p);
    return scale_.ToGame(TPoint{p.x, p.y});
}

void TWin32Backend::SetCursorPos(TPoint screen)
{
    // The system posts a move for every placing, onto the pointer's own position too: a
    // drag's move handler, which places the pointer on its grip point, would otherwise be
    // answered by a move of its own, and the queue would never run dry.
    if (CursorPos() == screen) {
        return;
    }
    const TPoint device = scale_.ToDevice(screen);
    ::SetCursorPos(device.X, device.Y);
    if (heldPointerKnown_) {
        heldPointer_ = screen;
    }
}

void TWin32Backend::ShowPointer(bool visible)
{
    // A plain flag, not the system's show counter: one call with true undoes several with false.
    pointerVisible_ = visible;
    ApplyCursorFrame(true);
}

bool TWin32Backend::PointerVisible() const { return pointerVisible_; }

void TWin32Backend::CaptureMouse(bool capture)
{
    // Cleared first, so that when no window is found below, FollowButtons is free to release the
    // mouse again.
    explicitCapture_ = false;
    if (!capture) {
        ReleaseCapture();
        return;
    }
    // The window under the pointer, else the one with the focus, keeps the mouse.
    POINT p{};
    GetCursorPos(&p);
    HWND target = WindowFromPoint(p);
    if (IdOf(target) == 0) {
        target = GetFocus();
    }
    if (IdOf(target) != 0) {
        // SetCapture sends WM_CAPTURECHANGED to a window of ours that loses the mouse, and that
        // handler clears explicitCapture_. The flag is therefore set after the call.
        SetCapture(target);
        explicitCapture_ = true;
    }
}

TCursorHandle TWin32Backend::CreateCursor(const TCursorImage& image)
{
    TCursorData data;
    // A null frame is stored too; WantedCursor shows the arrow in its place.
    data.Frames.push_back(CreateIconFromImage(ScaledCursor(image, scale_.N), false));
    const TCursorHandle handle = nextCursor_++;
    cursors_.emplace(handle, std::move(data));
    return handle;
}

TCursorHandle TWin32Backend::CreateAnimatedCursor(const TAnimatedCursor& cursor)
{
    TCursorData data;
    for (const TCursorImage& frame : cursor.Frames) {
        data.Frames.push_back(CreateIconFromImage(ScaledCursor(frame, scale_.N), false));
    }
    data.Jiffies = cursor.RateJiffies > 0 ? cursor.RateJiffies : 0;
    const TCursorHandle handle = nextCursor_++;
    cursors_.emplace(handle, std::move(data));
    return handle;
}

void TWin32Backend::DestroyCursor(TCursorHandle cursor)
{
    const auto it = cursors_.find(cursor);
    if (it == cursors_.end()) {
        return;
    }
    // Win32 forbids destroying a cursor in use, so the current one is switched away before its
    // frames are freed.
    if (currentCursor_ == cursor) {
        SetCursor(0);
    }
    for (void* frame : it->second.Frames) {
        if (frame != nullptr) {
            ::DestroyCursor(As<HCURSOR>(frame));
        }
    }
    cursors_.erase(it);
}

void TWin32Backend::SetCursor(TCursorHandle cursor)
{
    // An unknown handle becomes 0. Setting the current cursor again restarts its animation at the
    // first frame.
    currentCursor_ = cursors_.contains(cursor) ? cursor : 0;
    cursorStart_ = Ticks();
    ApplyCursorFrame(true);
}

TCursorHandle TWin32Backend::CurrentCursor() const { return currentCursor_; }

TWin32Backend::THandle TWin32Backend::WantedCursor() const
{
    // Null passed to the system's SetCursor hides the pointer, which is why the fallbacks below
    // answer the arrow instead.
    if (!pointerVisible_) {
        return nullptr;
    }
    const auto it = cursors_.find(currentCursor_);
    if (it == cursors_.end() || it->second.Frames.empty()) {
        return Arrow();
    }
    const TCursorData& data = it->second;
    const std::size_t frame =
        data.Animated() ? AnimatedCursorFrame(data.Jiffies, data.Frames.size(), Ticks() - cursorStart_) : 0;
    return data.Frames[frame] != nullptr ? data.Frames[frame] : Arrow();
}

bool TWin32Backend::PointerOverOurWindow() const
{
    // With the mouse captured the system sends no WM_SETCURSOR, so the cursor is ours to set
    // wherever the pointer is.
    if (IdOf(GetCapture()) != 0) {
        return true;
    }
    POINT p{};
    GetCursorPos(&p);
    return IdOf(WindowFromPoint(p)) != 0;
}

// The system asks for the cursor only when the pointer moves (WM_SETCURSOR); a change made
// by the program, and each frame of an animated cursor, is put at once.
void TWin32Backend::ApplyCursorFrame(bool force)
{
    // shownCursor_ changes only when a cursor was really put, so a change made while the pointer
    // is elsewhere is tried again by the next NextEvent. Forcing is for when the system may have
    // replaced the cursor behind shownCursor_.
    THandle wanted = WantedCursor();
    if ((force || wanted != shownCursor_) && PointerOverOurWindow()) {
        ::SetCursor(As<HCURSOR>(wanted));
        shownCursor_ = wanted;
    }
}
