/*
 * Keeps the press and hover flags of a push button and composes its face in a bitmap. Mouse events
 * change the flags and ask for a repaint, often through hoch. DrawFace then notes the disabled and
 * focused states, has zeichnebutton paint gradient, frame, caption and outline into FBm, and
 * copies the result out. The colours are worked out ahead of painting, so a change of shading,
 * brightness or frame set must refresh them before its repaint. FBm's canvas has a font of its
 * own, which must follow the control's font and direction.
 */
#include "buttons/xbutton.h"

#include <algorithm>
#include <utility>

#include "buttons/xbuttoncolours.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/outlinefamily.h"

namespace {

// Halving rounded down, also for captions wider than the button.
int HalfDown(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

TColor ToColor(const TXArray& c) { return RGB(c[0], c[1], c[2]); }

} // namespace

// 5 / 2 has quotient 2 and a remainder of exactly half, and stays at the even 2; 7 / 2 goes from 3
// to 4. For -5 / 2 the floor step gives -3 with remainder 1, and the odd -3 goes up to -2.
int RoundHalfEven(long long n, long long d)
{
    long long q = n / d;
    long long r = n % d;
    if (r < 0) { // floor division
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) {
        ++q;
    }
    return static_cast<int>(q);
}

// Both terms share one division, so each component is rounded only once. From 255 to 176 at step
// 12 of 24: (255 * 24 - 79 * 12) / 24 = 215.5, which becomes 216. The divisor last must be above
// zero.
TXArray GradientColour(const TXArray& C1, const TXArray& C2, int Y, int last)
{
    TXArray colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const long long D = C2[i] - C1[i];
        colour[i] = RoundHalfEven(static_cast<long long>(C1[i]) * last + D * Y, last);
    }
    return colour;
}

std::string XButtonCaptionText(const std::string& caption)
{
    const std::size_t amp = caption.find('&');
    // An ampersand at the very end marks no letter and stays. In "A&&B" only the first is removed,
    // leaving "A&B".
    if (amp == std::string::npos || amp + 1 == caption.size()) {
        return caption;
    }
    return caption.substr(0, amp) + caption.substr(amp + 1);
}

TXButton::TXButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    TFont font = Font();
    font.Color = clBlack;
    SetFont(font);
    SetParentColor(true);
    SetBounds(Left(), Top(), 75, 25);
    // The shading and frame colours start at zero, so they must be filled before the first
    // painting.
    faerben();
}

void TXButton::SetBounds(int left, int top, int width, int height)
{
    // DrawGradient divides by the size less one, so this minimum also keeps the divisor above
    // zero.
    TButtonControl::SetBounds(left, top, std::max(width, MinimumSize), std::max(height, MinimumSize));
}

// ---- properties ------------------------------------------------------------------

void TXButton::SetShading(TXShading value)
{
    if (value == FShd) {
        return;
    }
    FShd = value;
    faerben();
    Repaint();
}

void TXButton::SetBright(bool value)
{
    if (value == FBright) {
        return;
    }
    FBright = value;
    faerbenF();
    Repaint();
}

void TXButton::SetDefaultFrames(bool value)
{
    if (value == Fstand) {
        return;
    }
    Fstand = value;
    faerbenR();
    Repaint();
}

void TXButton::SetFocusFrame(bool value)
{
    if (value == FFRect) {
        return;
    }
    FFRect = value;
    Repaint();
}

void TXButton::SetCaptureFrame(bool value)
{
    if (value == FCRect) {
        return;
    }
    FCRect = value;
    Repaint();
}

void TXButton::SetTextMoving(bool value)
{
    if (value == FTM) {
        return;
    }
    FTM = value;
    Repaint();
}

void TXButton::setDirection(TXDirection d)
{
    // Without this return, setting the same direction again would swap width and height once more.
    if (d == FDrct) {
        return;
    }
    FDrct = d;
    if (FDrct == xbtnVertical) {
        FWinkel = 900;
        prfFont();
    } else {
        FWinkel = 0;
        // prfFont may have put Arial in place of the control's font, so its own name is restored.
        FBm.Canvas().Font.Name = Font().Name;
    }
    // A stored design already holds the turned size.
    if (!Loading) {
        // A button of 75 by 25 becomes 25 by 75.
        SetBounds(Left(), Top(), Height(), Width());
    }
    RotateFont();
    Repaint();
}

void TXButton::faerben()
{
    faerbenF();
    faerbenR();
}

void TXButton::faerbenF() { FCol2 = ::ShadingColour(FShd, FBright); }

void TXButton::faerbenR()
{
    const TXFrameColours f = FrameColours(FShd, Fstand);
    FRh = f.Rh;
    FRm = f.Rm;
    FRd = f.Rd;
    FRCh = f.RCh;
    FRCm = f.RCm;
    FRCd = f.RCd;
}

// ---- fonts -----------------------------------------------------------------------

void TXButton::FontChanged()
{
    // Copying the whole font overwrites the substituted name and the turned orientation, so a
    // vertical button applies both again.
    FBm.Canvas().Font = Font();
    if (FDrct == xbtnVertical) {
        prfFont();
        RotateFont();
    }
    Repaint();
}

void TXButton::RotateFont() { FBm.Canvas().Font.Orientation = FWinkel; }

// Bitmap fonts cannot be turned freely, so a family without outlines gives way to Arial. Only the
// font of FBm changes; the control's own keeps its name.
void TXButton::prfFont()
{
    TFont& font = FBm.Canvas().Font;
    if (!IsOutlineFamily(font.Name)) {
        font.Name = "Arial";
    }
}

// ---- state -----------------------------------------------------------------------

void TXButton::SetButtonStyle(bool ADefault)
{
    TButtonControl::SetButtonStyle(ADefault);
    Fdef = ADefault;
    Repaint();
}

void TXButton::Click()
{
    // Raised first, so the button no longer looks pressed while OnClick runs.
    hoch();
    TButtonControl::Click();
}

void TXButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        Fdown = true;
        FMerk = true;
        FCapt = false;
        Repaint();
    }
    TButtonControl::MouseDown(Button, Shift, X, Y);
}

void TXButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft) {
        // FMerk stays set here; only CaptureLost clears it.
        hoch();
    }
    TButtonControl::MouseUp(Button, Shift, X, Y);
}

void TXButton::MouseEnter()
{
    TButtonControl::MouseEnter();
    // FMerk outlasts leaving the button: dragged out and back in, it looks pressed again.
    Fdown = FMerk;
    FCapt = !Fdown;
    FDrin = true;
    Repaint();
}

void TXButton::MouseLeave()
{
    TButtonControl::MouseLeave();
    // Cleared before hoch, which copies it into FCapt.
    FDrin = false;
    hoch();
}

void TXButton::CaptureLost()
{
    TButtonControl::CaptureLost();
    // Cleared before hoch, so that its repaint no longer sees a held press.
    FMerk = false;
    hoch();
}

void TXButton::hoch()
{
    Fdown = false;
    FCapt = FDrin;
    Repaint();
}

// ---- painting --------------------------------------------------------------------

void TXButton::DrawFace(TCanvas& canvas, bool disabled, bool focused)
{
    Fdis = disabled;
    Ffoc = focused;
    if (!Fdis) {
        // Painting a disabled face leaves DisabledText in this font, so an enabled one must set
        // the caption's colour again.
        FBm.Canvas().Font.Color = Font().Color;
    }
    zeichnebutton();
    const TRect all = Rect(0, 0, Width(), Height());
    canvas.CopyRect(all, FBm, all);
}

void TXButton::zeichnebutton()
{
    const int W = Width();
    const int H = Height();
    FBm.SetSize(W, H);
    TCanvas& c = FBm.Canvas();
    c.Pen.Width = 1;

    TColor outline = OutlineEnabled;
    if (Fdis) {
        DrawGradient(FCol1, FCol3);
        outline = OutlineDisabled;
    } else if (Fdown) {
        DrawGradient(FCol2, FCol1);
    } else {
        DrawGradient(FCol1, FCol2);
    }

    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    // The gradient has covered the corners; these squares of 2 by 2 give the background back
    // outside the rounded outline.
    c.FillRect(Rect(0, 0, 2, 2));
    c.FillRect(Rect(0, H - 2, 2, H));
    c.FillRect(Rect(W - 2, 0, W, 2));
    c.FillRect(Rect(W - 2, H - 2, W, H));
    // From here on the brush must not fill, or the frames would cover the gradient.
    c.Brush.Style = TBrushStyle::bsClear;

    const std::string s = XButtonCaptionText(Caption());
    const TSize sz = c.TextExtent(s);

    if (Fdis) {
        // A disabled caption is drawn twice: first in white one pixel right and down, then in
        // DisabledText by the common call below.
        c.Font.Color = clWhite;
        drwtxt(s, sz, 1);
        c.Font.Color = DisabledText;
    } else if ((FCapt || (FMerk && !Fdown)) && FCRect) {
        // Comes before the pressed and focus frames, and also shows while a held press is dragged
        // off the button.
        rahmen(FRCh, FRCm, FRCd, FRCm);
    } else if (Fdown) {
        c.Pen.Color = clWhite;
        c.RoundRect(1, 1, W - 1, H - 1, 5, 5);
    } else if ((Ffoc || Fdef) && FFRect) {
        rahmen(FRh, FRm, FRd, clWhite);
    } else {
        striche(clWhite, 1);
    }

    drwtxt(s, sz, FTM && Fdown ? 1 : 0);

    c.Pen.Color = outline;
    c.RoundRect(0, 0, W, H, 5, 5);
}

void TXButton::DrawGradient(const TXArray& C1, const TXArray& C2)
{
    TCanvas& c = FBm.Canvas();
    const bool vertical = FDrct == xbtnVertical;
    const int steps = vertical ? Width() : Height();
    const int last = steps - 1;
    c.Brush.Style = TBrushStyle::bsSolid;
    // One-pixel strips: rows from the top, or columns from the left when vertical.
    for (int Y = 0; Y < steps; ++Y) {
        c.Brush.Color = ToColor(GradientColour(C1, C2, Y, last));
        c.FillRect(vertical ? Rect(Y, 0, Y + 1, Height()) : Rect(0, Y, Width(), Y + 1));
    }
}

// The rectangle takes r2, the long edges beside it r1 (top or left) and r3 (bottom or right), and
// the short inner sides r4.
void TXButton::rahmen(TColor r1, TColor r2, TColor r3, TColor r4)
{
    TCanvas& c = FBm.Canvas();
    const int W = Width();
    const int H = Height();
    c.Pen.Color = r2;
    if (FDrct == xbtnHorizontal) {
        c.Rectangle(1, 2, W - 1, H - 2);
        c.Pen.Color = r3;
        c.MoveTo(2, H - 2);
        c.LineTo(W - 1, H - 2);
        c.Pen.Color = r1;
        c.MoveTo(1, 1);
        c.LineTo(W - 1, 1);
    } else {
        c.Rectangle(2, 1, W - 2, H - 1);
        c.Pen.Color = r3;
        c.MoveTo(W - 2, 2);
        c.LineTo(W - 2, H - 2);
        c.Pen.Color = r1;
        c.MoveTo(1, 2);
        c.LineTo(1, H - 2);
    }
    striche(r4, 0);
}

// Draws the two short sides, v pixels further out: at width 75 a horizontal button has them at
// columns 2 and 72 for v = 0, and at 1 and 73 for v = 1.
void TXButton::striche(TColor r, int v)
{
    TCanvas& c = FBm.Canvas();
    const int a = 2 - v;
    const int b = Height() - 3 + v;
    const int cc = Width() - 3 + v;
    const int d = 3 - v;
    c.Pen.Color = r;
    if (FDrct == xbtnHorizontal) {
        c.MoveTo(a, 3);
        c.LineTo(a, b);
        c.MoveTo(cc, 3);
        c.LineTo(cc, b);
    } else {
        c.MoveTo(d, a);
        c.LineTo(cc, a);
        c.MoveTo(d, b);
        c.LineTo(cc, b);
    }
}

// The size is that of the unturned text, so the vertical case swaps its sides. A text of 40 by 16
// starts at (17, 4) in a button of 75 by 25; in one of 25 by 75 it starts at (4, 58) and runs
// upwards.
void TXButton::drwtxt(const std::string& s, TSize sz, int o)
{
    TCanvas& c = FBm.Canvas();
    const int W = Width();
    const int H = Height();
    if (FDrct == xbtnHorizontal) {
        c.TextOut(HalfDown(W - sz.cx) + o, HalfDown(H - sz.cy) + o, s);
    } else {
        c.TextOut(HalfDown(W - sz.cy) + o, H - HalfDown(H - sz.cx) + o, s);
    }
}
