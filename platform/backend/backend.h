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

// What the display does for the next present of a window (TBackend::BlockMoves), while no
// event is read: the answer a frame is composed under.
class TBlockMoves {
public:
    // The display moves a block itself and reads nothing of the frame in
    // move.CopiedWithin(the frame's bounds): the caller may leave those pixels unwritten.
    bool MovesBlocks() const { return movesBlocks_; }
    // The copy a present kept (TPresent::Keep) may be used: the parts a present names
    // FromKept are put from it, and the caller may leave them unwritten.
    bool KeptUsable() const { return keptUsable_; }

private:
    friend class TBackend; // the one maker, which stamps each answer with when it was given
    TWindowId window_ = 0;
    std::uint64_t eventLooks_ = 0;
    bool movesBlocks_ = false;
    bool keptUsable_ = false;
};

// One present of a frame after the first: the frame differs from the frame presented before
// only inside Changed and, with a Move, at Move->To(), where it holds that frame's pixels of
// Move->From, and inside FromKept, where it holds the pixels of the kept copy.
struct TPresent {
    // What the display keeps beside the window after this present, for a later one to put
    // parts of back without their pixels travelling again (what lay beneath a dragged run).
    enum class TKeep {
        Nothing, // a copy kept before is let go
        Same,    // the copy kept before stays
        // Before anything of this present is shown: a copy of what the window shows now, but
        // for the parts of KeepOver (frame-sized) inside KeepParts. Only under an answer that
        // MovesBlocks; usable once an answer says KeptUsable (after the display's word).
        Renewed,
    };

    const TBitmap& Frame;
    std::span<const TRect> Changed = {};
    std::optional<TBlockMove> Move = {};
    std::span<const TRect> FromKept = {}; // only under an answer that says KeptUsable
    TKeep Keep = TKeep::Nothing;
    const TBitmap* KeepOver = nullptr;
    std::span<const TRect> KeepParts = {};
    // The answer the frame was composed under, from BlockMoves with no look at the events
    // since (checked: a broken order ends the program). Null: every pixel of Changed, of
    // Move->To() and of FromKept is written, and nothing is kept anew.
    const TBlockMoves* ComposedUnder = nullptr;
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
    // What the display does for the next present of window (TPresent), if it comes before
    // any event is read. Where a display cannot move pixels itself, nothing.
    virtual TBlockMoves BlockMoves(TWindowId window) { return Answer(window, false, false); }
    // Shows a present; a backend that cannot move pixels on the display puts the block's new
    // place and the parts from the kept copy with the rest.
    virtual void PresentChanges(TWindowId window, const TPresent& present);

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

protected:
    // Every PollEvent and WaitEvent of a backend that answers BlockMoves calls this first:
    // what the display said since may change the answer.
    void NoteEventLook() { ++eventLooks_; }
    TBlockMoves Answer(TWindowId window, bool movesBlocks, bool keptUsable) const;
    // Ends the program, naming the rule, where present breaks one: an answer of another
    // window or from before a look at the events, a copy renewed under an answer that moves
    // no blocks, parts from a copy no answer called usable.
    void CheckOrder(TWindowId window, const TPresent& present) const;
    // Everything present changed, the block's new place and FromKept as well.
    static std::vector<TRect> AllChanged(const TPresent& present);

private:
    std::uint64_t eventLooks_ = 0;
};
