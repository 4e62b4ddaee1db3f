// TCustomControl: a windowed control with a canvas of its own, painted by its Paint.
// Without csOpaque in ControlStyle its colour is laid down before Paint.
#pragma once

#include "platform/controls/control.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);

    // The control's own surface, in its client pixels. Valid while painting; drawing outside
    // Paint shows at the next composition only if the control is invalidated.
    TCanvas& Canvas() { return SurfaceCanvas(); }

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas& canvas) override;
};
