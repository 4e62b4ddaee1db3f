// The one interface between the platform layer and a real (or simulated) window system.
//
// Everything is drawn by the platform layer into TBitmaps; a backend only shows finished
// pixels, reports input, moves the pointer, keeps time and plays sounds.
// Implementations: sdl/ (SDL2 on X11 and Wayland) and win32/ (Windows) for players, web/ for
// the browser's canvases, headless/ for tests (a virtual clock and scripted input); common/ holds
// what several of them share, systembackend.h the players' one a build links.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/cursorimage.h"
#include "platform/graphics/types.h"

class TBitmap;

using TWindowId = int;     // 0 = none
using TCursorHandle = int; // 0 = the system's default arrow

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned;
// The buttons among the flags: a pointer event with any of them is part of a drag.
constexpr TShiftState ssButtons = ssLeft | ssRight | ssMiddle;

// Virtual key codes of the platform (the ones the game uses, plus what a user would type).
enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
};

enum class TSoundMode { Sync, Async, Loop };

struct TEvent {
    enum class Kind {
        None,
        MouseDown, // Window, Client, Screen, Button, Shift
        MouseUp,   // Window, Client, Screen, Button, Shift
        MouseMove, // Window, Client, Screen, Shift
        MouseEnterWindow,
        MouseLeaveWindow,
        KeyDown,      // Window, Key, Shift
        KeyUp,        // Window, Key, Shift
        Char,         // Window, Char (a Unicode code point; Enter is 13)
        Expose,       // Window: its pixels must be presented again
        CloseRequest, // Window: the user or the system asks the window to close
        FocusGained,  // Window
        FocusLost,    // Window
        Minimized,    // Window
        Restored,     // Window
        Moved,        // Window, Screen = its new top-left
        DisplayChanged,
        Wake, // posted by PostWake from any thread
        Quit,
    };
    Kind kind = Kind::None;
    TWindowId Window = 0;
    TPoint Client;
    TPoint Screen;
    TMouseButton Button = TMouseButton::mbLeft;
    TShiftState Shift = 0;
    int Key = 0;
    char32_t Char = 0;
};

struct TWindowSpec {
    TRect Bounds; // screen pixels; borderless, so also the client area
    std::string Title;
    bool Visible = false;
    bool Topmost = false;
    bool OnTaskBar = true;
    // A dialog of this window: it stays above its owner whatever is raised, and in the
    // owner's topmost layer (0 = none). Fixed at creation.
    TWindowId Owner = 0;
    std::optional<TCursorImage> Icon; // the program's picture for task bars and switchers
    // Where a press with the left button moves the window (client pixels), for window systems
    // that move windows only themselves (Wayland), asked at each press; elsewhere the window
    // is moved by BeginWindowDrag. Empty: nowhere.
    std::function<bool(TPoint)> DragArea;
};

// A block of a frame that lies elsewhere, unchanged, in the frame presented before.
struct TBlockMove {
    TRect From; // its place in the frame presented before (frame pixels)
    TPoint By;  // how far it moved
    TRect To() const { return OffsetRect(From, By.X, By.Y); }
    // The part of To() that can be taken from From: where both lie inside bounds.
    TRect CopiedWithin(const TRect& bounds) const
    {
        return IntersectRect(IntersectRect(To(), bounds), OffsetRect(IntersectRect(From, bounds), By.X, By.Y));
    }
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // Windows (borderless; bounds in screen pixels).
    virtual TWindowId CreateWindow(const TWindowSpec& spec) = 0;
    virtual void DestroyWindow(TWindowId window) = 0;
    virtual void SetWindowBounds(TWindowId window, const TRect& bounds) = 0;
    virtual TRect WindowBounds(TWindowId window) const = 0;
    virtual void SetWindowVisible(TWindowId window, bool visible) = 0;
    virtual void SetWindowTitle(TWindowId window, const std::string& title) = 0;
    virtual void SetWindowTopmost(TWindowId window, bool topmost) = 0;
    virtual void RaiseWindow(TWindowId window) = 0; // to the front, with the keyboard focus
    virtual void MinimizeWindow(TWindowId window) = 0;
    virtual void RestoreWindow(TWindowId window) = 0;
    virtual bool IsWindowMinimized(TWindowId window) const = 0;
    // Hands the window to the window system's move-by-dragging until the left button is released.
    virtual void BeginWindowDrag(TWindowId window) = 0;
    // Shows the finished client pixels (frame is the window's size).
    virtual void Present(TWindowId window, const TBitmap& frame) = 0;
    // Shows the pixels of frame inside changed, the only ones that differ from the frame
    // presented before; a backend that cannot put parts presents the whole frame.
    virtual void PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
    {
        (void)changed;
        Present(window, frame);
    }
    // Shows the frame presented last again where the window system lost the window's pixels
    // (after an Expose event); frame is that frame.
    virtual void PresentAgain(TWindowId window, const TBitmap& frame) { Present(window, frame); }
    // Shows frame, which differs from the frame presented before only inside changed, at
    // move.To(), where it holds that frame's pixels of move.From, and inside fromKept, where
    // it holds the pixels of the copy KeepShown made (fromKept is empty unless ShownKept).
    // A backend that cannot move pixels on the display puts the block's new place with the
    // rest.
    virtual void PresentMove(TWindowId window, const TBitmap& frame, const TBlockMove& move,
                             std::span<const TRect> changed, std::span<const TRect> fromKept)
    {
        std::vector<TRect> all(changed.begin(), changed.end());
        all.insert(all.end(), fromKept.begin(), fromKept.end());
        all.push_back(move.To());
        PresentRects(window, frame, all);
    }
    // Whether the next PresentMove on window, if it comes before any event is read, moves
    // the block on the display and reads nothing of the frame in move.CopiedWithin(the
    // frame's bounds): the caller may leave those pixels of the frame unwritten for it.
    virtual bool MovesBlocksItself(TWindowId window) const
    {
        (void)window;
        return false;
    }
    // A copy of what the window shows, kept on the display beside it, so that a later
    // PresentMove puts parts of it back without their pixels travelling again (what lay
    // beneath a dragged run). KeepShown copies the frame presented last, where the display
    // shows it whole, but for the parts of over (frame-sized) inside parts: call it only
    // while MovesBlocksItself, before any event is read. The copy may be used once ShownKept
    // answers true (after the display's word, which comes with the events), until KeepShown
    // or DropShown replace it or the display loses it.
    virtual void KeepShown(TWindowId window, const TBitmap& over, std::span<const TRect> parts)
    {
        (void)window;
        (void)over;
        (void)parts;
    }
    virtual bool ShownKept(TWindowId window) const
    {
        (void)window;
        return false;
    }
    virtual void DropShown(TWindowId window) { (void)window; }

    // Events. WaitEvent blocks up to timeoutMs (never spinning) and answers false on timeout.
    virtual bool PollEvent(TEvent& event) = 0;
    virtual bool WaitEvent(TEvent& event, std::uint32_t timeoutMs) = 0;
    // Thread-safe: makes a waiting WaitEvent return a Wake event.
    virtual void PostWake() = 0;

    // Milliseconds since an arbitrary start; wraps after 2^32.
    virtual std::uint32_t Ticks() const = 0;
    // Blocks the thread for ms milliseconds without looking at any event.
    virtual void Delay(std::uint32_t ms) = 0;

    // Pointer.
    virtual TPoint CursorPos() const = 0; // screen pixels
    virtual void SetCursorPos(TPoint screen) = 0;
    virtual void ShowPointer(bool visible) = 0;
    virtual bool PointerVisible() const = 0;
    virtual TCursorHandle CreateCursor(const TCursorImage& image) = 0;
    virtual TCursorHandle CreateAnimatedCursor(const TAnimatedCursor& cursor) = 0;
    virtual void DestroyCursor(TCursorHandle cursor) = 0;
    virtual void SetCursor(TCursorHandle cursor) = 0; // 0 = default arrow
    virtual TCursorHandle CurrentCursor() const = 0;
    virtual void CaptureMouse(bool capture) = 0;

    // Screen.
    virtual TRect ScreenRect() const = 0;
    virtual TRect WorkArea() const = 0; // the desktop without task bars
    virtual int PixelsPerInch() const = 0;

    // The window system went away (its connection broke, or another program destroyed a
    // window of ours): nothing can be shown or asked any more. hook runs at once, wherever the
    // program is, and must not return; a backend whose display cannot go away never calls it.
    // why is a sentence for the program's last line.
    virtual void SetDisplayLostHook(std::function<void(const char* why)> hook) { (void)hook; }

    // Sound: one at a time; starting one ends the playing one. A missing device is silent.
    // Sync blocks for the sound's length and processes no events.
    // name is what the sound is called (for logs); wave a whole RIFF WAVE file.
    virtual void PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode) = 0;
    virtual void StopSound() = 0;
};
