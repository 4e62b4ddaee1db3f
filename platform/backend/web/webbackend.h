// TWebBackend: the backend of the browser build. The screen is the page; each window is a
// canvas positioned on it in page pixels.
//
// Implemented features:
//  [X] Windows as canvases in their stacking order (topmost layer above the rest, owned
//      windows above their owner), shown, hidden, moved by the game's own title bar
//      (BeginWindowDrag: the window follows the pointer until the left button is released).
//  [X] Minimising hides a window's canvases; a restore bar on the page brings them back.
//  [X] Frames presented by their changed rectangles only.
//  [X] Pointer events routed as a window system does: to the window under the pointer, or
//      to the one pressed while a button is held (the page captures the pointer, so a drag
//      leaving the page still gets its release); enter and leave; keys and characters to the
//      window with the keyboard focus; the page's focus as the focused window's.
//  [X] CSS cursors made from the program's own cursor pictures with their hot spots; the
//      animated cursor by its frames.
//  [X] WaitEvent sleeps through Asyncify until the next event or the timeout: no frame loop
//      runs while nothing changes.
//  [X] Of pointer moves waiting one after the other only the last is delivered. (Holding
//      a drag's moves for a display frame, as the SDL backend does, measured slower here:
//      each hold is a sleep of its own; taking them at the page's animation frames or at
//      most once in 16 ms measured no faster either.)
//  [ ] A drag's block moved by the canvas itself (MovesBlocksItself, KeepShown): measured
//      slower here, as a canvas reads its own pixels back or copies itself whole to move them;
//      the program composes and sends the block's pixels instead. Joining a frame's
//      overlapping rectangles into one put (a quarter of the puts) measured no faster either.
//  [X] A change of the screen's own size is a change of resolution (DisplayChanged); a
//      change of the page's size alone (the browser window, its zoom, a side panel) is not.
//  [X] Sound through Web Audio from the program's WAVE data; Sync waits the sound's length.
//  [ ] Moving the pointer (SetCursorPos): a page cannot; the position is only remembered.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/common/windowstack.h"
#include "platform/backend/web/webpage.h"

using TWebWindow = TStackedWindow;

class TWebBackend : public TBackend {
public:
    TWebBackend();
    ~TWebBackend() override; // the program has ended: the page says so

    TWindowId CreateWindow(const TWindowSpec& spec) override;
    void DestroyWindow(TWindowId window) override;
    void SetWindowBounds(TWindowId window, const TRect& bounds) override;
    TRect WindowBounds(TWindowId window) const override;
    void SetWindowVisible(TWindowId window, bool visible) override;
    void SetWindowTitle(TWindowId window, const std::string& title) override;
    void SetWindowTopmost(TWindowId window, bool topmost) override;
    void RaiseWindow(TWindowId window) override;
    void MinimizeWindow(TWindowId window) override;
    void RestoreWindow(TWindowId window) override;
    bool IsWindowMinimized(TWindowId window) const override;
    void BeginWindowDrag(TWindowId window) override;
    void Present(TWindowId window, const TBitmap& frame) override;
    void PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed) override;

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(TEvent& event, std::uint32_t timeoutMs) override;
    void PostWake() override;
    std::uint32_t Ticks() const override;
    void Delay(std::uint32_t ms) override;

    TPoint CursorPos() const override { return pointer_; }
    void SetCursorPos(TPoint screen) override { pointer_ = screen; }
    void ShowPointer(bool visible) override;
    bool PointerVisible() const override { return pointerVisible_; }
    TCursorHandle CreateCursor(const TCursorImage& image) override;
    TCursorHandle CreateAnimatedCursor(const TAnimatedCursor& cursor) override;
    void DestroyCursor(TCursorHandle cursor) override;
    void SetCursor(TCursorHandle cursor) override;
    TCursorHandle CurrentCursor() const override { return cursor_; }
    void CaptureMouse(bool capture) override;

    TRect ScreenRect() const override;
    TRect WorkArea() const override { return ScreenRect(); }
    int PixelsPerInch() const override { return 96; }

    void PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode) override;
    void StopSound() override;

private:
    // Windows (webwindows.cpp).
    TWebWindow* Find(TWindowId window) { return windows_.Find(window); }
    const TWebWindow* Window(TWindowId window) const { return windows_.Window(window); }
    void Restack();
    TWindowId WindowAt(TPoint screen) const { return windows_.At(screen); }
    void SetFocus(TWindowId window);
    void FocusFrontWindow();
    void ShowRestoreBar();

    // Events (webevents.cpp).
    void Queue(TEvent event) { events_.push_back(event); }
    void QueueForWindow(TEvent::Kind kind, TWindowId window);
    void QueueMouse(TEvent::Kind kind, TWindowId window, TMouseButton button);
    void TakePageEvent(const TPageEvent& page);
    void PointerMoved(TPoint at);
    void PointerPressed(TMouseButton button);
    void PointerReleased(TMouseButton button);
    void KeyPressed(const TPageEvent& page, TEvent::Kind kind);
    void TrackHover(TWindowId under);
    void RestoreAll();
    bool TakeQueued(TEvent& event);
    void ReadPage();

    TWindowStack<TWebWindow> windows_;
    TWindowId nextWindow_ = 1;
    TWindowId focus_ = 0;
    TWindowId hover_ = 0;
    TWindowId pressWindow_ = 0;
    TWindowId dragWindow_ = 0;
    TPoint dragOffset_;

    TPoint pointer_;
    unsigned buttons_ = 0; // held buttons as ssLeft / ssRight / ssMiddle
    TShiftState keyShift_ = 0;
    bool pointerVisible_ = true;
    TCursorHandle cursor_ = 0;
    // Each handle's page cursors (one for a still cursor) and an animated one's frame time.
    struct TCursorFrames {
        std::vector<std::int32_t> PageCursors;
        int FrameMs = 0;
    };
    std::map<TCursorHandle, TCursorFrames> cursors_;
    TCursorHandle nextCursor_ = 1;

    std::deque<TEvent> events_; // made from the page's events, not read yet
    std::vector<std::uint8_t> rgba_; // one rectangle's pixels on their way to the page
};
