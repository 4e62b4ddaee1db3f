/*
 * Draws a caption and, with AutoSize, fits the control to it. Changes that can alter the text's
 * extent go through Restale, which repaints and marks the size stale; purely visual ones only
 * repaint. AdjustSize measures on a shared canvas with the same TextFlags that PaintGraphic draws
 * with, so both break lines alike.
 */
#include "platform/controls/label.h"

#include "platform/controls/measure.h"

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    SetParentColor(true);
    SizeIsStale();
}

void TLabel::Restale()
{
    Invalidate();
    if (autoSize_) {
        SizeIsStale();
    }
}

void TLabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    Restale();
}

void TLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    transparent_ = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    Restale();
}

void TLabel::SetShowAccelChar(bool value)
{
    showAccelChar_ = value;
    Restale();
}

void TLabel::FontChanged() { Restale(); }

void TLabel::TextChanged() { Restale(); }

void TLabel::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    if (autoSize_) {
        // A size set from outside gives way to the measured one, though with WordWrap its width is
        // what the text is broken at.
        SizeIsStale();
    }
}

unsigned TLabel::TextFlags() const
{
    unsigned flags = DT_LEFT;
    if (alignment_ == TAlignment::taCenter) {
        flags = DT_CENTER;
    } else if (alignment_ == TAlignment::taRightJustify) {
        flags = DT_RIGHT;
    }
    if (wordWrap_) {
        flags |= DT_WORDBREAK;
    }
    if (!showAccelChar_) {
        flags |= DT_NOPREFIX;
    }
    return flags;
}

void TLabel::AdjustSize()
{
    if (!autoSize_) {
        return;
    }
    TCanvas& canvas = MeasureCanvas();
    canvas.Font = Font();
    // An empty caption still takes the height of a line.
    std::string text = Caption();
    // A lone "&" is only a prefix with nothing to underline, so it is measured like an empty
    // caption.
    if (text.empty() || (showAccelChar_ && text == "&")) {
        text += ' ';
    }
    TRect r = Rect(0, 0, wordWrap_ ? RawWidth() : 1 << 20, 0);
    canvas.DrawText(text, r, TextFlags() | DT_CALCRECT);
    int left = Left();
    // A right-aligned label grows and shrinks to the left.
    if (alignment_ == TAlignment::taRightJustify && RawWidth() > 0) {
        // At left 10, shrinking from 100 to 80 wide moves left to 30, and the right edge stays at
        // 110.
        left += RawWidth() - r.Width();
    }
    // SetBounds would mark the size stale again.
    SetBoundsRaw(left, Top(), r.Width(), r.Height());
}

void TLabel::PaintGraphic(TCanvas& canvas)
{
    TRect r = BoundsRect();
    if (!transparent_) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(r);
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font = Font();
    if (!Enabled()) {
        // Disabled text is a white copy one pixel right and down, drawn first so that the grey
        // text lies over it.
        TRect shadow = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        canvas.Font.Color = clWhite;
        canvas.DrawText(Caption(), shadow, TextFlags());
        canvas.Font.Color = clGray;
    }
    canvas.DrawText(Caption(), r, TextFlags());
}
