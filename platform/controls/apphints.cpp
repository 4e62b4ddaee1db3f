// Hints: shown when the pointer has rested HintPause ms on a control with a hint, hidden
// after HintHidePause ms, and not shown again until the pointer reaches another control or
// the control's hint changes.
#include "platform/controls/application.h"
#include "platform/controls/screen.h"

namespace {

// How far below the pointer's hot spot a hint goes (the height of the arrow).
constexpr int kCursorHeight = 20;

} // namespace

void TApplication::SetHintWindowClass(THintWindowClass factory)
{
    CancelHint();
    hintWindow_.reset();
    hintWindowClass_ = factory ? std::move(factory) : HintWindowClassOf<THintWindow>();
}

void TApplication::CancelHint()
{
    hintShowAt_.reset();
    hintHideAt_.reset();
    if (hintWindow_ != nullptr && hintWindow_->Visible()) {
        hintWindow_->ReleaseHandle();
    }
}

void TApplication::UpdateHint()
{
    const std::uint32_t now = backend_->Ticks();
    if (hintShowAt_ && static_cast<std::int32_t>(now - *hintShowAt_) >= 0) {
        hintShowAt_.reset();
        ShowHintNow();
    }
    if (hintHideAt_ && static_cast<std::int32_t>(now - *hintHideAt_) >= 0) {
        CancelHint();
    }
}

void TApplication::ShowHintNow()
{
    TControl* control = hintControl_;
    if (control == nullptr) {
        return;
    }
    const TPoint pointer = backend_->CursorPos();
    THintInfo info;
    info.HintControl = control;
    info.CursorPos = control->ScreenToClient(pointer);
    info.CursorRect = control->ClientRect();
    info.HintPos = {pointer.X, pointer.Y + kCursorHeight};
    info.HintColor = HintColor;
    info.HintStr = hintText_;
    info.HideTimeout = static_cast<int>(HintHidePause);
    std::string text = hintText_;
    bool canShow = true;
    Guarded(this, [&] {
        if (OnShowHint) {
            OnShowHint(text, canShow, info);
        }
    });
    if (!canShow || text.empty() || hintControl_ != control) {
        return;
    }
    if (hintWindow_ == nullptr) {
        Guarded(this, [this] { hintWindow_ = hintWindowClass_(nullptr); });
        if (hintWindow_ == nullptr) {
            return;
        }
        FormCreated(hintWindow_.get());
    }
    THintWindow& window = *hintWindow_;
    TFont& font = window.Canvas().Font;
    font.Name = HintFont.Name;
    font.Height = HintFont.Height;
    font.Color = HintFont.Color;
    window.SetColor(info.HintColor);
    Guarded(&window, [&] {
        TRect r = window.CalcHintRect(info.HintMaxWidth, text);
        r = Bounds(info.HintPos.X, info.HintPos.Y, r.Width(), r.Height());
        window.ActivateHint(r, text);
    });
    const std::uint32_t timeout = info.HideTimeout > 0 ? static_cast<std::uint32_t>(info.HideTimeout) : HintHidePause;
    hintHideAt_ = backend_->Ticks() + timeout;
}
