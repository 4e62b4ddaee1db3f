/*
 * Measures a hint's text, shows it in a window that stays on top, and paints it through an
 * off-screen bitmap. ActivateHint stores the text and sizes the bitmap to fit inside the border.
 * PaintWindow fills the whole window with the border colour, has Paint redraw the bitmap and lays
 * it over all but the outer pixel.
 */
#include "platform/controls/hintwindow.h"

#include "platform/controls/application.h"

THintWindow::THintWindow(TComponent* AOwner) : TForm(AOwner)
{
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetColor(Application != nullptr ? Application->HintColor : clInfoBk);
    if (Application != nullptr) {
        Canvas().Font = Application->HintFont;
    }
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& hint)
{
    TRect r = Rect(0, 0, maxWidth, 0);
    Canvas().DrawText(hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // Text at (2, 2) inside, 2 pixels spare right and below, and the border around.
    return Rect(0, 0, r.Width() + 6, r.Height() + 6);
}

void THintWindow::ActivateHint(const TRect& rect, const std::string& hint)
{
    SetCaption(hint);
    SetBoundsRect(rect);
    // A 100 by 13 text gives a 106 by 19 window and a 104 by 17 bitmap; the clamp stops tiny
    // rectangles giving a negative size.
    client_.SetSize(std::max(rect.Width() - 2, 0), std::max(rect.Height() - 2, 0));
    Invalidate();
    Show();
    BringWindowToFront();
}

void THintWindow::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientArea());
    TRect r = ClientArea();
    r.Left += 2;
    r.Top += 2;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.DrawText(Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void THintWindow::PaintWindow(TCanvas& canvas)
{
    canvas.Brush.Color = BorderColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
    if (client_.Empty()) {
        return;
    }
    Paint();
    canvas.Draw(1, 1, client_);
}
