// TImage: shows a bitmap (its Picture), painted by its parent in z-order.
#pragma once

#include "platform/controls/control.h"

class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    // The image's own bitmap. Reaching it (or the Canvas) marks the image for repainting and,
    // with AutoSize, its size for re-reading from the picture.
    TBitmap& Picture();
    const TBitmap& Picture() const { return picture_; }
    void SetPicture(const TBitmap& picture) { Picture() = picture; }
    // Drawing into the picture; an empty picture first gets the image's size.
    TCanvas& Canvas();

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // Leaves out the picture's transparent colour (see TBitmap::TransparentColor).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);

    void SetBounds(int left, int top, int width, int height) override;
    void PaintGraphic(TCanvas& parentCanvas) override;
    bool PaintGraphicShifted(TCanvas& canvas, TPoint origin) override;
    bool PaintsOpaquely(const TRect& r) const override;

protected:
    void AdjustSize() override;

private:
    void PictureTouched();
    void PaintAt(TCanvas& canvas, const TRect& r);

    TBitmap picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool stretch_ = false;
    bool center_ = false;
};
