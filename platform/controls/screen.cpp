/*
 * Keeps the table of numbered cursors and picks the one the pointer shows. Registering makes a
 * backend handle and stores it in cursors_; ApplyCursor turns a number back into a handle and lets
 * cursor_ win over the control's own. While Application exists, changes go through
 * TToolkit::UpdateCursor. The handles belong to TScreen, whose destructor gives them back to
 * backend_, so the backend must outlive it.
 */
#include "platform/controls/screen.h"

#include "platform/controls/appinternal.h"

TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

TScreen::TScreen(TBackend& backend) : backend_(backend) {}

TScreen::~TScreen()
{
    for (const auto& [n, handle] : cursors_) {
        backend_.DestroyCursor(handle);
    }
    if (none_ != 0) {
        backend_.DestroyCursor(none_);
    }
}

namespace {

template <class Make> bool Register(std::map<int, TCursorHandle>& cursors, TBackend& backend, int n, const Make& make)
{
    const TCursorHandle handle = make();
    if (handle == 0) {
        return false;
    }
    auto it = cursors.find(n);
    TCursorHandle old = 0;
    if (it != cursors.end()) {
        old = it->second;
    }
    cursors[n] = handle;
    // The old handle is destroyed last: if the pointer is showing it, the pointer must be moved to
    // the new one first.
    if (old != 0) {
        if (backend.CurrentCursor() == old) {
            backend.SetCursor(handle);
        }
        backend.DestroyCursor(old);
    }
    if (Application != nullptr) {
        TToolkit::UpdateCursor();
    }
    return true;
}

} // namespace

bool TScreen::RegisterCursor(int n, const TCursorImage& image)
{
    return Register(cursors_, backend_, n, [&] { return backend_.CreateCursor(image); });
}

bool TScreen::RegisterCursor(int n, const TAnimatedCursor& cursor)
{
    return Register(cursors_, backend_, n, [&] { return backend_.CreateAnimatedCursor(cursor); });
}

TCursorHandle TScreen::Cursors(int n) const
{
    auto it = cursors_.find(n);
    return it != cursors_.end() ? it->second : 0;
}

void TScreen::SetCursor(TCursor value)
{
    cursor_ = value;
    if (Application != nullptr) {
        TToolkit::UpdateCursor();
    } else {
        // Without an application no control is asked for its cursor, so crDefault stands in for
        // it.
        ApplyCursor(crDefault);
    }
}

int TScreen::Width() const { return backend_.ScreenRect().Width(); }

int TScreen::Height() const { return backend_.ScreenRect().Height(); }

TRect TScreen::WorkArea() const { return backend_.WorkArea(); }

int TScreen::PixelsPerInch() const { return backend_.PixelsPerInch(); }

TCursorHandle TScreen::NoneCursor()
{
    // Made on first use and kept until the destructor. If the backend cannot make it, none_ stays
    // 0 and the next call tries again.
    if (none_ == 0) {
        TCursorImage blank;
        blank.Width = 1;
        blank.Height = 1;
        blank.Argb = {0};
        none_ = backend_.CreateCursor(blank);
    }
    return none_;
}

void TScreen::ApplyCursor(TCursor controlCursor)
{
    // With cursor_ at 5 and a control that asks for 3, number 5 is shown; with cursor_ at
    // crDefault it is 3.
    const TCursor n = cursor_ != crDefault ? cursor_ : controlCursor;
    const TCursorHandle handle = n == crNone ? NoneCursor() : Cursors(n);
    if (backend_.CurrentCursor() != handle) {
        backend_.SetCursor(handle);
    }
}

void TMouse::SetCursorPos(TPoint screen)
{
    backend_.SetCursorPos(screen);
    if (Application != nullptr) {
        TToolkit::UpdateCursor();
    }
}

void TMouse::ReleaseCapture()
{
    if (Application != nullptr) {
        TToolkit::SetCaptureControl(nullptr);
    }
}
