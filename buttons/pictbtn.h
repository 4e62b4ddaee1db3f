// TPictBtn: a focusable button drawn from picture strips. Each picture is a strip of one to
// three faces of equal width side by side (normal, hover, disabled); the button takes the
// size of one face. One colour of the picture (its top-left pixel's) can be transparent for
// drawing and for hit-testing. It acts as a push button, a toggle (Snap) or a member of a
// radio group (Group), and may carry a caption with an "&" accelerator.
//
// Press and release:
//   press     accepted on an opaque point with the left button while enabled (or always
//             without pictures): goes down, OnMouseDown, takes the focus.
//   release   accepted when left, (inside or not Snap), down, enabled, opaque, and
//             (Group 0 or AllowUp) (or always without pictures): takes the toggle memory
//             FZ as its down state, OnClick only with the pointer inside, then OnMouseUp.
//   A refused press or release does nothing at all.
#pragma once

#include <string>

#include "platform/controls/customcontrol.h"
#include "platform/graphics/bitmap.h"

enum TPicts : int { pbOne, pbOver, pbNotEnabled, pbAll };

class TPictBtn : public TCustomControl {
public:
    explicit TPictBtn(TComponent* AOwner);

    // Set while a stored design is applied; Loaded ends it.
    bool Loading = false;
    virtual void Loaded();

    int CaptionLeft() const { return FCaptLeft; }
    void SetCaptionLeft(int value);
    int CaptionTop() const { return FCaptTop; }
    void SetCaptionTop(int value);
    bool ShowAccelChar() const { return FAccel; }
    void SetShowAccelChar(bool value);
    bool Transparency() const { return FTrans; }
    void SetTransparency(bool value);
    TPicts PictType() const { return FGlyph; }
    void SetPictType(TPicts value);
    TColor DisabledFont() const { return FNot; }
    void SetDisabledFont(TColor value);
    bool CaptionMove() const { return FMove; }
    void SetCaptionMove(bool value) { FMove = value; }
    bool AllowUp() const { return FDesp; }
    void SetAllowUp(bool value) { FDesp = value; }
    bool Down() const { return FDown; }
    void SetDown(bool value) { NoMaus(value); }
    bool Snap() const { return FRast; }
    void SetSnap(bool value);
    int Group() const { return FGrup; }
    void SetGroup(int value);
    bool AlterPictUp() const { return Fzz; }
    void SetAlterPictUp(bool value);

    // The button's own pictures; changing them in place shows at the next repaint.
    TBitmap& PictDown() { return FBu; }
    void SetPictDown(const TBitmap& value);
    TBitmap& PictDownX() { return FBy; }
    void SetPictDownX(const TBitmap& value);
    TBitmap& PictUp() { return FBo; }
    void SetPictUp(const TBitmap& value);
    TBitmap& PictUpX() { return FBao; }
    void SetPictUpX(const TBitmap& value);

    // A character typed while the form looks for accelerators: true when it was this
    // button's ("&" letter, compared in upper case) and the button was clicked.
    bool DialogChar(char32_t Key) override;

    // For inspection: the face offset in the strip, hover state, caption place.
    int FaceLeft() const { return Fleft; }
    bool PointerInside() const { return FDrin; }
    TRect CaptionRect() const { return FRect; }

    void SetEnabled(bool value) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Resize() override;
    void Click() override;
    void FontChanged() override;
    void TextChanged() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void Paint() override;

private:
    TColor testen(int X, int Y) const;
    bool TestFTc(int X, int Y) const;
    bool NoPictures() const;
    void gross(const TBitmap& b);
    void kalkulate();
    void setleft();
    void XEnter(int X, int Y);
    void XExit();
    void NoMaus(bool b);
    void setDown(bool b);
    void makedown(bool b);
    void builddown(bool b);
    void prf();
    void zeigen(TBitmap& b);
    void ohne();
    void DoDrawText(TRect rct);
    TBitmap* PictureToShow();
    void SetPicture(TBitmap& field, const TBitmap& value);

    bool Fgrafted = false;
    bool FAccel = true;
    bool FDown = false;
    bool FTrans = false;
    bool FRast = false;
    bool FZ = false;
    bool FDrin = false;
    bool FDesp = false;
    bool FYes = false;
    bool FMove = true;
    bool FF = false;
    bool Fzz = false;
    int Fleft = 0;
    int FG = 1;
    int Fp = 0;
    int FCaptLeft = -1000;
    int FCaptTop = -1000;
    TBitmap FBu;
    TBitmap FBo;
    TBitmap FBy;
    TBitmap FBao;
    TColor FTc = clWhite;
    TColor FNot = clGray;
    TPicts FGlyph = pbOne;
    TRect FRect;
    unsigned Flags = DT_SINGLELINE;
    int FGrup = 0;
    TSize FTs;
};
