/*
 * Keeps a bitmap and draws it into the parent's canvas stretched, centred or at the top left. Both
 * paint entry points lead to PaintAt, one of them with the bounds shifted to another origin. With
 * AutoSize, changes mark the size stale and AdjustSize then takes it from the picture, unless that
 * is empty.
 */
#include "platform/controls/image.h"

TImage::TImage(TComponent* AOwner) : TControl(AOwner) { SetBoundsRaw(0, 0, 105, 105); }

void TImage::PictureTouched()
{
    Invalidate();
    if (autoSize_) {
        SizeIsStale();
    }
}

TBitmap& TImage::Picture()
{
    // Marked on access, because writes through the returned reference are not seen here; fetch it
    // again for each later change.
    PictureTouched();
    return picture_;
}

TCanvas& TImage::Canvas()
{
    if (picture_.Empty()) {
        picture_.SetSize(Width(), Height());
    }
    PictureTouched();
    return picture_.Canvas();
}

void TImage::SetAutoSize(bool value)
{
    autoSize_ = value;
    PictureTouched();
}

void TImage::SetTransparent(bool value)
{
    transparent_ = value;
    Invalidate();
}

void TImage::SetStretch(bool value)
{
    stretch_ = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    center_ = value;
    Invalidate();
}

void TImage::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    // A move that keeps the picture's size leaves nothing to adjust (a card carried along).
    if (autoSize_ && !picture_.Empty() && (RawWidth() != picture_.Width() || RawHeight() != picture_.Height())) {
        SizeIsStale();
    }
}

void TImage::AdjustSize()
{
    if (autoSize_ && !picture_.Empty()) {
        SetBoundsRaw(Left(), Top(), picture_.Width(), picture_.Height());
    }
}

void TImage::PaintGraphic(TCanvas& parentCanvas) { PaintAt(parentCanvas, BoundsRect()); }

bool TImage::PaintGraphicShifted(TCanvas& canvas, TPoint origin)
{
    PaintAt(canvas, OffsetRect(BoundsRect(), -origin.X, -origin.Y));
    return true;
}

void TImage::PaintAt(TCanvas& parentCanvas, const TRect& r)
{
    if (picture_.Empty()) {
        return;
    }
    // The picture's own flag is replaced only for this draw and put back afterwards.
    const bool transparent = picture_.Transparent;
    picture_.Transparent = transparent_;
    if (stretch_) {
        parentCanvas.StretchDraw(r, picture_);
    } else if (center_) {
        // A larger picture overhangs evenly: 125 pixels wide in a 105 pixel image starts 10 pixels
        // left of it.
        parentCanvas.Draw(r.Left + (r.Width() - picture_.Width()) / 2, r.Top + (r.Height() - picture_.Height()) / 2,
                          picture_);
    } else {
        parentCanvas.Draw(r.Left, r.Top, picture_);
    }
    picture_.Transparent = transparent;
}

bool TImage::PaintsOpaquely(const TRect& r) const
{
    if (picture_.Empty() || transparent_ || (center_ && !stretch_)) {
        return false;
    }
    TRect covered = BoundsRect();
    if (!stretch_) {
        // Unstretched, a 50 pixel wide picture in a 105 pixel image covers only the left 50, so a
        // wider r is not opaque.
        covered = IntersectRect(covered, Bounds(Left(), Top(), picture_.Width(), picture_.Height()));
    }
    return IntersectRect(covered, r) == r;
}
