/*
 * Turns Space into clicks and paints the button. KeyDown arms a flag that KeyUp spends on a Click,
 * and PaintWindow loads the canvas with font, pen and brush before DrawFace draws on it. The
 * setters store state and then invalidate, or have the form work out its default buttons again,
 * and the form reports the outcome through SetButtonStyle.
 */
#include "platform/controls/buttoncontrol.h"

#include "platform/controls/forms.h"

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    ControlStyle = csCaptureMouse | csClickEvents | csOpaque;
    SetParentColor(true);
    SetBoundsRaw(0, 0, 75, 25);
}

void TButtonControl::SetDefault(bool value)
{
    if (value == default_) {
        return;
    }
    default_ = value;
    if (TForm* form = ParentForm()) {
        form->UpdateDefaultButtons();
    }
}

void TButtonControl::SetButtonStyle(bool ADefault)
{
    activeDefault_ = ADefault;
    Invalidate();
}

void TButtonControl::SetEnabled(bool value)
{
    TWinControl::SetEnabled(value);
    Invalidate();
}

void TButtonControl::KeyDown(int& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        spaceDown_ = true;
    }
}

void TButtonControl::KeyUp(int& Key, TShiftState Shift)
{
    TWinControl::KeyUp(Key, Shift);
    // The flag ties the release to a press seen here: Space pressed on another control and
    // released after the focus moved must not click.
    if (Key == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        if (Enabled()) {
            Click();
        }
    }
}

void TButtonControl::PaintWindow(TCanvas& canvas)
{
    canvas.Font = Font();
    canvas.Pen = TPen{};
    canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
    DrawFace(canvas, !Enabled(), Focused());
}

void TButtonControl::DrawFace(TCanvas& canvas, bool disabled, bool focused)
{
    const TRect r = ClientRect();
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(r);
    canvas.Brush.Color = activeDefault_ ? clBlack : clGray;
    canvas.FrameRect(r);
    if (focused) {
        canvas.Brush.Color = clGray;
        // A client area of 75 by 25 gives the focus frame the corners (3, 3) and (72, 22).
        canvas.FrameRect(Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3));
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.Color = disabled ? clGray : Font().Color;
    TRect text = r;
    canvas.DrawText(Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
