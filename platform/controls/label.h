// TLabel: a line (or, with WordWrap, a block) of text, painted by its parent in z-order.
// With AutoSize (the default) its size is the extent of the caption in its font; a
// right-aligned label keeps its right edge when it resizes.
#pragma once

#include "platform/controls/control.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // Not transparent: the label's colour (its parent's by default) fills its bounds first.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // "&" underlines the next letter while ShowAccelChar ("&&" shows one "&").
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);

    void SetBounds(int left, int top, int width, int height) override;
    void PaintGraphic(TCanvas& parentCanvas) override;
    void FontChanged() override;
    void TextChanged() override;

protected:
    void AdjustSize() override;

private:
    unsigned TextFlags() const;
    void Restale();

    bool autoSize_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
};
