// Events and waiting of TWin32Backend: the window procedure turns messages into TEvents.
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"

#include <algorithm>
#include <climits>

#include "platform/backend/common/cursorframes.h"
#include "platform/backend/common/maskflags.h"
#include "platform/os/sessionend.h"

namespace {

// Broadcast to every top-level window; one change is one event.
constexpr std::uint32_t displayChangeRepeatMs = 500;

// The subtraction wraps and is then read as signed, so ticks compare correctly across the
// counter's wrap: tick 5 seen from now 0xFFFFFFFB gives 10, and a tick already past gives a
// negative number. It holds for distances under 2^31 ms.
std::int32_t Until(std::uint32_t tick, std::uint32_t now) { return static_cast<std::int32_t>(tick - now); }

// GetKeyState answers as of the last message this thread took from its queue, so a modifier
// matches the message being handled, not the live keyboard.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

TShiftState KeyboardShift()
{
    TShiftState s = 0;
    if (Held(VK_SHIFT)) {
        s |= ssShift;
    }
    if (Held(VK_MENU)) {
        s |= ssAlt;
    }
    if (Held(VK_CONTROL)) {
        s |= ssCtrl;
    }
    return s;
}

// The mask describes the buttons after the message: a left release no longer carries MK_LBUTTON,
// so its MouseUp has no ssLeft unless some other source adds it.
TShiftState ButtonShift(WPARAM wParam)
{
    return FlagsOfMask(wParam, {{MK_LBUTTON, ssLeft}, {MK_RBUTTON, ssRight}, {MK_MBUTTON, ssMiddle}});
}

// The keys the platform reports; the system's virtual key numbers are the platform's own.
bool Reported(int key)
{
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    }
}

// Kind None marks a message that is no mouse message; HandleMessage tests for it. For a move,
// Button is only a filler.
struct TButtonMessage {
    TEvent::Kind Kind = TEvent::Kind::None;
    TMouseButton Button = TMouseButton::mbLeft;
    bool Double = false;
};

TButtonMessage ButtonMessage(UINT message)
{
    using K = TEvent::Kind;
    using B = TMouseButton;
    switch (message) {
    case WM_LBUTTONDOWN: return {K::MouseDown, B::mbLeft, false};
    case WM_LBUTTONDBLCLK: return {K::MouseDown, B::mbLeft, true};
    case WM_LBUTTONUP: return {K::MouseUp, B::mbLeft, false};
    case WM_RBUTTONDOWN: return {K::MouseDown, B::mbRight, false};
    case WM_RBUTTONDBLCLK: return {K::MouseDown, B::mbRight, true};
    case WM_RBUTTONUP: return {K::MouseUp, B::mbRight, false};
    case WM_MBUTTONDOWN: return {K::MouseDown, B::mbMiddle, false};
    case WM_MBUTTONDBLCLK: return {K::MouseDown, B::mbMiddle, true};
    case WM_MBUTTONUP: return {K::MouseUp, B::mbMiddle, false};
    case WM_MOUSEMOVE: return {K::MouseMove, B::mbLeft, false};
    default: return {};
    }
}

} // namespace

// For events that carry nothing but their window. Window 0 means none of ours and is dropped,
// which is why Wake, Quit and DisplayChanged are built by hand elsewhere.
void TWin32Backend::Push(TEvent::Kind kind, TWindowId window)
{
    if (window == 0) {
        return;
    }
    TEvent e;
    e.kind = kind;
    e.Window = window;
    pending_.push_back(e);
}

// Runs inside DispatchMessageW, or inside another system call when the system sends a message
// directly. There is no caller to hand an event to, so each one is appended to pending_ for
// NextEvent to deliver.
bool TWin32Backend::HandleMessage(void* hwnd, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                  std::intptr_t& result)
{
    const TWindowId window = IdOf(hwnd);
    TWindowData* data = Find(window);
    if (data == nullptr) {
        return false;
    }
    result = 0;
    if (ButtonMessage(message).Kind != TEvent::Kind::None) {
        TranslateMouse(window, hwnd, message, wParam, lParam);
        return true;
    }
    switch (message) {
    case WM_MOUSELEAVE:
        // A leave request serves once. Clearing the flag makes the next move ask again and report
        // a new enter.
        data->Hovered = false;
        Push(TEvent::Kind::MouseLeaveWindow, window);
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP: TranslateKey(window, message, wParam); return true;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt with a key: reported, and the system still sees it (Alt+F4 closes).
        TranslateKey(window, message, wParam);
        return false;
    case WM_CHAR: TranslateChar(window, wParam); return true;
    case WM_SETCURSOR:
        // The low word is the hit-test code; outside the client area the system chooses the
        // cursor.
        if (LOWORD(lParam) != HTCLIENT) {
            return false;
        }
        // Forced, because another window may have set its own cursor since, while shownCursor_
        // still names ours. The TRUE result stops the system from putting the class cursor over
        // it.
        ApplyCursorFrame(true);
        result = TRUE;
        return true;
    case WM_PAINT: PaintFromFrame(*data); return true;
    case WM_ERASEBKGND:
        result = 1; // the frame covers everything
        return true;
    case WM_CLOSE: Push(TEvent::Kind::CloseRequest, window); return true;
    case WM_QUERYENDSESSION:
        // The end of a session is no close request: nothing is asked, and it is granted.
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        // The system may end the process once this is answered: the program keeps what it
        // keeps now and ends here.
        if (wParam != FALSE) {
            // FALSE in wParam means that the session goes on after all, so nothing ends then.
            EndSessionNow();
        }
        return true;
    case WM_SETFOCUS: Push(TEvent::Kind::FocusGained, window); return true;
    case WM_KILLFOCUS: Push(TEvent::Kind::FocusLost, window); return true;
    case WM_SIZE:
        // SIZE_RESTORED also comes with ordinary size changes; the flag lets only a real return
        // from the minimised state count, and reports each change of state once.
        if (wParam == SIZE_MINIMIZED && !data->Minimized) {
            data->Minimized = true;
            Push(TEvent::Kind::Minimized, window);
        } else if (wParam == SIZE_RESTORED && data->Minimized) {
            data->Minimized = false;
            Push(TEvent::Kind::Restored, window);
        }
        return true;
    case WM_MOVE: {
        RECT r{};
        // The system parks a minimised window at a far off-screen position, which must not reach
        // the program as a move.
        if (IsIconic(As<HWND>(hwnd)) == FALSE && GetWindowRect(As<HWND>(hwnd), &r)) {
            TEvent e;
            e.kind = TEvent::Kind::Moved;
            e.Window = window;
            e.Screen = scale_.ToGame(TPoint{r.left, r.top});
            pending_.push_back(e);
        }
        return true;
    }
    case WM_DISPLAYCHANGE: NoteDisplayChange(); return false;
    case WM_GETMINMAXINFO: {
        // The layout, not the screen, decides the size of a borderless window.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {0, 0};
        // By default the system limits tracking to about the size of the screen, which would cut a
        // larger window.
        info->ptMaxTrackSize = {SHRT_MAX, SHRT_MAX};
        return true;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the mouse. A release, or a capture by another window,
        // therefore ends the program's own capture request too.
        explicitCapture_ = explicitCapture_ && reinterpret_cast<HWND>(lParam) == As<HWND>(hwnd);
        return false;
    default: return false;
    }
}

void TWin32Backend::TranslateMouse(TWindowId window, THandle hwnd, unsigned message, std::uintptr_t wParam,
                                   std::intptr_t lParam)
{
    TWindowData* data = Find(window);
    // The enter is queued ahead of the move that revealed it. The pointer data is not tested here:
    // HandleMessage has already found this window.
    if (message == WM_MOUSEMOVE && !data->Hovered) {
        BeginHover(*data);
        Push(TEvent::Kind::MouseEnterWindow, window);
    }
    const TButtonMessage button = ButtonMessage(message);
    TEvent e;
    e.kind = button.Kind;
    e.Window = window;
    e.Button = button.Button;
    // Signed: with the capture, positions left of or above the window are negative.
    POINT device{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Taken before ClientToScreen, which overwrites device in place with screen coordinates.
    e.Client = scale_.ToGame(TPoint{device.x, device.y});
    ClientToScreen(As<HWND>(hwnd), &device);
    e.Screen = scale_.ToGame(TPoint{device.x, device.y});
    e.Shift = KeyboardShift() | ButtonShift(wParam) | (button.Double ? TShiftState{ssDouble} : TShiftState{0});
    pending_.push_back(e);
    // The mask already includes the button just pressed, so the capture starts with the first
    // press and lasts until the last button is up.
    FollowButtons(hwnd, wParam);
}

void TWin32Backend::BeginHover(TWindowData& data)
{
    if (leaveAtWakes_) {
        // Leaves of the other windows are queued here, before TranslateMouse queues the enter of
        // this one.
        NoticeLeaves(data.Hwnd); // the pointer came from the others
        data.Hovered = true;
        return;
    }
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = As<HWND>(data.Hwnd);
    data.Hovered = TrackMouseEvent(&track) != FALSE;
}

// Every window the pointer was on but is no longer: it is under the window under, or none.
void TWin32Backend::NoticeLeaves(THandle under)
{
    for (auto& [id, data] : windows_) {
        if (data.Hovered && data.Hwnd != under) {
            data.Hovered = false;
            Push(TEvent::Kind::MouseLeaveWindow, id);
        }
    }
}

// A wait that ran out: the pointer may have left while the program slept.
void TWin32Backend::NoticeLeavesNow()
{
    const bool hovered = std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second.Hovered; });
    if (!hovered || GetCapture() != nullptr) {
        return; // a captured pointer's moves still come, wherever it is
    }
    POINT p{};
    if (GetCursorPos(&p)) {
        // Over no window at all the answer is null, which matches none of ours, so every hovered
        // window gets its leave.
        NoticeLeaves(WindowFromPoint(p));
    }
}

// While a button is held the window keeps the mouse, so a drag that leaves it still ends.
void TWin32Backend::FollowButtons(THandle hwnd, std::uintptr_t wParam)
{
    // Releasing left while right is still down keeps the capture. A capture the program asked for
    // through CaptureMouse outlives the buttons.
    const bool held = (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    if (held && GetCapture() != As<HWND>(hwnd)) {
        SetCapture(As<HWND>(hwnd));
    } else if (!held && !explicitCapture_ && GetCapture() == As<HWND>(hwnd)) {
        ReleaseCapture();
    }
}

// A key left out here can still produce a Char event, since TranslateMessage makes WM_CHAR
// independently of this filter.
void TWin32Backend::TranslateKey(TWindowId window, unsigned message, std::uintptr_t wParam)
{
    const int key = static_cast<int>(wParam);
    if (!Reported(key)) {
        return;
    }
    TEvent e;
    e.kind = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? TEvent::Kind::KeyDown : TEvent::Kind::KeyUp;
    e.Window = window;
    e.Key = key;
    e.Shift = KeyboardShift();
    pending_.push_back(e);
}

void TWin32Backend::TranslateChar(TWindowId window, std::uintptr_t wParam)
{
    const auto unit = static_cast<char16_t>(wParam);
    char32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // The first half of a pair yields no event; it waits for the second half in the next
        // WM_CHAR.
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // A second half with no first half before it is dropped.
        if (highSurrogate_ == 0) {
            return;
        }
        // Example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Also clears a first half that was followed by an ordinary character, so it cannot join a
    // later unit.
    highSurrogate_ = 0;
    // As on every system the platform runs on: Enter and printable characters only.
    if (code != 13 && code < 32) {
        return;
    }
    TEvent e;
    e.kind = TEvent::Kind::Char;
    e.Window = window;
    e.Char = code;
    pending_.push_back(e);
}

void TWin32Backend::NoteDisplayChange()
{
    const std::uint32_t now = Ticks();
    const bool repeat = displayChangeSeen_ && now - lastDisplayChange_ < displayChangeRepeatMs;
    displayChangeSeen_ = true;
    // Repeats move the time forward too, so the quiet period counts from the latest notice:
    // notices at 0, 400 and 800 ms make one event.
    lastDisplayChange_ = now;
    if (!repeat) {
        TEvent e;
        e.kind = TEvent::Kind::DisplayChanged;
        pending_.push_back(e);
    }
}

void TWin32Backend::PumpMessages()
{
    MSG msg;
    // Stops once a message has queued an event and leaves the rest with the system, so the program
    // answers this event before later messages change key state or capture.
    while (pending_.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            TEvent e;
            e.kind = TEvent::Kind::Quit;
            pending_.push_back(e);
            break;
        }
        // Posts the WM_CHAR behind its key message, so KeyDown reaches the program before Char.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TWin32Backend::TakeWake()
{
    // A zero timeout only tests the event and does not sleep.
    if (WaitForSingleObject(As<HANDLE>(wakeEvent_), 0) == WAIT_OBJECT_0) {
        TEvent e;
        e.kind = TEvent::Kind::Wake;
        pending_.push_back(e);
    }
}

// Order of service: events already queued, then system messages, then the wake, which is looked at
// only when the messages gave nothing.
bool TWin32Backend::NextEvent(TEvent& event)
{
    // Unforced, so it touches the system only when the wanted cursor differs from the shown one,
    // as when an animation frame has come due.
    ApplyCursorFrame(false);
    if (pending_.empty()) {
        PumpMessages();
    }
    if (pending_.empty()) {
        TakeWake();
    }
    if (pending_.empty()) {
        return false;
    }
    event = pending_.front();
    pending_.pop_front();
    if (event.kind == TEvent::Kind::MouseDown || event.kind == TEvent::Kind::MouseUp
        || event.kind == TEvent::Kind::MouseMove) {
        // Set at delivery, not when the message arrives, so CursorPos agrees with the event the
        // program is now handling. The release of the last button has no button flags and returns
        // CursorPos to the live position.
        heldPointer_ = event.Screen;
        heldPointerKnown_ = (event.Shift & ssButtons) != 0;
    }
    return true;
}

bool TWin32Backend::PollEvent(TEvent& event) { return NextEvent(event); }

bool TWin32Backend::WaitEvent(TEvent& event, std::uint32_t timeoutMs)
{
    const std::uint32_t start = Ticks();
    for (;;) {
        if (NextEvent(event)) {
            return true;
        }
        const std::uint32_t now = Ticks();
        const std::uint32_t elapsed = now - start;
        // Checked after NextEvent, so a timeout of 0 still delivers an event that is ready.
        if (elapsed >= timeoutMs) {
            return false;
        }
        const std::uint32_t wake = NextWakeDeadline(now, now + (timeoutMs - elapsed));
        // At least 1 ms, so a cursor frame due right now cannot turn the loop into a spin.
        const auto wait = static_cast<DWORD>(std::max<std::int32_t>(Until(wake, now), 1));
        HANDLE handles[] = {As<HANDLE>(wakeEvent_)};
        // Input already seen by an earlier peek still counts as waiting input. The wait
        // consumes the wake it returns for.
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, handles, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) {
            TEvent wakeEvent;
            wakeEvent.kind = TEvent::Kind::Wake;
            pending_.push_back(wakeEvent);
        } else if (woken == WAIT_TIMEOUT && leaveAtWakes_) {
            // Leaves queued here are returned by NextEvent at the top of the loop, even if the
            // timeout has just run out.
            NoticeLeavesNow();
        }
    }
}

std::uint32_t TWin32Backend::NextWakeDeadline(std::uint32_t now, std::uint32_t deadline) const
{
    const auto it = cursors_.find(currentCursor_);
    if (it == cursors_.end() || !it->second.Animated()) {
        return deadline;
    }
    // Frame times count from cursorStart_. With now 1000, a deadline of 1500 and the next frame at
    // 1100, the wait is cut to 100 ms; the loop then puts the frame and sleeps on.
    const std::uint32_t frame = cursorStart_ + NextCursorFrameAt(it->second.Jiffies, now - cursorStart_);
    return Until(frame, now) < Until(deadline, now) ? frame : deadline;
}

// Touches only the event handle and not pending_, which belongs to the thread that pumps. Several
// calls before the wake is taken make a single Wake event.
void TWin32Backend::PostWake() { SetEvent(As<HANDLE>(wakeEvent_)); }
