// TScreen (global Screen): the numbered screen-cursor table, the screen's work area and
// pixel density; TMouse (global Mouse): the pointer's position and visibility.
//
// Cursor numbers: Screen->Cursor() != crDefault overrides every control's cursor; otherwise
// the control under the pointer shows its own (crDefault: its parent's; at the top the
// default arrow). crNone (-1) shows no pointer. A number without a registered cursor shows
// the default arrow.
#pragma once

#include <map>

#include "platform/backend/backend.h"
#include "platform/controls/classes.h"

class TScreen : public TObject {
public:
    explicit TScreen(TBackend& backend);
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // Registers (or replaces) cursor number n. Answers false (and leaves n as it was) when
    // the backend could not make the cursor.
    bool RegisterCursor(int n, const TCursorImage& image);
    bool RegisterCursor(int n, const TAnimatedCursor& cursor);
    // The backend handle of number n; 0 (the default arrow) when none is registered.
    TCursorHandle Cursors(int n) const;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);

    int Width() const;
    int Height() const;
    TRect WorkArea() const;
    int PixelsPerInch() const;

    TNotifyEvent OnDisplayChange;

    // Puts the cursor for number n on the pointer (applies Screen->Cursor first).
    void ApplyCursor(TCursor controlCursor);

private:
    TCursorHandle NoneCursor();

    TBackend& backend_;
    std::map<int, TCursorHandle> cursors_;
    TCursor cursor_ = crDefault;
    TCursorHandle none_ = 0;
};

class TMouse : public TObject {
public:
    explicit TMouse(TBackend& backend) : backend_(backend) {}

    TPoint CursorPos() const { return backend_.CursorPos(); }
    void SetCursorPos(TPoint screen);
    void ShowPointer(bool visible) { backend_.ShowPointer(visible); }
    bool PointerVisible() const { return backend_.PointerVisible(); }
    // Ends the mouse capture of whatever control holds it (with its capture-lost notice).
    void ReleaseCapture();

private:
    TBackend& backend_;
};

extern TScreen* Screen;
extern TMouse* Mouse;
