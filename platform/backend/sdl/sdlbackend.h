// TSDLBackend: the backend players run, on SDL2 (2.0.22 or later; checked on 2.26).
//
// Implemented features:
//  [X] Whole-window scaling: every game pixel an N x N block (N = 1, 2, 3) of the screen's,
//      N from the density (Xft.dpi or the monitor's size), LORVANTA_SCALE, and the fit of the
//      largest window into the work area; everything above the interface in game pixels.
//  [X] Borderless windows placed in screen pixels (hidden until shown), bounds read back;
//      an owned window is transient for its owner (kept above it by the window manager).
//  [X] Present on X11 straight from the frame (the X11 fast path, x11/x11fastpath.h, on
//      the SDL versions checked, sdlcheckedversion.h): the changed rectangles converted a
//      band at a time into a small buffer and put in plain requests, which need no reply (no
//      window surface); a block moved unchanged is copied by the server, unanswered while
//      nothing covers the window. On an expose the owner presents again, and only the parts
//      the X server named travel. Visuals of depth 16, 24, 30 and 32 are converted by the
//      presenter; an 8-bit one is refused with the reason. On Wayland, where SDL has no
//      window surface, an SDL renderer shows a streaming texture that takes only the changed
//      rectangles. Other drivers, and X11 without the fast path, write the window's own
//      surface, put only the rectangles that changed, and show it again on an expose. A
//      window nothing can show ends the program with the reason, and so does a Wayland
//      compositor without a seat.
//  [X] Mouse with client and screen positions, buttons, shift state with ssDouble on every
//      second click of a double click; keys as VK_ codes ('A'..'Z', '0'..'9'); Char from text
//      input and 13 for Enter; close request, focus, minimised, restored, moved, Quit.
//  [X] DisplayChanged when the screen's size or the display set changes (on X11 from the
//      root window's ConfigureNotify, since SDL 2.26 reports no mode change there; polled at
//      most about once per second on other drivers).
//  [X] WaitEvent that sleeps on the X connection and an eventfd with the fast path (SDL's
//      wait sends itself a message through the server for every event), in
//      SDL_WaitEventTimeout elsewhere; PostWake from any thread. With the fast path pointer
//      moves at the head of the queue are read past SDL, which learns of the last before it
//      reads again (x11/x11moves.h); while a button is held they are read at most once a
//      display frame (movepacing.h).
//  [X] Pointer position get/set in screen pixels, show/hide, capture.
//  [X] Colour cursors from straight-alpha ARGB with hot spot; animated cursors, whose frames
//      are switched by the event wait (no wake-ups while no animated cursor is current).
//  [X] Window drag: the window follows the global pointer until the left button is released;
//      on Wayland and XWayland, whose compositor alone moves windows, a press in the window's
//      drag area starts the compositor's move (SDL's hit test).
//  [X] Topmost, raise with focus, minimise, restore; work area, screen rect, pixels per inch
//      (96 where the display cannot tell).
//  [X] Sound: one RIFF WAVE at a time through SDL's own audio, Sync / Async / Loop, stop; a
//      missing device falls back to SDL's dummy driver and otherwise stays silent. The
//      device is open only while sounds play and a short while after (sdlsound.h).
//  [ ] Mouse wheel, function keys and modifier keys as key events (the game uses none).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/common/pixelscale.h"
#include "platform/backend/sdl/sdlcheckedversion.h"
#include "platform/backend/sdl/sdldisplaywatch.h"
#include "platform/backend/sdl/sdlhittest.h"
#include "platform/backend/sdl/sdlpresenter.h"
#include "platform/backend/sdl/sdlsound.h"
#include "platform/backend/sdl/x11/x11errors.h"
#include "platform/backend/sdl/x11/x11fastpath.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;
struct SDL_SysWMmsg;
struct SDL_WindowEvent;

class TSDLBackend : public TBackend, private TX11MoveTaker {
public:
    // largestWindow: the game pixels of the largest window the program shows, which the
    // scale must let fit into the work area (empty: no limit). sdlVersion: the SDL the
    // program runs on, which decides whether the X11 fast path may run.
    explicit TSDLBackend(TSize largestWindow = {}, TSDLVersion sdlVersion = LinkedSDLVersion());
    ~TSDLBackend() override;
    TSDLBackend(const TSDLBackend&) = delete;
    TSDLBackend& operator=(const TSDLBackend&) = delete;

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
    void PresentAgain(TWindowId window, const TBitmap& frame) override;
    TBlockMoves BlockMoves(TWindowId window) override;
    void PresentChanges(TWindowId window, const TPresent& present) override;

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(TEvent& event, std::uint32_t timeoutMs) override;
    void PostWake() override;

    std::uint32_t Ticks() const override;
    void Delay(std::uint32_t ms) override;

    TPoint CursorPos() const override;
    void SetCursorPos(TPoint screen) override;
    void ShowPointer(bool visible) override;
    bool PointerVisible() const override;
    TCursorHandle CreateCursor(const TCursorImage& image) override;
    TCursorHandle CreateAnimatedCursor(const TAnimatedCursor& cursor) override;
    void DestroyCursor(TCursorHandle cursor) override;
    void SetCursor(TCursorHandle cursor) override;
    TCursorHandle CurrentCursor() const override;
    void CaptureMouse(bool capture) override;

    TRect ScreenRect() const override;
    TRect WorkArea() const override;
    int PixelsPerInch() const override;

    void PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode) override;
    void StopSound() override;
    void SetDisplayLostHook(std::function<void(const char* why)> hook) override;
    const TSDLSound& Sound() const { return *sound_; }

    int Scale() const { return scale_.N; }
    // Whether the X11 fast path runs (else the plain SDL path).
    bool UsesX11FastPath() const { return x11_ != nullptr; }
    // How long after a move with a button held the next is read, with the fast path
    // (movepacing.h); 0 without, where every move is read as it comes.
    std::uint32_t MoveFrameMs() const { return x11_ ? x11_->MoveFrameMs() : 0; }

private:
    struct TWindowData {
        SDL_Window* Window = nullptr;
        unsigned long XWindow = 0;                // on X11 only
        bool Activates = false;                   // takes the focus when put in front (not a hint)
        bool MapPending = false;                  // on X11: asked to be shown, not mapped by the window manager yet
        std::unique_ptr<TSDLPresenter> Presenter; // how its frames reach the display
        std::unique_ptr<TDragHitTest> HitTest;    // where only the window system moves windows
    };
    struct TCursorData {
        std::vector<SDL_Cursor*> Frames; // null entries show the default arrow
        int Jiffies = 0;                 // display time of a frame in 1/60 s; 0 = still
        bool Animated() const { return Jiffies > 0 && Frames.size() > 1; }
        std::size_t FrameAt(std::uint32_t elapsedMs) const;
        std::uint32_t NextFrameAt(std::uint32_t elapsedMs) const; // elapsed ms of the next switch
    };
    struct TWindowDrag {
        TWindowId Window = 0;
        TPoint Grip; // pointer minus the window's top-left at the start
    };

    // The screen in device pixels (sdlbackend.cpp).
    TRect DeviceScreenRect() const;
    TRect DeviceWorkArea() const;

    // Windows and presenting (sdlbackendwindows.cpp).
    TRect DeviceBounds(const TWindowData& data) const;
    TWindowData* Find(TWindowId window);
    const TWindowData* Find(TWindowId window) const;
    TWindowId IdOf(std::uint32_t sdlWindowId) const;
    // The presenter of window where it has a frame to show; null otherwise.
    TSDLPresenter* PresenterFor(TWindowId window, const TBitmap& frame);
    // Makes the way the window's frames are shown, or ends the program with the reason.
    void AttachPresenter(TWindowData& data);
    void AttachDragArea(TWindowData& data, const TWindowSpec& spec);
    bool NoteExposure(const SDL_SysWMmsg& message);
    void DestroyWindowData(TWindowData& data);

    // Events (sdlbackendevents.cpp).
    // What is due whenever events are read: the cursor's frame, the display's poll, the
    // windows' loss, the sound device's close.
    void DoChores();
    bool NextEvent(TEvent& event);
    // The next event SDL or the translation already queued, reading nothing from the display.
    bool QueuedEvent(TEvent& event);
    // Whether SDL's next event moves the pointer in move's window with the same buttons held.
    bool NextIsSameMove(const TEvent& move) const;
    void PumpUnlessJustPumped();
    void Pump(std::uint32_t now);
    void NotePumped(std::uint32_t now);
    // The two kinds of wait for up to waitMs from tick now: the fast path's, and SDL's.
    void WaitOnX11(std::uint32_t now, std::int32_t waitMs);
    void WaitOnSDL(std::int32_t waitMs);
    void Translate(const SDL_Event& sdl);
    void TranslateWindowEvent(const SDL_WindowEvent& sdl);
    void TranslateMouseButton(const SDL_Event& sdl);
    void TranslateKey(const SDL_Event& sdl);
    void TranslateText(const char* utf8, TWindowId window);
    bool FollowWindowDrag(const SDL_Event& sdl);

    // Pointer moves the fast path reads past SDL (sdlbackendownmoves.cpp).
    bool TakesMove(const TX11Move& move) const override;
    void TakeMove(const TX11Move& move) override;
    // The window of such a move, or 0 where SDL must read it itself.
    TWindowId WindowTaking(const TX11Move& move) const;
    // Whether SDL's move is the one the fast path put back for it, delivered already.
    bool IsPutBackMove(const SDL_Event& sdl);
    void CheckDisplay();
    // Ends the program where another client destroyed a window of ours.
    void CheckWindowsKept();
    // Takes what the server told of a window's life or grab; false for other events.
    bool NoteWindowNotice(const SDL_SysWMmsg& message);
    // The window system ended the hold of the buttons pressed on xwindow (it was hidden or
    // minimised, or its grab was taken): their releases, which would never come, come now at
    // the pointer's last place, and SDL learns of them too.
    void EndHeldButtons(unsigned long xwindow);
    TShiftState MouseShift(unsigned buttons) const;
    void PlaceMouse(TEvent& e, std::uint32_t sdlWindowId, int x, int y) const;
    void NotePointer(TPoint screen);
    std::uint32_t NextWakeDeadline(std::uint32_t now, std::uint32_t deadline) const;

    // Cursors (sdlbackendcursors.cpp).
    SDL_Cursor* CreateSDLCursor(const TCursorImage& image) const;
    void ApplyCursorFrame(bool force);
    void DestroyCursorData(TCursorData& data);

    TTickClock clock_; // first: the others take their ticks from it
    TPixelScale scale_;
    int deviceDensity_ = 0; // the screen's dots per inch; 0 where it cannot tell
    std::map<TWindowId, TWindowData> windows_;
    TWindowId nextWindow_ = 1;
    std::deque<TEvent> pending_;
    bool pumped_ = false;
    std::uint32_t lastPump_ = 0; // tick of the last read of the display's queue
    std::uint32_t wakeEventType_ = 0;
    unsigned heldButtons_ = 0;     // ssLeft | ssRight | ssMiddle as the events reported them
    TPoint heldPointer_;           // screen position of the last mouse event, while a button is held
    TWindowId heldWindow_ = 0;     // the window the held buttons were pressed on
    unsigned releasesPutBack_ = 0; // buttons whose release was put back for SDL and delivered already
    bool heldPointerKnown_ = false;
    TWindowDrag drag_; // Grip in game pixels
    TDisplayWatch display_;
    std::unique_ptr<TX11Errors> x11Errors_; // on X11 only
    std::unique_ptr<TX11FastPath> x11_;     // on X11 with an SDL checked only
    std::uint32_t nextDisplayCheck_ = 0;

    std::map<TCursorHandle, TCursorData> cursors_;
    TCursorHandle nextCursor_ = 1;
    TCursorHandle currentCursor_ = 0;
    std::uint32_t cursorStart_ = 0; // when the current animated cursor was set
    SDL_Cursor* shownCursor_ = nullptr;

    std::uint32_t soundFinishedEventType_ = 0;
    std::unique_ptr<TSDLSound> sound_;
};

std::unique_ptr<TBackend> CreateSDLBackend(TSize largestWindow = {});
