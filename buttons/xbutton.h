// TXButton: the game's push button. It keeps every behaviour of the platform's push button
// (focus, Space and Enter, default button, OnClick) and draws its own face: a gradient from
// white to a shading colour, rounded corners, a one-pixel outline and a caption that moves
// by a pixel while the button is held.
//
// The drawn state follows four flags:
//
//   event               Fdown      FMerk   FCapt          FDrin
//   left press          true       true    false          -
//   left release        false      -       := FDrin       -
//   pointer enters      := FMerk   -       := !Fdown      true
//   pointer leaves      false      -       := FDrin       false
//   capture lost        false      false   := FDrin       -
//   click               false      -       := FDrin       -
//
// Every change repaints at once. The face is composed in FBm and copied in one operation.
#pragma once

#include <array>

#include "platform/controls/buttoncontrol.h"
#include "platform/graphics/bitmap.h"

enum TXShading : int { xbtnBlue, xbtnBrown, xbtnGray, xbtnGreen, xbtnOrange, xbtnPurple, xbtnRed, xbtnYellow };
enum TXDirection : int { xbtnHorizontal, xbtnVertical };
// A colour as red, green, blue (0..255).
using TXArray = std::array<int, 3>;

class TXButton : public TButtonControl {
public:
    explicit TXButton(TComponent* AOwner);

    // Set while a stored design is applied: changing Kind then keeps width and height.
    bool Loading = false;

    TXShading Shading() const { return FShd; }
    void SetShading(TXShading value);
    bool Bright() const { return FBright; }
    void SetBright(bool value);
    bool DefaultFrames() const { return Fstand; }
    void SetDefaultFrames(bool value);
    bool FocusFrame() const { return FFRect; }
    void SetFocusFrame(bool value);
    bool CaptureFrame() const { return FCRect; }
    void SetCaptureFrame(bool value);
    bool TextMoving() const { return FTM; }
    void SetTextMoving(bool value);
    TXDirection Kind() const { return FDrct; }
    void SetKind(TXDirection value) { setDirection(value); }

    // Never below 10 x 10.
    void SetBounds(int left, int top, int width, int height) override;

    void SetButtonStyle(bool ADefault) override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CaptureLost() override;
    void FontChanged() override;

    // The face as last composed (for inspection; the same pixels the button shows).
    const TBitmap& Face() const { return FBm; }
    TXArray ShadingColour() const { return FCol2; }
    const TFont& FaceFont() { return FBm.Canvas().Font; }

    static constexpr int MinimumSize = 10;
    static constexpr TColor OutlineEnabled = 0x484848;
    static constexpr TColor OutlineDisabled = 0x808080;
    static constexpr TColor DisabledText = 0x808080;

protected:
    void DrawFace(TCanvas& canvas, bool disabled, bool focused) override;

private:
    void setDirection(TXDirection d);
    void faerben();
    void faerbenF();
    void faerbenR();
    void hoch();
    void RotateFont();
    void prfFont();
    void zeichnebutton();
    void DrawGradient(const TXArray& C1, const TXArray& C2);
    void rahmen(TColor r1, TColor r2, TColor r3, TColor r4);
    void striche(TColor r, int v);
    void drwtxt(const std::string& s, TSize sz, int o);

    TBitmap FBm;
    TXShading FShd = xbtnGray;
    int FWinkel = 0;
    TXDirection FDrct = xbtnHorizontal;
    TXArray FCol1{255, 255, 255};
    TXArray FCol2{};
    TXArray FCol3{176, 176, 176};
    TColor FRh = 0;
    TColor FRd = 0;
    TColor FRm = 0;
    TColor FRCh = 0;
    TColor FRCd = 0;
    TColor FRCm = 0;
    bool Fdis = false;
    bool Ffoc = false;
    bool FFRect = true;
    bool FCRect = true;
    bool FTM = true;
    bool Fdown = false;
    bool FMerk = false;
    bool FCapt = false;
    bool Fdef = false;
    bool FDrin = false;
    bool Fstand = true;
    bool FBright = true;
};

// The caption without its first "&"; whole when there is none or it is the last character.
std::string XButtonCaptionText(const std::string& caption);
// Step Y of last of the gradient from C1 to C2: C1 + (C2 - C1) * Y / last per component,
// rounded half to even, so step 0 is C1 and step last is C2.
TXArray GradientColour(const TXArray& C1, const TXArray& C2, int Y, int last);
// n / d rounded to the nearest integer, halves to the even neighbour (d > 0).
int RoundHalfEven(long long n, long long d);
