// THeadlessBackend: the backend of the tests. No display, no audio device, no real time.
//
// Implemented features:
//  [X] Virtual clock: Ticks() only moves by Advance, by a WaitEvent that finds nothing to
//      deliver (it jumps by its timeout) and by sounds played in Sync mode.
//  [X] A configurable screen: default 1920 x 1080, work area 1920 x 1040, 96 dpi;
//      DisplayChanged on TriggerDisplayChange.
//  [X] Whole-window scaling by SetScale: the screen, the windows, the frames, the pointer
//      and the cursor pictures are in device pixels here, game pixels above the interface.
//  [X] Windows with bounds, title, visibility, topmost layer, minimised state, z-order and the
//      keyboard focus (showing or raising a window gives it the focus, as on X11).
//  [X] Owned windows: always above their owner (raising the owner raises them too), in its
//      topmost layer and minimised with it; a click on the owner focuses the owner, as a
//      window manager does.
//  [X] Scripted input in device pixels of the screen: the events SDL would deliver, sent to
//      the window under the pointer, or to the one pressed while a button is held.
//  [X] The last presented frame of every window, the current cursor, pointer visibility.
//  [X] Window drag: after BeginWindowDrag the window follows the pointer until the left
//      button is released (the moves and that release are not delivered, as under a
//      window manager's move loop).
//  [X] Block moves: a present of a move composed under an answer that MovesBlocks copies the
//      block within the window's frame, as a display server does, and reads nothing of the
//      frame there; RefuseMoves makes it answer that it moves none (X11 while a copy's answer
//      is outstanding). LosePixels spoils a window's frame and queues the Expose a server sends.
//  [X] A kept copy of what a window shows, some parts put over it (TPresent::TKeep::Renewed):
//      usable from the next look at the events on, as a server's answer comes, and lost with
//      the window's pixels; a present puts its FromKept parts from it and reads nothing of
//      the frame there.
//  [X] The order of such presents checked (TBackend::CheckOrder).
//  [X] A log of sounds (name, mode, start and stop tick; Sync plays the WAVE's length).
//  [X] A bound on waits: a loop that keeps waiting for what never comes ends the program
//      with a message instead of running until the test's timeout.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <functional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/common/pixelscale.h"
#include "platform/backend/common/windowstack.h"
#include "platform/graphics/bitmap.h"

struct THeadlessWindow : TStackedWindow { // Spec.Bounds in device pixels
    TRect CreatedBounds; // where the window was made, in device pixels
    TBitmap Frame; // the last presented frame, in device pixels
    int PresentCount = 0;
    TBitmap Kept;              // the kept copy of Frame
    bool KeptAnswered = false; // the display's word on it came with the events
    bool KeptWhole = false;    // not lost since
    int PutsFromKept = 0;      // rectangles put from it
};

struct THeadlessSound {
    std::string Name;
    TSoundMode Mode = TSoundMode::Async;
    std::uint32_t Start = 0;
    std::uint32_t Stop = 0;     // when it ended or was stopped; 0 while playing
    std::uint32_t LengthMs = 0; // from the WAVE header
};

class THeadlessBackend : public TBackend {
public:
    THeadlessBackend();

    // TBackend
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
    TBlockMoves BlockMoves(TWindowId window) override;
    void PresentChanges(TWindowId window, const TPresent& present) override;
    bool PollEvent(TEvent& event) override;
    bool WaitEvent(TEvent& event, std::uint32_t timeoutMs) override;
    void PostWake() override;
    std::uint32_t Ticks() const override { return ticks_; }
    void Delay(std::uint32_t ms) override { ticks_ += ms; }
    TPoint CursorPos() const override { return scale_.ToGame(pointer_); }
    void SetCursorPos(TPoint screen) override;
    void ShowPointer(bool visible) override { pointerVisible_ = visible; }
    bool PointerVisible() const override { return pointerVisible_; }
    TCursorHandle CreateCursor(const TCursorImage& image) override;
    TCursorHandle CreateAnimatedCursor(const TAnimatedCursor& cursor) override;
    void DestroyCursor(TCursorHandle cursor) override;
    void SetCursor(TCursorHandle cursor) override { cursor_ = cursor; }
    TCursorHandle CurrentCursor() const override { return cursor_; }
    void CaptureMouse(bool capture) override { captured_ = capture; }
    TRect ScreenRect() const override { return scale_.InsideToGame(screenRect_); }
    TRect WorkArea() const override { return scale_.InsideToGame(workArea_); }
    int PixelsPerInch() const override { return scale_.GameDensity(pixelsPerInch_); }
    void PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode) override;
    void StopSound() override;

    // Clock.
    void Advance(std::uint32_t ms) { ticks_ += ms; }
    // After this many waits in a row that deliver nothing, the program is stopped with a
    // message. The whole game needs fewer than 6000; the default leaves ample room.
    void SetIdleWaitLimit(unsigned waits) { idleWaitLimit_ = waits; }
    // Called when the program waits and no scripted input is pending (for example while a
    // modal box waits for its answer); it may queue input.
    std::function<void()> OnIdle;

    // Screen, in device pixels. SetScale goes before the first window.
    void SetScale(int n) { scale_.N = n; }
    int Scale() const { return scale_.N; }
    void SetScreenRect(const TRect& r) { screenRect_ = r; }
    void SetWorkArea(const TRect& r) { workArea_ = r; }
    void SetPixelsPerInch(int dpi) { pixelsPerInch_ = dpi; }
    void TriggerDisplayChange();

    // Scripted input (device pixels of the screen).
    void MoveMouse(int x, int y);
    void PressMouse(TMouseButton button = TMouseButton::mbLeft);
    void ReleaseMouse(TMouseButton button = TMouseButton::mbLeft);
    void Click(int x, int y, TMouseButton button = TMouseButton::mbLeft);
    // KeyDown (and the Char that SDL delivers with it for Enter, Space, Tab and Backspace).
    void PressKey(int key);
    void ReleaseKey(int key);
    // PressKey then ReleaseKey.
    void TypeKey(int key);
    void TypeChar(char32_t c);
    void SetShift(TShiftState shift) { keyShift_ = shift; }
    void RequestClose(TWindowId window);
    // The window system lost the window's pixels: its frame is filled with kLostPixel until
    // presented again.
    void LosePixels(TWindowId window);
    static constexpr TColor kLostPixel = 0xFF00FF;
    // While refused, a block move is put from the frame like any change.
    void RefuseMoves(bool refused) { movesRefused_ = refused; }
    // Whether the window's kept copy may be used.
    bool KeptUsable(TWindowId window) const;
    void PostQuit();

    // Inspection.
    const THeadlessWindow* Window(TWindowId window) const;
    std::vector<TWindowId> Windows() const;
    // Back to front; hidden windows left out, the topmost layer above the rest, owned
    // windows above their owner.
    std::vector<TWindowId> ZOrder() const;
    TWindowId WindowAt(TPoint screen) const;
    TWindowId FocusedWindow() const { return focus_; }
    TWindowId FindWindow(const std::string& title) const;
    // The colour of a screen pixel as the visible windows show it (clNone on the desktop).
    TColor ScreenPixel(int x, int y) const;
    bool MouseCaptured() const { return captured_; }
    bool Dragging() const { return dragWindow_ != 0; }
    const std::vector<THeadlessSound>& Sounds() const { return sounds_; }
    void ClearSounds() { sounds_.clear(); }
    // Cursor handles made so far, by handle.
    const std::map<TCursorHandle, int>& CursorFrames() const { return cursorFrames_; }
    // The picture a cursor shows on the screen (an animated one's first frame); null if none.
    const TCursorImage* CursorPicture(TCursorHandle cursor) const;
    // All the pictures of a cursor as the screen shows them, with the animation's rate (0 for
    // a still cursor); null if none.
    const TAnimatedCursor* CursorAnimation(TCursorHandle cursor) const;
    bool PendingEvents() const;

private:
    bool MovesBlocks(TWindowId window) const;
    void Keep(TWindowId window, const TBitmap& over, std::span<const TRect> parts);
    void DropKept(TWindowId window);
    // The block of a present under an answer that moves blocks, copied in w's frame, then the
    // kept parts and the rest.
    void PutMove(TWindowId window, THeadlessWindow& w, const TPresent& present);
    void Queue(TEvent event);
    void QueueForWindow(TEvent::Kind kind, TWindowId window);
    void QueueKey(TEvent::Kind kind, int key, char32_t c);
    void QueueMouse(TEvent::Kind kind, TWindowId window, TMouseButton button);
    void SetFocus(TWindowId window);
    void FocusFrontWindow();
    void Raise(TWindowId window);
    TShiftState ButtonShift() const;
    TWindowId PointerTarget() const;
    void TrackHover(TWindowId target);
    void EndSound(std::uint32_t at);
    THeadlessWindow* Find(TWindowId window);
    void CountIdleWait();

    std::uint32_t ticks_ = 0;
    unsigned idleWaits_ = 0;
    unsigned idleWaitLimit_ = 60000;
    TPixelScale scale_;
    TRect screenRect_ = Rect(0, 0, 1920, 1080);
    TRect workArea_ = Rect(0, 0, 1920, 1040);
    int pixelsPerInch_ = 96;

    TWindowStack<THeadlessWindow> windows_;
    TWindowId nextWindow_ = 1;
    TWindowId focus_ = 0;
    TWindowId hover_ = 0;

    TPoint pointer_;
    bool pointerVisible_ = true;
    TCursorHandle cursor_ = 0;
    std::map<TCursorHandle, int> cursorFrames_;
    std::map<TCursorHandle, TAnimatedCursor> cursorPictures_;
    TCursorHandle nextCursor_ = 1;
    bool captured_ = false;
    unsigned buttons_ = 0; // held buttons as ssLeft/ssRight/ssMiddle
    TWindowId pressWindow_ = 0;
    TShiftState keyShift_ = 0;
    TWindowId dragWindow_ = 0;
    bool movesRefused_ = false;
    TPoint dragOffset_; // game pixels from the window's top-left to the pointer

    std::vector<THeadlessSound> sounds_;
    int playing_ = -1; // index into sounds_

    mutable std::mutex queueMutex_;
    std::condition_variable queueSignal_;
    std::deque<TEvent> queue_;
};
