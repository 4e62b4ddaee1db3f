// Windows as canvases on the page: their stacking, focus, minimising and presenting.
#include <algorithm>

#include "platform/backend/web/webbackend.h"
#include "platform/graphics/bitmap.h"

TWindowId TWebBackend::CreateWindow(const TWindowSpec& spec)
{
    const TWindowId id = nextWindow_++;
    windows_.Add(id, spec);
    lv_page_create_window(id, spec.Bounds.Width(), spec.Bounds.Height());
    lv_page_place_window(id, spec.Bounds.Left, spec.Bounds.Top, spec.Bounds.Width(), spec.Bounds.Height());
    if (spec.OnTaskBar && !spec.Title.empty())
        lv_page_set_title(spec.Title.c_str());
    if (spec.Visible)
        SetWindowVisible(id, true);
    return id;
}

// The window leaves the stack first, so neither the search for a new focus nor the restacking can
// find it again.
void TWebBackend::DestroyWindow(TWindowId window)
{
    if (Find(window) == nullptr)
        return;
    windows_.Remove(window);
    lv_page_destroy_window(window);
    // The pointer code looks these windows up without checking the result, as PointerMoved does
    // with dragWindow_, so an id left here would lead to a null window.
    for (TWindowId* held : {&hover_, &pressWindow_, &dragWindow_})
        if (*held == window)
            *held = 0;
    if (focus_ == window) {
        // Cleared directly, not through SetFocus, so that no FocusLost is queued for a window that
        // is gone.
        focus_ = 0;
        FocusFrontWindow();
    }
    Restack();
}

// No event is queued here; PointerMoved, which calls this for a drag, queues WindowMoved itself.
void TWebBackend::SetWindowBounds(TWindowId window, const TRect& bounds)
{
    if (TWebWindow* w = Find(window)) {
        w->Spec.Bounds = bounds;
        lv_page_place_window(window, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
}

TRect TWebBackend::WindowBounds(TWindowId window) const
{
    const TWebWindow* w = Window(window);
    return w != nullptr ? w->Spec.Bounds : TRect{};
}

void TWebBackend::SetWindowVisible(TWindowId window, bool visible)
{
    TWebWindow* w = Find(window);
    // Showing a window that is already shown does nothing: it is neither raised nor given the
    // focus again.
    if (w == nullptr || w->Spec.Visible == visible)
        return;
    w->Spec.Visible = visible;
    if (visible) {
        // A shown window comes to the front with the keyboard focus.
        windows_.Raise(window);
        if (w->Spec.OnTaskBar)
            SetFocus(window);
    } else if (focus_ == window) {
        // With focus_ already 0, the SetFocus that may follow queues only the gain for the next
        // window. If no other window qualifies, the focus stays at 0 and keys go nowhere.
        focus_ = 0;
        QueueForWindow(TEvent::Kind::FocusLost, window);
        FocusFrontWindow();
    }
    Restack();
}

void TWebBackend::SetWindowTitle(TWindowId window, const std::string& title)
{
    if (TWebWindow* w = Find(window)) {
        w->Spec.Title = title;
        // The page has a single title, so the task bar window titled last decides it.
        if (w->Spec.OnTaskBar)
            lv_page_set_title(title.c_str());
    }
}

void TWebBackend::SetWindowTopmost(TWindowId window, bool topmost)
{
    if (TWebWindow* w = Find(window)) {
        // Only the change to topmost raises the window; setting the flag again keeps its place.
        if (topmost && !w->Spec.Topmost)
            windows_.Raise(window);
        w->Spec.Topmost = topmost;
        Restack();
    }
}

void TWebBackend::RaiseWindow(TWindowId window)
{
    TWebWindow* w = Find(window);
    if (w == nullptr)
        return;
    windows_.Raise(window);
    // A hidden or minimised window is moved in the order but gets no focus. Unlike
    // SetWindowVisible, this does not ask for OnTaskBar, so a click, which comes here from
    // PointerPressed, focuses other windows too.
    if (w->Spec.Visible && !w->Minimized)
        SetFocus(window);
    Restack();
}

// Sends the whole order, back to front, and the page hides the windows left out of it. Changes to
// order, visibility or minimising reach the canvases only through this call.
void TWebBackend::Restack()
{
    const std::vector<TWindowId> order = windows_.Shown();
    lv_page_stack_windows(order.data(), static_cast<int>(order.size()));
}

// The loss is queued before the gain, so the program never reads of two focused windows at once.
// Window 0 takes the focus away from all.
void TWebBackend::SetFocus(TWindowId window)
{
    if (focus_ == window)
        return;
    if (focus_ != 0)
        QueueForWindow(TEvent::Kind::FocusLost, focus_);
    focus_ = window;
    if (window != 0)
        QueueForWindow(TEvent::Kind::FocusGained, window);
}

// Walks from the front to the back and takes the first task bar window. Without one focus_ is left
// as it was, so callers that lose a window set it to 0 beforehand.
void TWebBackend::FocusFrontWindow()
{
    const std::vector<TWindowId> order = windows_.Shown();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Window(*it)->Spec.OnTaskBar) {
            SetFocus(*it);
            return;
        }
    }
}

void TWebBackend::MinimizeWindow(TWindowId window)
{
    if (!windows_.Minimize(window, focus_, [this](TEvent::Kind kind, TWindowId w) { QueueForWindow(kind, w); }))
        return;
    Restack();
    ShowRestoreBar();
}

void TWebBackend::RestoreWindow(TWindowId window)
{
    TWebWindow* w = Find(window);
    if (w == nullptr || !w->Minimized)
        return;
    // Must be cleared before RaiseWindow, which refuses the focus to a minimised window. The
    // program reads Restored first and FocusGained after it.
    w->Minimized = false;
    QueueForWindow(TEvent::Kind::Restored, window);
    RaiseWindow(window);
    ShowRestoreBar();
}

bool TWebBackend::IsWindowMinimized(TWindowId window) const
{
    const TWebWindow* w = Window(window);
    return w != nullptr && w->Minimized;
}

void TWebBackend::ShowRestoreBar()
{
    // The page has no task bar: a minimised game waits behind a button of the page.
    const bool any = std::any_of(windows_.All().begin(), windows_.All().end(), [](const auto& entry) { return entry.second.Minimized; });
    lv_page_show_restore_bar(any);
}

void TWebBackend::RestoreAll()
{
    // The ids are collected first because RestoreWindow raises windows, which changes the stack
    // that would still be being walked.
    std::vector<TWindowId> minimized;
    for (const auto& [id, w] : windows_.All())
        if (w.Minimized)
            minimized.push_back(id);
    for (TWindowId id : minimized)
        RestoreWindow(id);
}

void TWebBackend::BeginWindowDrag(TWindowId window)
{
    const TWebWindow* w = Window(window);
    if (w == nullptr || (buttons_ & ssLeft) == 0)
        return; // the drag runs only while the left button is held
    dragWindow_ = window;
    // The offset is where the pointer holds the window, and PointerMoved subtracts it from each
    // new position. Grabbed at (130, 50) with its corner at (100, 40), the offset is (30, 10); a
    // pointer at (200, 90) then puts the corner at (170, 80).
    dragOffset_ = {pointer_.X - w->Spec.Bounds.Left, pointer_.Y - w->Spec.Bounds.Top};
}

void TWebBackend::Present(TWindowId window, const TBitmap& frame)
{
    const TRect whole = Rect(0, 0, frame.Width(), frame.Height());
    PresentRects(window, frame, std::span<const TRect>(&whole, 1));
}

void TWebBackend::PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
{
    if (Find(window) == nullptr)
        return;
    const TRect bounds = Rect(0, 0, frame.Width(), frame.Height());
    for (const TRect& r : changed) {
        // Parts outside the frame are cut off, as ScanLine may only be asked for rows the frame
        // has. A rectangle from -5 to 10 across is sent as 0 to 10, and one wholly outside is
        // skipped.
        const TRect part = IntersectRect(r, bounds);
        if (part.Width() <= 0 || part.Height() <= 0)
            continue;
        // The page takes R, G, B, A; the frame's rows are B, G, R.
        rgba_.resize(static_cast<std::size_t>(part.Width()) * part.Height() * 4);
        // The buffer is shared by all puts and keeps its memory between them. Alpha is written as
        // 255 because the frame has no alpha of its own and the canvas must be opaque.
        std::uint8_t* out = rgba_.data();
        for (int y = part.Top; y < part.Bottom; ++y) {
            const std::uint8_t* in = frame.ScanLine(y) + static_cast<std::size_t>(part.Left) * 3;
            for (int x = part.Left; x < part.Right; ++x, in += 3, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
        lv_page_put_pixels(window, rgba_.data(), part.Left, part.Top, part.Width(), part.Height());
    }
}
