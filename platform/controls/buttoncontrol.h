// TButtonControl: a push button whose face derived classes draw (owner-drawn).
//
// Keyboard: Space released on the focused button clicks it; Enter clicks the focused button,
// or the form's Default button while no other button has the focus. A left press takes the
// focus; a left release inside clicks. DrawFace is called on the button's own canvas whenever
// its state (enabled, focus, default, anything invalidated) changes.
#pragma once

#include "platform/controls/control.h"

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);

    bool Default() const { return default_; }
    void SetDefault(bool value);
    // This button is the one Enter would click now (the focused one, or the Default one).
    bool IsActiveDefault() const { return activeDefault_; }

    bool FocusOnPress() const override { return true; }
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void SetEnabled(bool value) override;

    // Called by the form when the button becomes or stops being the active default button.
    virtual void SetButtonStyle(bool ADefault);

protected:
    virtual void DrawFace(TCanvas& canvas, bool disabled, bool focused);
    void PaintWindow(TCanvas& canvas) override;

private:
    bool default_ = false;
    bool activeDefault_ = false;
    bool spaceDown_ = false;
};
