/*
 * Starts each control at 70 by 20 pixels and paints it as background (unless csOpaque), then
 * Paint.
 */
#include "platform/controls/customcontrol.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) { SetBoundsRaw(0, 0, 70, 20); }

void TCustomControl::PaintWindow(TCanvas& canvas)
{
    if ((ControlStyle & csOpaque) == 0) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(ClientRect());
    }
    Paint();
}
