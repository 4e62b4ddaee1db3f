/*
 * Simulates a window system in memory: what a window shows is a bitmap, input comes from method
 * calls, and time is a counter that waits and synchronous sounds push forward. Input and window
 * changes become events in one queue, locked because PostWake may come from another thread, and
 * PollEvent hands them out in order. Window bounds and the pointer are held in device pixels and
 * turned into game pixels on the way out. Stacking is left to windows_, while focus, hover, press
 * and drag are tracked here by window id. A present that relies on BlockMoves must follow it with
 * no PollEvent in between.
 */
#include "platform/backend/headless/headlessbackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/common/buttonflag.h"
#include "platform/backend/common/wavelength.h"
#include "platform/graphics/updateregion.h"

namespace {

// The part r of frame into target, each pixel an n x n block.
void CopyScaledPart(TBitmap& target, const TBitmap& frame, const TRect& r, int n)
{
    // r is in frame pixels and must already lie inside both bitmaps, since rows are addressed raw
    // at 3 bytes a pixel. With n = 2, frame pixel (3, 1) fills columns 6 and 7 of target rows 2
    // and 3.
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* source = frame.ScanLine(y) + static_cast<std::ptrdiff_t>(r.Left) * 3;
        for (int i = 0; i < n; ++i) {
            std::uint8_t* out = target.ScanLine(y * n + i) + static_cast<std::ptrdiff_t>(r.Left) * n * 3;
            for (int x = 0; x < r.Width(); ++x) {
                for (int j = 0; j < n; ++j, out += 3) {
                    std::memcpy(out, source + x * 3, 3);
                }
            }
        }
    }
}

} // namespace

THeadlessBackend::THeadlessBackend() = default;

THeadlessWindow* THeadlessBackend::Find(TWindowId window) { return windows_.Find(window); }

const THeadlessWindow* THeadlessBackend::Window(TWindowId window) const { return windows_.Window(window); }

std::vector<TWindowId> THeadlessBackend::Windows() const
{
    std::vector<TWindowId> ids;
    for (const auto& [id, w] : windows_.All()) {
        ids.push_back(id);
    }
    return ids;
}

// ---- events -------------------------------------------------------------------

void THeadlessBackend::Queue(TEvent event)
{
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(event);
    }
    // Signalled after the lock is released, so a woken thread does not run straight into a held
    // mutex.
    queueSignal_.notify_one();
}

void THeadlessBackend::QueueForWindow(TEvent::Kind kind, TWindowId window)
{
    TEvent e;
    e.kind = kind;
    e.Window = window;
    Queue(e);
}

bool THeadlessBackend::PollEvent(TEvent& event)
{
    // Even a look that finds the queue empty makes the answers BlockMoves gave before it stale.
    NoteEventLook();
    // A look at the events stands for the display's word on kept copies: one made by Keep can be
    // called usable only after this has run.
    for (auto& [id, w] : windows_.All()) {
        w.KeptAnswered = true;
    }
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) {
        return false;
    }
    event = queue_.front();
    queue_.pop_front();
    idleWaits_ = 0;
    return true;
}

bool THeadlessBackend::WaitEvent(TEvent& event, std::uint32_t timeoutMs)
{
    // An event found by the first two polls costs no virtual time; one found by the third arrives
    // with the whole timeout already added to the clock.
    if (PollEvent(event)) {
        return true;
    }
    // The program waits for input: a test acting as the person at the screen may give it now.
    if (OnIdle) {
        OnIdle();
        if (PollEvent(event)) {
            idleWaits_ = 0;
            return true;
        }
    }
    // Nothing scripted is pending: virtual time jumps to the end of the wait. Only other
    // threads (PostWake) could add an event, and they do so at once or not at all.
    ticks_ += timeoutMs;
    if (PollEvent(event)) {
        return true;
    }
    CountIdleWait();
    return false;
}

void THeadlessBackend::CountIdleWait()
{
    // A loop that waits for something that never comes would otherwise run until the test
    // times out: it ends here, with where it happened on the stack.
    if (++idleWaits_ > idleWaitLimit_) {
        std::fprintf(stderr,
                     "headless backend: %u waits in a row found nothing to deliver (virtual clock at %u ms); "
                     "a wait loop does not end\n",
                     idleWaits_, ticks_);
        std::abort();
    }
}

void THeadlessBackend::PostWake()
{
    TEvent e;
    e.kind = TEvent::Kind::Wake;
    Queue(e);
}

bool THeadlessBackend::PendingEvents() const
{
    // The answer can be outdated as soon as the lock is released, as another thread may post a
    // Wake.
    std::lock_guard lock(queueMutex_);
    return !queue_.empty();
}

// ---- windows ------------------------------------------------------------------

TWindowId THeadlessBackend::CreateWindow(const TWindowSpec& spec)
{
    // Ids count upwards and are not handed out again, so the id of a destroyed window finds
    // nothing instead of a newer window.
    const TWindowId id = nextWindow_++;
    THeadlessWindow& w = windows_.Add(id, spec);
    // Add stored the bounds as given, in game pixels; hit tests and drawing here need device
    // pixels.
    w.Spec.Bounds = scale_.ToDevice(spec.Bounds);
    w.CreatedBounds = w.Spec.Bounds;
    // Add left the window hidden, so it is shown through SetWindowVisible, which raises it and
    // queues the focus events; setting the flag alone would skip both.
    if (spec.Visible) {
        SetWindowVisible(id, true);
    }
    return id;
}

void THeadlessBackend::DestroyWindow(TWindowId window)
{
    if (Find(window) == nullptr) {
        return;
    }
    // Removed before the focus moves on, so FocusFrontWindow cannot pick it again. The ids below
    // must be cleared too, because MoveMouse and QueueMouse use the window behind them directly.
    windows_.Remove(window);
    if (hover_ == window) {
        hover_ = 0;
    }
    if (pressWindow_ == window) {
        pressWindow_ = 0;
    }
    if (dragWindow_ == window) {
        dragWindow_ = 0;
    }
    if (focus_ == window) {
        // Cleared by hand, so that SetFocus queues no FocusLost for a window that no longer
        // exists.
        focus_ = 0;
        FocusFrontWindow();
    }
}

void THeadlessBackend::SetWindowBounds(TWindowId window, const TRect& bounds)
{
    if (THeadlessWindow* w = Find(window)) {
        w->Spec.Bounds = scale_.ToDevice(bounds);
    }
}

TRect THeadlessBackend::WindowBounds(TWindowId window) const
{
    const THeadlessWindow* w = Window(window);
    return w != nullptr ? scale_.WindowToGame(w->Spec.Bounds) : TRect{};
}

void THeadlessBackend::SetWindowVisible(TWindowId window, bool visible)
{
    THeadlessWindow* w = Find(window);
    // Asking for the state the window already has neither raises it nor queues an event.
    if (w == nullptr || w->Spec.Visible == visible) {
        return;
    }
    w->Spec.Visible = visible;
    if (visible) {
        // As on X11 without a window manager: a shown window comes to the front with the focus.
        Raise(window);
        // A window kept off the task bar comes to the front but leaves the keyboard where it was.
        if (w->Spec.OnTaskBar) {
            SetFocus(window);
        }
    } else if (focus_ == window) {
        // With focus_ cleared first, SetFocus does not report the loss a second time. The window
        // is already marked hidden, so ZOrder no longer offers it.
        focus_ = 0;
        QueueForWindow(TEvent::Kind::FocusLost, window);
        FocusFrontWindow();
    }
}

void THeadlessBackend::SetWindowTitle(TWindowId window, const std::string& title)
{
    if (THeadlessWindow* w = Find(window)) {
        w->Spec.Title = title;
    }
}

void THeadlessBackend::SetWindowTopmost(TWindowId window, bool topmost)
{
    if (THeadlessWindow* w = Find(window)) {
        // Only the change from off to on raises. The layer is worked out from the flag in Shown,
        // so clearing it leaves the window's place in the stored order alone.
        if (topmost && !w->Spec.Topmost) {
            Raise(window);
        }
        w->Spec.Topmost = topmost;
    }
}

void THeadlessBackend::Raise(TWindowId window) { windows_.Raise(window); }

void THeadlessBackend::RaiseWindow(TWindowId window)
{
    THeadlessWindow* w = Find(window);
    if (w == nullptr) {
        return;
    }
    Raise(window);
    // A hidden or minimised window still moves to the front of the stored order, but must not
    // receive keys.
    if (w->Spec.Visible && !w->Minimized) {
        SetFocus(window);
    }
}

void THeadlessBackend::SetFocus(TWindowId window)
{
    if (focus_ == window) {
        return;
    }
    // The loser is told before the winner, so a reader of the queue never sees two focused windows
    // at once.
    if (focus_ != 0) {
        QueueForWindow(TEvent::Kind::FocusLost, focus_);
    }
    focus_ = window;
    if (window != 0) {
        QueueForWindow(TEvent::Kind::FocusGained, window);
    }
}

void THeadlessBackend::FocusFrontWindow()
{
    // The order runs back to front, hence the reverse walk. If no shown window belongs on the task
    // bar, focus_ stays as the caller left it, which is 0 after a destroy or a hide.
    const std::vector<TWindowId> order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const THeadlessWindow* w = Window(*it);
        if (w->Spec.OnTaskBar && !w->Minimized) {
            SetFocus(*it);
            return;
        }
    }
}

void THeadlessBackend::MinimizeWindow(TWindowId window)
{
    // focus_ goes in by reference: the stack clears it when the keyboard was in this window or one
    // of its dialogs, and no other window is given the focus in exchange.
    windows_.Minimize(window, focus_, [this](TEvent::Kind kind, TWindowId w) { QueueForWindow(kind, w); });
}

void THeadlessBackend::RestoreWindow(TWindowId window)
{
    THeadlessWindow* w = Find(window);
    if (w == nullptr || !w->Minimized) {
        return;
    }
    // The flag must fall before RaiseWindow, which gives no focus to a minimised window; Restored
    // is thus queued ahead of FocusGained.
    w->Minimized = false;
    QueueForWindow(TEvent::Kind::Restored, window);
    RaiseWindow(window);
}

bool THeadlessBackend::IsWindowMinimized(TWindowId window) const
{
    const THeadlessWindow* w = Window(window);
    return w != nullptr && w->Minimized;
}

void THeadlessBackend::BeginWindowDrag(TWindowId window)
{
    const THeadlessWindow* w = Window(window);
    if (w == nullptr || (buttons_ & ssLeft) == 0) {
        return; // the drag runs only while the left button is held
    }
    dragWindow_ = window;
    const TPoint pointer = scale_.ToGame(pointer_);
    const TRect bounds = WindowBounds(window);
    // The grip inside the window in game pixels, which MoveMouse takes off each later pointer
    // position. A pointer at (110, 60) over a window at (100, 50) gives (10, 10).
    dragOffset_ = {pointer.X - bounds.Left, pointer.Y - bounds.Top};
}

void THeadlessBackend::Present(TWindowId window, const TBitmap& frame)
{
    if (THeadlessWindow* w = Find(window)) {
        w->Frame = ScaledFrame(frame, scale_.N);
        ++w->PresentCount;
    }
}

void THeadlessBackend::PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
{
    THeadlessWindow* w = Find(window);
    if (w == nullptr) {
        return;
    }
    // Only the parts travel, as they do to a display: a part the caller forgot stays old
    // in the window's frame, where tests see it.
    const int n = scale_.N;
    // A first present, or one after a change of size, finds no matching old pixels to put parts
    // into, so the whole frame goes.
    if (w->Frame.Width() != frame.Width() * n || w->Frame.Height() != frame.Height() * n) {
        Present(window, frame);
        return;
    }
    for (const TRect& part : changed) {
        // The clipping is what CopyScaledPart relies on, as it checks no bounds itself.
        CopyScaledPart(w->Frame, frame, IntersectRect(part, Rect(0, 0, frame.Width(), frame.Height())), n);
    }
    // Counts one present however many parts it had, even none.
    ++w->PresentCount;
}

TBlockMoves THeadlessBackend::BlockMoves(TWindowId window) { return Answer(window, MovesBlocks(window), KeptUsable(window)); }

void THeadlessBackend::PresentChanges(TWindowId window, const TPresent& present)
{
    CheckOrder(window, present);
    // Settled before any put: a renewed copy is taken from the window's frame, which would
    // otherwise already hold the new pixels.
    switch (present.Keep) {
    case TPresent::TKeep::Nothing: DropKept(window); break;
    case TPresent::TKeep::Same: break;
    // CheckOrder lets Renewed through only with a KeepOver, so it can be dereferenced here.
    case TPresent::TKeep::Renewed: Keep(window, *present.KeepOver, present.KeepParts); break;
    }
    THeadlessWindow* w = Find(window);
    const int n = scale_.N;
    const TBitmap& frame = present.Frame;
    // Ordinary puts from the frame serve where there is no move, the answer moves no blocks, the
    // window is gone or its old frame has another size.
    if (!present.Move || present.ComposedUnder == nullptr || !present.ComposedUnder->MovesBlocks() || w == nullptr
        || w->Frame.Width() != frame.Width() * n || w->Frame.Height() != frame.Height() * n) {
        if (const std::vector<TRect> all = AllChanged(present); !all.empty()) {
            PresentRects(window, frame, all);
        }
        return;
    }
    PutMove(window, *w, present);
}

void THeadlessBackend::PutMove(TWindowId window, THeadlessWindow& w, const TPresent& present)
{
    const int n = scale_.N;
    const TBitmap& frame = present.Frame;
    const TBlockMove& move = *present.Move;
    // The block moves within the window's own pixels, as a display server copies it: a
    // caller that claims a move the old frame does not hold leaves wrong pixels there.
    const TRect inside = Rect(0, 0, frame.Width(), frame.Height());
    const TRect copied = move.CopiedWithin(inside);
    if (!copied.IsEmpty()) {
        // Goes back from the clipped target to its source. In a frame 100 wide, a block at x 80 to
        // 100 moved by 10 can fill only x 90 to 100, read from x 80 to 90.
        const TRect from = OffsetRect(copied, -move.By.X, -move.By.Y);
        const auto rowBytes = static_cast<std::size_t>(copied.Width()) * n * 3;
        const int rows = copied.Height() * n;
        // A move shorter than the block makes source and target overlap; without the buffer, later
        // rows would be read after they had been overwritten.
        std::vector<std::uint8_t> block(rowBytes * static_cast<std::size_t>(rows));
        for (int y = 0; y < rows; ++y) {
            std::memcpy(&block[rowBytes * y], w.Frame.ScanLine(from.Top * n + y) + from.Left * n * 3, rowBytes);
        }
        for (int y = 0; y < rows; ++y) {
            std::memcpy(w.Frame.ScanLine(copied.Top * n + y) + copied.Left * n * 3, &block[rowBytes * y], rowBytes);
        }
    }
    // After the block, as a server copies in the order it is asked: a part that was not
    // kept, or a copy the display's word did not make usable, stays old.
    if (KeptUsable(window)) {
        for (const TRect& r : present.FromKept) {
            const TRect part = IntersectRect(r, inside);
            // Both bitmaps are at device size already, so the rectangle is scaled beforehand and
            // each pixel copied as a block of 1.
            CopyScaledPart(w.Frame, w.Kept, Rect(part.Left * n, part.Top * n, part.Right * n, part.Bottom * n), 1);
            ++w.PutsFromKept;
        }
    }
    std::vector<TRect> put(present.Changed.begin(), present.Changed.end());
    // The strip of the new place whose source lay outside the frame must come from the new frame.
    // A block at x -5 to 15 moved by 20 copies x 20 to 35 and leaves x 15 to 20 to be put.
    AddDifference(put, IntersectRect(move.To(), inside), copied);
    // Called even when nothing is left to put, because this is where the present is counted.
    PresentRects(window, frame, put);
}

void THeadlessBackend::Keep(TWindowId window, const TBitmap& over, std::span<const TRect> parts)
{
    if (THeadlessWindow* w = Find(window)) {
        w->Kept = w->Frame;
        // When over does not match the window's frame in size, its parts are left out and the copy
        // is of the window alone.
        if (w->Kept.Width() == over.Width() * scale_.N && w->Kept.Height() == over.Height() * scale_.N) {
            for (const TRect& r : parts) {
                CopyScaledPart(w->Kept, over, IntersectRect(r, Rect(0, 0, over.Width(), over.Height())), scale_.N);
            }
        }
        // Holds the copy back until the next PollEvent, so a caller cannot use it in the same turn
        // in which it was made.
        w->KeptAnswered = false;
        // A copy made while moves are refused, or before anything was presented, stays unusable
        // until Keep runs again.
        w->KeptWhole = MovesBlocks(window);
    }
}

bool THeadlessBackend::KeptUsable(TWindowId window) const
{
    const THeadlessWindow* w = Window(window);
    // The sizes are compared because a whole-frame present may have changed the window's frame
    // since the copy was made.
    return w != nullptr && w->KeptAnswered && w->KeptWhole && w->Kept.Width() == w->Frame.Width()
           && w->Kept.Height() == w->Frame.Height();
}

void THeadlessBackend::DropKept(TWindowId window)
{
    if (THeadlessWindow* w = Find(window)) {
        w->Kept = TBitmap();
        // This flag is what rules the copy out: by size alone, an empty copy would match a window
        // that has no frame yet.
        w->KeptWhole = false;
    }
}

bool THeadlessBackend::MovesBlocks(TWindowId window) const
{
    const THeadlessWindow* w = Window(window);
    // A window never presented has no pixels to move, so its first present is composed in full.
    return w != nullptr && !movesRefused_ && !w->Frame.Empty();
}

void THeadlessBackend::LosePixels(TWindowId window)
{
    if (THeadlessWindow* w = Find(window)) {
        // The kept copy counts as lost along with the window's pixels. Every shown pixel is then
        // overwritten with a marker colour, so whatever is not presented again stays visible to a
        // test.
        w->KeptWhole = false;
        for (int y = 0; y < w->Frame.Height(); ++y) {
            for (int x = 0; x < w->Frame.Width(); ++x) {
                w->Frame.SetPixel(x, y, kLostPixel);
            }
        }
        QueueForWindow(TEvent::Kind::Expose, window);
    }
}

std::vector<TWindowId> THeadlessBackend::ZOrder() const { return windows_.Shown(); }

TWindowId THeadlessBackend::WindowAt(TPoint screen) const { return windows_.At(screen); }

TWindowId THeadlessBackend::FindWindow(const std::string& title) const
{
    // Titles need not be unique: the map runs in rising id order, so the earliest window wins,
    // hidden ones included.
    for (const auto& [id, w] : windows_.All()) {
        if (w.Spec.Title == title) {
            return id;
        }
    }
    return 0;
}

TColor THeadlessBackend::ScreenPixel(int x, int y) const
{
    const TWindowId id = WindowAt({x, y});
    if (id == 0) {
        return clNone;
    }
    const THeadlessWindow* w = Window(id);
    // x, y and the bounds are all device pixels, so their difference indexes the scaled frame
    // directly: with the window at (100, 50), screen (105, 52) is its pixel (5, 2).
    return w->Frame.Pixel(x - w->Spec.Bounds.Left, y - w->Spec.Bounds.Top);
}

// ---- pointer ------------------------------------------------------------------

TCursorHandle THeadlessBackend::CreateCursor(const TCursorImage& image)
{
    // A 16 x 16 picture must bring exactly 256 pixels; anything else gets handle 0, the default
    // arrow.
    if (image.Width <= 0 || image.Height <= 0
        || image.Argb.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        return 0;
    }
    const TCursorHandle handle = nextCursor_++;
    cursorFrames_[handle] = 1;
    // A still cursor is stored as an animation of one frame at rate 0, so the same lookups serve
    // both kinds.
    cursorPictures_[handle] = TAnimatedCursor{{ScaledCursor(image, scale_.N)}, 0};
    return handle;
}

TCursorHandle THeadlessBackend::CreateAnimatedCursor(const TAnimatedCursor& cursor)
{
    // Refusing an empty animation keeps each stored one non-empty, which the call of front() in
    // CursorPicture depends on.
    if (cursor.Frames.empty()) {
        return 0;
    }
    const TCursorHandle handle = nextCursor_++;
    cursorFrames_[handle] = static_cast<int>(cursor.Frames.size());
    TAnimatedCursor& scaled = cursorPictures_[handle];
    for (const TCursorImage& frame : cursor.Frames)
        scaled.Frames.push_back(ScaledCursor(frame, scale_.N));
    scaled.RateJiffies = cursor.RateJiffies;
    return handle;
}

void THeadlessBackend::DestroyCursor(TCursorHandle cursor)
{
    cursorFrames_.erase(cursor);
    cursorPictures_.erase(cursor);
    // Destroying the cursor in use falls back to the default arrow, so cursor_ does not name an
    // erased handle.
    if (cursor_ == cursor) {
        cursor_ = 0;
    }
}

const TCursorImage* THeadlessBackend::CursorPicture(TCursorHandle cursor) const
{
    const TAnimatedCursor* pictures = CursorAnimation(cursor);
    return pictures != nullptr ? &pictures->Frames.front() : nullptr;
}

const TAnimatedCursor* THeadlessBackend::CursorAnimation(TCursorHandle cursor) const
{
    const auto it = cursorPictures_.find(cursor);
    return it != cursorPictures_.end() ? &it->second : nullptr;
}

TShiftState THeadlessBackend::ButtonShift() const { return buttons_ | keyShift_; }

// From the first press to the last release the pressed window receives the mouse events wherever
// the pointer is; otherwise the window under the pointer does.
TWindowId THeadlessBackend::PointerTarget() const { return pressWindow_ != 0 ? pressWindow_ : WindowAt(pointer_); }

void THeadlessBackend::TrackHover(TWindowId under)
{
    if (under == hover_) {
        return;
    }
    if (hover_ != 0) {
        QueueForWindow(TEvent::Kind::MouseLeaveWindow, hover_);
    }
    hover_ = under;
    if (under != 0) {
        QueueForWindow(TEvent::Kind::MouseEnterWindow, under);
    }
}

void THeadlessBackend::SetCursorPos(TPoint screen)
{
    // A pointer already within the game pixel stays where it is, as the player left it.
    if (screen == scale_.ToGame(pointer_)) {
        return;
    }
    // Lands on the first device pixel of the block: at scale 2, (10, 7) becomes (20, 14), while a
    // pointer at (21, 15) already counted as there.
    const TPoint device = scale_.ToDevice(screen);
    MoveMouse(device.X, device.Y);
}

void THeadlessBackend::MoveMouse(int x, int y)
{
    pointer_ = {x, y};
    if (dragWindow_ != 0) {
        // The window follows in game pixels, so it always lies on the game's pixel grid.
        THeadlessWindow* w = Find(dragWindow_);
        const TPoint pointer = scale_.ToGame(pointer_);
        const TPoint topLeft{pointer.X - dragOffset_.X, pointer.Y - dragOffset_.Y};
        const TPoint device = scale_.ToDevice(topLeft);
        w->Spec.Bounds = Bounds(device.X, device.Y, w->Spec.Bounds.Width(), w->Spec.Bounds.Height());
        Queue(WindowMoved(dragWindow_, topLeft));
        // A dragged window gets Moved instead of MouseMove, and the hover waits until the buttons
        // are up.
        return;
    }
    // The hover is frozen while a button is held; ReleaseMouse catches up once the last one is let
    // go.
    if (pressWindow_ == 0) {
        TrackHover(WindowAt(pointer_));
    }
    const TWindowId target = PointerTarget();
    if (target != 0) {
        // A move has no button of its own, so mbLeft only fills the parameter; the buttons held
        // are in Shift.
        QueueMouse(TEvent::Kind::MouseMove, target, TMouseButton::mbLeft);
    }
}

void THeadlessBackend::QueueMouse(TEvent::Kind kind, TWindowId window, TMouseButton button)
{
    // The window must exist, which is why callers pass a target they have just found or checked.
    const TRect bounds = Window(window)->Spec.Bounds;
    TEvent e;
    e.kind = kind;
    e.Window = window;
    e.Screen = scale_.ToGame(pointer_);
    // The window's origin is taken off in device pixels first. Left of the window this is negative
    // and rounds down: at scale 2, -1 becomes -1, not 0.
    e.Client = scale_.ToGame(TPoint{pointer_.X - bounds.Left, pointer_.Y - bounds.Top});
    e.Button = button;
    e.Shift = ButtonShift();
    Queue(e);
}

void THeadlessBackend::PressMouse(TMouseButton button)
{
    const TWindowId target = PointerTarget();
    // Leaves before the button is marked as held, so the release that follows a press on the bare
    // screen is ignored as well.
    if (target == 0) {
        return;
    }
    if (pressWindow_ == 0) {
        // A window manager raises and focuses the window that is clicked.
        RaiseWindow(target);
    }
    pressWindow_ = target;
    // Marked before the event is queued, so a MouseDown carries its own button in Shift;
    // ReleaseMouse clears it first, so a MouseUp does not.
    buttons_ |= ButtonShiftFlag(button);
    QueueMouse(TEvent::Kind::MouseDown, target, button);
}

void THeadlessBackend::ReleaseMouse(TMouseButton button)
{
    const unsigned flag = ButtonShiftFlag(button);
    if ((buttons_ & flag) == 0) {
        return;
    }
    buttons_ &= ~flag;
    if (dragWindow_ != 0) {
        // The window manager's move loop takes the release.
        if (button == TMouseButton::mbLeft) {
            // Another button let go during the drag clears its own flag and leaves the window
            // following the pointer.
            dragWindow_ = 0;
        }
        if (buttons_ == 0) {
            pressWindow_ = 0;
            TrackHover(WindowAt(pointer_));
        }
        return;
    }
    // Taken before pressWindow_ is cleared, so the last release still reaches the pressed window
    // after the pointer has left it. The leave and enter events come after the MouseUp.
    const TWindowId target = PointerTarget();
    if (buttons_ == 0) {
        pressWindow_ = 0;
    }
    if (target != 0 && Window(target) != nullptr) {
        QueueMouse(TEvent::Kind::MouseUp, target, button);
    }
    if (buttons_ == 0) {
        TrackHover(WindowAt(pointer_));
    }
}

void THeadlessBackend::Click(int x, int y, TMouseButton button)
{
    MoveMouse(x, y);
    PressMouse(button);
    ReleaseMouse(button);
}

// ---- keyboard -----------------------------------------------------------------

void THeadlessBackend::QueueKey(TEvent::Kind kind, int key, char32_t c)
{
    // Keys go to the window with the keyboard focus; without one they go nowhere.
    if (focus_ == 0) {
        return;
    }
    TEvent e;
    e.kind = kind;
    e.Window = focus_;
    e.Key = key;
    e.Char = c;
    // Key events carry the modifiers alone; held mouse buttons are added only to mouse events.
    e.Shift = keyShift_;
    Queue(e);
}

void THeadlessBackend::PressKey(int key)
{
    QueueKey(TEvent::Kind::KeyDown, key, 0);
    // These keys also type the character with their own code, so Enter yields KeyDown and then
    // Char 13. Other keys, Escape among them, yield no Char here.
    if (key == VK_RETURN || key == VK_SPACE || key == VK_TAB || key == VK_BACK) {
        TypeChar(static_cast<char32_t>(key));
    }
}

void THeadlessBackend::ReleaseKey(int key) { QueueKey(TEvent::Kind::KeyUp, key, 0); }

void THeadlessBackend::TypeKey(int key)
{
    PressKey(key);
    ReleaseKey(key);
}

void THeadlessBackend::TypeChar(char32_t c) { QueueKey(TEvent::Kind::Char, 0, c); }

void THeadlessBackend::RequestClose(TWindowId window) { QueueForWindow(TEvent::Kind::CloseRequest, window); }

void THeadlessBackend::PostQuit()
{
    TEvent e;
    e.kind = TEvent::Kind::Quit;
    Queue(e);
}

void THeadlessBackend::TriggerDisplayChange()
{
    TEvent e;
    e.kind = TEvent::Kind::DisplayChanged;
    Queue(e);
}

// ---- sound --------------------------------------------------------------------

void THeadlessBackend::EndSound(std::uint32_t at)
{
    if (playing_ >= 0) {
        THeadlessSound& s = sounds_[static_cast<std::size_t>(playing_)];
        // An asynchronous sound that has run out ended by itself.
        if (s.Mode == TSoundMode::Async && s.Start + s.LengthMs < at) {
            // A 300 ms sound started at 1000 and ended at 2000 gets Stop 1300; ended at 1200 it
            // gets 1200. A loop never runs out, so it keeps the tick given.
            at = s.Start + s.LengthMs;
        }
        s.Stop = at;
        playing_ = -1;
    }
}

void THeadlessBackend::PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode)
{
    // The playing sound is closed at the present tick, before a synchronous one can move the clock
    // on.
    EndSound(ticks_);
    THeadlessSound sound;
    sound.Name = name;
    sound.Mode = mode;
    sound.Start = ticks_;
    sound.LengthMs = WaveLengthMs(wave);
    sounds_.push_back(sound);
    if (mode == TSoundMode::Sync) {
        // The block is simulated by jumping the clock over the sound. Its record is finished here
        // and playing_ stays -1, so a later EndSound does not touch it.
        ticks_ += sound.LengthMs;
        sounds_.back().Stop = ticks_;
        return;
    }
    // An index keeps naming the right record as sounds_ grows.
    playing_ = static_cast<int>(sounds_.size()) - 1;
}

void THeadlessBackend::StopSound() { EndSound(ticks_); }
