/*
 * Paints a flat panel: the background in the control's colour, then the caption on one line,
 * centred vertically and placed across by alignment_.
 */
#include "platform/controls/panel.h"

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { SetBoundsRaw(0, 0, 185, 41); }

void TPanel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Invalidate();
}

void TPanel::PaintWindow(TCanvas& canvas)
{
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
    if (Caption().empty()) {
        return;
    }
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (alignment_ == TAlignment::taLeftJustify) {
        flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    } else if (alignment_ == TAlignment::taRightJustify) {
        flags = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    }
    canvas.Font = Font();
    // The background is already filled, so the text is drawn with a clear brush and adds no box of
    // its own.
    canvas.Brush.Style = TBrushStyle::bsClear;
    TRect r = ClientRect();
    canvas.DrawText(Caption(), r, flags);
}
