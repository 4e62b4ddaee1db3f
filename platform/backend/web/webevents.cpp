// The page's input as the platform's events, routed as a window system routes them, and the
// wait that sleeps through Asyncify until the page reports something.
#include "platform/backend/web/webbackend.h"

#include <emscripten.h>

#include "platform/backend/common/buttonflag.h"

namespace {

static_assert(kPageEventWords == 7, "webpage.js writes records of seven numbers");

// The page's button numbers: 0 main, 1 middle, 2 secondary.
TMouseButton ButtonOf(int pageButton)
{
    switch (pageButton) {
    case 1: return TMouseButton::mbMiddle;
    case 2: return TMouseButton::mbRight;
    default: return TMouseButton::mbLeft;
    }
}

} // namespace

TWebBackend::TWebBackend() = default;

TWebBackend::~TWebBackend()
{
    SetCursor(0);
    lv_page_ended();
}

std::uint32_t TWebBackend::Ticks() const { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(lv_page_now())); }

void TWebBackend::Delay(std::uint32_t ms) { emscripten_sleep(ms); }

TRect TWebBackend::ScreenRect() const { return Rect(0, 0, lv_page_width(), lv_page_height()); }

void TWebBackend::PostWake() { lv_page_post_wake(); }

void TWebBackend::QueueForWindow(TEvent::Kind kind, TWindowId window)
{
    TEvent e;
    e.kind = kind;
    e.Window = window;
    Queue(e);
}

void TWebBackend::QueueMouse(TEvent::Kind kind, TWindowId window, TMouseButton button)
{
    const TRect bounds = Window(window)->Spec.Bounds;
    TEvent e;
    e.kind = kind;
    e.Window = window;
    e.Screen = pointer_;
    e.Client = {pointer_.X - bounds.Left, pointer_.Y - bounds.Top};
    e.Button = button;
    e.Shift = buttons_ | keyShift_;
    Queue(e);
}

void TWebBackend::TrackHover(TWindowId under)
{
    if (under == hover_)
        return;
    if (hover_ != 0)
        QueueForWindow(TEvent::Kind::MouseLeaveWindow, hover_);
    hover_ = under;
    if (under != 0)
        QueueForWindow(TEvent::Kind::MouseEnterWindow, under);
}

void TWebBackend::PointerMoved(TPoint at)
{
    pointer_ = at;
    if (dragWindow_ != 0) {
        TWebWindow* w = Find(dragWindow_);
        const TPoint topLeft{at.X - dragOffset_.X, at.Y - dragOffset_.Y};
        SetWindowBounds(dragWindow_, Bounds(topLeft.X, topLeft.Y, w->Spec.Bounds.Width(), w->Spec.Bounds.Height()));
        Queue(WindowMoved(dragWindow_, topLeft));
        return;
    }
    if (pressWindow_ == 0)
        TrackHover(WindowAt(at));
    const TWindowId target = pressWindow_ != 0 ? pressWindow_ : WindowAt(at);
    if (target != 0)
        QueueMouse(TEvent::Kind::MouseMove, target, TMouseButton::mbLeft);
}

void TWebBackend::PointerPressed(TMouseButton button)
{
    const TWindowId target = pressWindow_ != 0 ? pressWindow_ : WindowAt(pointer_);
    if (target == 0)
        return;
    if (pressWindow_ == 0)
        RaiseWindow(target); // the window that is clicked comes to the front with the keyboard
    pressWindow_ = target;
    buttons_ |= ButtonShiftFlag(button);
    QueueMouse(TEvent::Kind::MouseDown, target, button);
}

void TWebBackend::PointerReleased(TMouseButton button)
{
    const unsigned flag = ButtonShiftFlag(button);
    if ((buttons_ & flag) == 0)
        return;
    buttons_ &= ~flag;
    const TWindowId target = pressWindow_;
    if (buttons_ == 0)
        pressWindow_ = 0;
    if (dragWindow_ != 0) {
        // The move of the window takes the release.
        if (button == TMouseButton::mbLeft)
            dragWindow_ = 0;
    } else if (target != 0 && Window(target) != nullptr) {
        QueueMouse(TEvent::Kind::MouseUp, target, button);
    }
    if (buttons_ == 0)
        TrackHover(WindowAt(pointer_));
}

void TWebBackend::KeyPressed(const TPageEvent& page, TEvent::Kind kind)
{
    // Keys go to the window with the keyboard focus; without one they go nowhere.
    if (focus_ == 0)
        return;
    TEvent e;
    e.kind = kind;
    e.Window = focus_;
    e.Key = page.Key;
    e.Shift = keyShift_ | buttons_;
    if (page.Key != 0)
        Queue(e);
    if (kind == TEvent::Kind::KeyDown && page.Char != 0) {
        e.kind = TEvent::Kind::Char;
        e.Char = static_cast<char32_t>(page.Char);
        Queue(e);
    }
}

void TWebBackend::TakePageEvent(const TPageEvent& page)
{
    switch (page.Kind) {
    case TPageEventKind::PointerDown:
    case TPageEventKind::PointerUp:
        keyShift_ = static_cast<TShiftState>(page.Mods);
        if (pointer_ != TPoint{page.X, page.Y})
            PointerMoved({page.X, page.Y});
        if (page.Kind == TPageEventKind::PointerDown)
            PointerPressed(ButtonOf(page.Button));
        else
            PointerReleased(ButtonOf(page.Button));
        break;
    case TPageEventKind::PointerMove:
        keyShift_ = static_cast<TShiftState>(page.Mods);
        PointerMoved({page.X, page.Y});
        break;
    case TPageEventKind::KeyDown:
    case TPageEventKind::KeyUp:
        keyShift_ = static_cast<TShiftState>(page.Mods);
        KeyPressed(page, page.Kind == TPageEventKind::KeyDown ? TEvent::Kind::KeyDown : TEvent::Kind::KeyUp);
        break;
    case TPageEventKind::PageFocus:
        if (focus_ == 0)
            FocusFrontWindow();
        break;
    case TPageEventKind::PageBlur:
        // Another tab or program took the keyboard: as when another window is activated.
        SetFocus(0);
        break;
    case TPageEventKind::ScreenChanged: {
        TEvent e;
        e.kind = TEvent::Kind::DisplayChanged;
        Queue(e);
        break;
    }
    case TPageEventKind::Wake: {
        TEvent e;
        e.kind = TEvent::Kind::Wake;
        Queue(e);
        break;
    }
    case TPageEventKind::RestoreAll: RestoreAll(); break;
    case TPageEventKind::None: break;
    }
}

bool TWebBackend::TakeQueued(TEvent& event)
{
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// Turns the page's events into the platform's until there is one. Of pointer moves one
// after the other only the last counts: a drag follows where the pointer is, not each step.
void TWebBackend::ReadPage()
{
    TPageEvent page{};
    while (events_.empty() && lv_page_next_event(&page)) {
        if (page.Kind == TPageEventKind::PointerMove && lv_page_next_is_move())
            continue;
        TakePageEvent(page);
    }
}

bool TWebBackend::PollEvent(TEvent& event)
{
    ReadPage();
    return TakeQueued(event);
}

bool TWebBackend::WaitEvent(TEvent& event, std::uint32_t timeoutMs)
{
    const std::uint32_t start = Ticks();
    for (;;) {
        if (PollEvent(event))
            return true;
        const std::uint32_t waited = Ticks() - start;
        if (waited >= timeoutMs)
            return false;
        lv_page_wait_event(timeoutMs - waited);
    }
}

void TWebBackend::CaptureMouse(bool capture)
{
    // The page captures the pointer at every press already, as SDL does.
    lv_page_capture_pointer(capture);
}
