// TWin32Backend: the backend Windows players run, on the system's own calls (user, GDI,
// multimedia), cross-built with mingw-w64 and tried under Wine.
//
// Implemented features:
//  [X] Borderless WS_POPUP windows placed in screen pixels, hidden until shown; on or off the
//      task bar (WS_EX_APPWINDOW / WS_EX_TOOLWINDOW); topmost through the z-order; minimise,
//      restore, raise with the keyboard focus; the program's icon on every window.
//  [X] Present into a 24-bit DIB section per window, putting only the rows that changed, or
//      only the parts the program names;
//      WM_PAINT is answered from that last frame without asking the program.
//  [X] Mouse with client and screen positions, buttons, ssDouble from the system's double
//      click, capture while a button is held; enter and leave (TrackMouseEvent; under Wine
//      the leave at the program's own wakes); the pointer placed only where it is not; keys
//      as the system's virtual keys, characters from WM_CHAR (UTF-16 pairs joined); focus,
//      minimised, restored, moved; WM_CLOSE as CloseRequest; WM_DISPLAYCHANGE as
//      DisplayChanged.
//  [X] The end of the session granted; at WM_ENDSESSION the program keeps what it keeps
//      and ends within the notice (platform/os/sessionend.h).
//  [X] WaitEvent sleeps in MsgWaitForMultipleObjectsEx; PostWake sets an event from any thread.
//  [X] Window drag handed to the system's move loop (a caption press).
//  [X] Pointer: position get/set, show/hide, colour cursors with hot spots from
//      CreateIconIndirect, animated cursors switched by the event wait at their frame times.
//  [X] Screen rect and work area of the primary monitor from GetMonitorInfo (which follows a
//      display change, where SPI_GETWORKAREA may not); pixel density from the system.
//  [X] Whole-window integer scaling N (the density rule, LORVANTA_SCALE, the fit of the largest
//      window): the system sees device pixels, the program game pixels; the manifest declares
//      the program per-monitor DPI aware, so the system does not stretch it again.
//  [X] Sound: PlaySoundW from memory, Sync / Async / Loop, stop; where a blocking sound cannot
//      play (no device), the call waits the sound's length so the game keeps its pace.
//  [ ] Mouse wheel, function keys and modifier keys as key events (the game uses none).
//
// <windows.h> stays inside this folder's .cpp files: its macros clash with our names, and
// this header declares system handles as plain pointers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/common/pixelscale.h"

class TWin32Backend : public TBackend {
public:
    explicit TWin32Backend(TSize largestWindow = {});
    ~TWin32Backend() override;
    TWin32Backend(const TWin32Backend&) = delete;
    TWin32Backend& operator=(const TWin32Backend&) = delete;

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

    // The window procedure's way in (win32events.cpp); answers false where the system's
    // default handling applies.
    bool HandleMessage(void* hwnd, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result);

private:
    using THandle = void*; // HWND, HBITMAP, HDC, HCURSOR, HICON, HANDLE

    struct TFrameBuffer {
        THandle Dib = nullptr; // top-down 24-bit DIB section holding the last frame
        THandle Dc = nullptr;  // memory DC with the DIB selected
        THandle OldBitmap = nullptr;
        std::uint8_t* Bits = nullptr;
        int Width = 0;
        int Height = 0;
        int Stride = 0;
    };
    struct TWindowData {
        THandle Hwnd = nullptr;
        THandle BigIcon = nullptr;
        THandle SmallIcon = nullptr;
        TFrameBuffer Frame;
        bool Hovered = false; // a leave notice is requested
        bool Minimized = false;
    };
    struct TCursorData {
        std::vector<THandle> Frames; // null entries show the default arrow
        int Jiffies = 0;             // display time of a frame in 1/60 s; 0 = still
        bool Animated() const { return Jiffies > 0 && Frames.size() > 1; }
    };

    // Windows (win32windows.cpp).
    TWindowData* Find(TWindowId window);
    const TWindowData* Find(TWindowId window) const;
    TWindowId IdOf(THandle hwnd) const;
    void DestroyWindowData(TWindowData& data);

    // Screen in device pixels (win32backend.cpp).
    TRect DeviceScreenRect() const;
    TRect DeviceWorkArea() const;
    static int DevicePixelsPerInch();

    // Presenting (win32present.cpp).
    bool EnsureFrameBuffer(TFrameBuffer& buffer, int width, int height);
    const std::uint8_t* DevicePixels(const std::uint8_t* bgr, int pixels);
    void CopyPart(TFrameBuffer& buffer, const TBitmap& frame, const TRect& part);
    static void PutRects(TWindowData& data, std::span<const TRect> deviceRects);
    static void FreeFrameBuffer(TFrameBuffer& buffer);
    void PaintFromFrame(TWindowData& data);

    // Events (win32events.cpp).
    bool NextEvent(TEvent& event);
    void PumpMessages();
    void TakeWake();
    void Push(TEvent::Kind kind, TWindowId window);
    void TranslateMouse(TWindowId window, THandle hwnd, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    void TranslateKey(TWindowId window, unsigned message, std::uintptr_t wParam);
    void TranslateChar(TWindowId window, std::uintptr_t wParam);
    void NoteDisplayChange();
    void FollowButtons(THandle hwnd, std::uintptr_t wParam);
    void BeginHover(TWindowData& data);
    void NoticeLeaves(THandle under);
    void NoticeLeavesNow();
    std::uint32_t NextWakeDeadline(std::uint32_t now, std::uint32_t deadline) const;

    // Cursors (win32cursors.cpp).
    void ApplyCursorFrame(bool force);
    bool PointerOverOurWindow() const;
    THandle WantedCursor() const;

    // Sound (win32sound.cpp).
    void StopPlaying();

    TPixelScale scale_;
    int deviceDensity_ = 0;
    std::vector<std::uint8_t> widened_; // one frame row at the device's width

    std::map<TWindowId, TWindowData> windows_;
    TWindowId nextWindow_ = 1;
    std::deque<TEvent> pending_;
    THandle wakeEvent_ = nullptr;
    std::int64_t counterStart_ = 0;
    std::int64_t counterFrequency_ = 1;
    char16_t highSurrogate_ = 0;
    bool explicitCapture_ = false;
    // While a button is held, the pointer is where the mouse message being handled put it: a
    // drag reads it and places the pointer there, and the system's live position may already
    // be a later move's, so the placing would send the pointer back.
    TPoint heldPointer_;
    bool heldPointerKnown_ = false;
    // Wine notices that the pointer left a window by a timer that reads the pointer every
    // hover time (400 ms) while it rests on the window, and so wakes an idle program; there
    // the leave is noticed at the program's own wakes instead. Windows wakes nobody for it.
    bool leaveAtWakes_ = false;
    std::uint32_t lastDisplayChange_ = 0;
    bool displayChangeSeen_ = false;

    std::map<TCursorHandle, TCursorData> cursors_;
    TCursorHandle nextCursor_ = 1;
    TCursorHandle currentCursor_ = 0;
    std::uint32_t cursorStart_ = 0;
    THandle shownCursor_ = nullptr;
    bool pointerVisible_ = true;

    std::vector<std::uint8_t> sound_; // the wave the system plays from, kept while it may play
};

std::unique_ptr<TBackend> CreateWin32Backend(TSize largestWindow = {});
