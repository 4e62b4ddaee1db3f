// The window's size and place for the card set, and the places of the table's controls.
#include "table/layout.h"

#include <algorithm>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "platform/controls/screen.h"

namespace {

// One axis of the re-centring: shift by the growth's half, keep 1 pixel inside the
// screen's top-left and the work area's far edge. On a screen smaller than the window the
// near edge wins: the title bar, the only handle to move the window, stays on the screen.
int Recentred(int oldPosition, int shift, int size, int nearEdge, int farEdge)
{
    int position = oldPosition - shift;
    if (position + size + 1 > farEdge)
        position = farEdge - size - 1;
    return std::max(position, std::max(1, nearEdge));
}

int Centred(int outer, int inner) { return (outer - inner) / 2; }

} // namespace

int TForm1::Skalierung() const { return Screen->PixelsPerInch() * 100 / 96; }

void SizeAndPlaceWindow(TForm1& f, const TRect& workArea)
{
    const auto [w, h] = f.Kartenmass();
    f.grenze = h + TForm1::oben + 43;
    f.stopp->SetTop(f.grenze - 37);

    const int cw = (w + TForm1::abst) * 8 - TForm1::abst + 2 * TForm1::links;
    const int ch = 2 * h + f.grenze + 13 * f.Schritt(0);
    const int dl = (cw - f.owidth) / 2;
    const int dt = (ch - f.oheight) / 2;
    f.oheight = ch;
    f.owidth = cw;

    // Borderless: the window's size is its client size.
    const int left = Recentred(f.Left(), dl, cw, workArea.Left, workArea.Right);
    const int top = Recentred(f.Top(), dt, ch, workArea.Top, workArea.Bottom);
    f.SetBounds(left, top, cw, ch);
    f.unten = ch - 25;
}

void PlaceTableControls(TForm1& f)
{
    const int cw = f.ClientWidth();
    const int ch = f.ClientHeight();
    const int w = f.Kartenmass()[0];

    f.mini->SetLeft(cw - 2 * f.mini->Width() - 31);
    f.aus->SetLeft(f.mini->Left() + f.mini->Width() + 1);
    f.Panel1->SetWidth(cw - 12);

    // Each group label centred over its four foundations.
    const int t = 4 * (w + TForm1::abst);
    f.Label1->SetLeft((t - TForm1::abst - f.Label1->Width()) / 2 + TForm1::links);
    f.Label2->SetLeft(t + (t - TForm1::abst - f.Label2->Width()) / 2 + TForm1::links);

    f.XButton1->SetLeft(Centred(cw, f.XButton1->Width()));
    f.XButton1->SetTop(ch - 30 - f.XButton1->Height());
    f.Label4->SetLeft(Centred(cw, f.Label4->Width()));
    f.Image3->SetLeft(Centred(cw, f.Image3->Width()));
    f.Label3->SetLeft(cw - 180);
    f.Label3->SetTop(f.XButton1->Top() - 10);
    f.Label5->SetTop(f.Label3->Top() + f.Label3->Height() + 5);
    f.Leiste->SetBounds(0, ch - 6, cw, 6);
    f.stopp->SetLeft(Centred(cw, f.stopp->Width()));
}

void PlaceRulesBox(TForm1& f)
{
    const int cw = f.ClientWidth();
    const int h = f.Kartenmass()[1];
    const int width = cw - 105;
    const int top = f.Panel1->Top() + f.Panel1->Height() + h + 40;
    f.RichEdit1->SetBounds(Centred(cw, width), top, width, f.XButton1->Top() - top - 10);
}

void PlaceClockAndNote(TForm1& f)
{
    f.Label13->SetLeft(f.mini->Left() - f.Label13->Width() - 10);
    f.Label14->SetLeft(Centred(f.ClientWidth(), f.Label14->Width()));
}
