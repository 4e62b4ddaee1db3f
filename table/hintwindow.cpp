#include "table/hintwindow.h"

TMyHintWindow::TMyHintWindow(TComponent* AOwner) : THintWindow(AOwner)
{
    // The application sets family, height and colour before each hint; the style stays ours.
    Canvas().Font.Style = fsBold | fsItalic;
    Canvas().Brush.Color = clWhite;
}

void TMyHintWindow::Paint()
{
    TCanvas& canvas = Canvas();
    r = ClientArea();
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(r);
    r.Left += 2;
    r.Top += 2;
    r.Right += 2;
    r.Bottom += 2;
    // A hint is plain text: an ampersand is a character, not an accelerator mark.
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.DrawText(Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
