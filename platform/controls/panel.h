// TPanel: a windowed container in its own colour with its caption centred (no bevel).
#pragma once

#include "platform/controls/control.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    void PaintWindow(TCanvas& canvas) override;

private:
    TAlignment alignment_ = TAlignment::taCenter;
};
