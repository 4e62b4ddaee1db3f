/*
 * Runs a picture button from three linked parts: layout, painting and press state. Many setters
 * and events end in Resize, kalkulate or setleft, which store the size, caption place and face
 * offset that Paint reads later. Pointer and focus events set FDrin, and an accepted release
 * copies it into FYes, without which Click does nothing. Hit tests compare a pixel with FTc, which
 * Resize refreshes from the current picture. FF must be set before a change of FDown, because it
 * tells builddown whether the mouse caused it.
 */
#include "buttons/pictbtn.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/graphics/utf8.h"
#include "platform/os/lettercase.h"

namespace {

// The count divides the strip's width in gross, so it must cover each face offset that setleft can
// choose.
int FacesPerStrip(TPicts type)
{
    switch (type) {
    case pbOver:
    case pbNotEnabled: return 2;
    case pbAll: return 3;
    default: return 1;
    }
}

} // namespace

TPictBtn::TPictBtn(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csCaptureMouse | csClickEvents | csOpaque;
    SetParentColor(true);
}

void TPictBtn::Loaded()
{
    // FontChanged ignores fonts while Loading is set, so the flag is cleared and the font copied
    // here, before Resize measures the caption with it.
    Loading = false;
    Canvas().Font = Font();
    Resize();
}

// ---- properties ------------------------------------------------------------------

void TPictBtn::SetCaptionLeft(int value)
{
    if (value == FCaptLeft) {
        return;
    }
    FCaptLeft = value;
    kalkulate();
}

void TPictBtn::SetCaptionTop(int value)
{
    if (value == FCaptTop) {
        return;
    }
    FCaptTop = value;
    kalkulate();
}

void TPictBtn::SetShowAccelChar(bool value)
{
    if (value == FAccel) {
        return;
    }
    FAccel = value;
    // With accelerators off, DT_NOPREFIX has the ampersand drawn as a character, and kalkulate
    // measures it as part of the text.
    Flags = FAccel ? DT_SINGLELINE : DT_SINGLELINE | DT_NOPREFIX;
    kalkulate();
}

void TPictBtn::SetTransparency(bool value)
{
    if (value == FTrans) {
        return;
    }
    FTrans = value;
    if (FTrans) {
        ControlStyle &= ~static_cast<unsigned>(csOpaque);
    } else {
        ControlStyle |= csOpaque;
    }
    Invalidate();
}

void TPictBtn::SetPictType(TPicts value)
{
    if (value == FGlyph) {
        return;
    }
    FGlyph = value;
    // Must be set before Resize, because gross divides by it.
    FG = FacesPerStrip(FGlyph);
    Resize();
}

void TPictBtn::SetDisabledFont(TColor value)
{
    if (value == FNot) {
        return;
    }
    FNot = value;
    if (!Enabled()) {
        Invalidate();
    }
}

void TPictBtn::SetSnap(bool value)
{
    if (value == FRast) {
        return;
    }
    FRast = value;
    // Leaving snap mode also leaves the group and raises the button, writing the fields directly
    // so that no other button is touched.
    if (!FRast) {
        FGrup = 0;
        FZ = false;
        FDown = false;
    }
    Invalidate();
}

void TPictBtn::SetGroup(int value)
{
    // Only the low eight bits count: 257 becomes group 1, and 256 becomes 0, which ends an
    // existing membership and turns snap off.
    const int group = static_cast<std::uint8_t>(value);
    if (group == FGrup) {
        return;
    }
    FGrup = group;
    FRast = FGrup > 0;
    if (FDown) {
        prf();
    }
}

void TPictBtn::SetAlterPictUp(bool value)
{
    if (value == Fzz) {
        return;
    }
    Fzz = value;
    Resize();
}

void TPictBtn::SetPicture(TBitmap& field, const TBitmap& value)
{
    field.Assign(value);
    Resize();
}

void TPictBtn::SetPictDown(const TBitmap& value) { SetPicture(FBu, value); }
void TPictBtn::SetPictDownX(const TBitmap& value) { SetPicture(FBy, value); }
void TPictBtn::SetPictUp(const TBitmap& value) { SetPicture(FBo, value); }
void TPictBtn::SetPictUpX(const TBitmap& value) { SetPicture(FBao, value); }

// ---- size, faces and caption -----------------------------------------------------

TColor TPictBtn::testen(int X, int Y) const
{
    // Same order of choice as in Resize, so the pixel comes from the picture that gave the size. X
    // is not shifted by Fleft: the first face decides a hit, whichever face is showing.
    if (Fzz && !FBao.Empty()) {
        return FBao.Pixel(X, Y);
    }
    if (!FBo.Empty()) {
        return FBo.Pixel(X, Y);
    }
    if (!FBu.Empty()) {
        return FBu.Pixel(X, Y);
    }
    return clWhite;
}

bool TPictBtn::TestFTc(int X, int Y) const { return !(testen(X, Y) == FTc && FTrans); }

bool TPictBtn::NoPictures() const { return FBo.Empty() && FBu.Empty() && FBao.Empty(); }

void TPictBtn::Resize()
{
    if (Fzz && !FBao.Empty()) {
        gross(FBao);
    } else if (!FBo.Empty()) {
        gross(FBo);
    } else if (!FBu.Empty()) {
        gross(FBu);
    } else {
        // Without a picture the present size is kept, but not below 20 by 10.
        SetBounds(Left(), Top(), std::max(Width(), 20), std::max(Height(), 10));
        FTc = clWhite;
        kalkulate();
        setleft();
    }
}

// A strip 90 pixels wide with three faces gives a button 30 wide.
void TPictBtn::gross(const TBitmap& b)
{
    SetBounds(Left(), Top(), b.Width() / FG, b.Height());
    FTc = testen(0, 0);
    kalkulate();
    setleft();
}

// For a pbAll button 30 wide the offset is 0 for normal, 30 for hover and 60 for disabled. A type
// without the wanted face falls back to 0.
void TPictBtn::setleft()
{
    const bool hoverFace = FGlyph == pbOver || FGlyph == pbAll;
    if (!Enabled()) {
        Fleft = FGlyph == pbNotEnabled ? Width() : FGlyph == pbAll ? 2 * Width() : 0;
    } else {
        Fleft = FDrin && hoverFace ? Width() : 0;
    }
    Invalidate();
}

void TPictBtn::kalkulate()
{
    const std::string& caption = Caption();
    const std::size_t amp = caption.find('&');
    // One-based position of the ampersand in characters, not bytes, with 0 for none. Read as a
    // zero-based index it names the letter after the ampersand: in "S&ave" Fp is 2, and character
    // 2 is the a.
    Fp = amp == std::string::npos ? 0 : static_cast<int>(DecodeUtf8(caption.substr(0, amp)).size()) + 1;
    std::string s = caption;
    if (FAccel) {
        if (caption == "&") {
            SetCaption("& "); // lays the caption out again
            return;
        }
        if (Fp > 0) {
            s.erase(amp, 1);
        }
    }
    FTs = Canvas().TextExtent(s);
    // A place further out than the text is large means centred: with the default -1000 and a text
    // 40 wide, a button 100 wide puts it at 30. A place of -40 is taken as it stands.
    const int x = FCaptLeft < -FTs.cx ? (Width() - FTs.cx) / 2 : FCaptLeft;
    const int y = FCaptTop < -FTs.cy ? (Height() - FTs.cy) / 2 : FCaptTop;
    // FTs held the size of the text up to here and holds its place from now on.
    FTs = {x, y};
    FRect = Rect(x, y, x + Width(), y + Height());
    Invalidate();
}

void TPictBtn::SetEnabled(bool value)
{
    TCustomControl::SetEnabled(value);
    setleft();
}

void TPictBtn::TextChanged()
{
    TCustomControl::TextChanged();
    kalkulate();
}

void TPictBtn::FontChanged()
{
    if (!Loading) {
        Canvas().Font = Font();
        kalkulate();
    }
}

// ---- painting --------------------------------------------------------------------

TBitmap* TPictBtn::PictureToShow()
{
    auto have = [](TBitmap& b) { return b.Empty() ? nullptr : &b; };
    if (FDown) {
        // Fgrafted is set by gaining the focus or by an accepted release. Before that, a pressed
        // button with both down pictures shows FBy, afterwards FBu.
        if (!Fgrafted && !FBy.Empty() && !FBu.Empty()) {
            return &FBy;
        }
        for (TBitmap* b : {have(FBu), have(FBy), have(FBo)}) {
            if (b != nullptr) {
                return b;
            }
        }
        return Fzz ? have(FBao) : nullptr;
    }
    if (Fzz && !FBao.Empty()) {
        return &FBao;
    }
    for (TBitmap* b : {have(FBo), have(FBu), have(FBy)}) {
        if (b != nullptr) {
            return b;
        }
    }
    return nullptr;
}

void TPictBtn::Paint()
{
    TCanvas& c = Canvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    c.FillRect(c.ClipRect());
    if (TBitmap* b = PictureToShow()) {
        zeigen(*b);
    } else {
        ohne();
    }
    if (!Caption().empty()) {
        DoDrawText(FRect);
    }
}

void TPictBtn::zeigen(TBitmap& b)
{
    // The key colour comes from the picture testen chooses, not from b, so all pictures of a
    // button share one transparent colour.
    b.SetTransparentColor(testen(0, 0));
    b.Transparent = FTrans;
    // Drawing the strip at a negative place brings the wanted face to the left edge: with Fleft
    // 30, column 30 of the strip lands at 0.
    Canvas().Draw(-Fleft, 0, b);
}

void TPictBtn::ohne()
{
    TCanvas& c = Canvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = FTrans ? Color() : clWhite;
    c.FillRect(c.ClipRect());
}

// The rectangle is passed by value, so the one-pixel shift of a pressed caption does not add up in
// FRect from one painting to the next.
void TPictBtn::DoDrawText(TRect rct)
{
    TCanvas& c = Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    if (Enabled()) {
        c.Font.Color = Font().Color;
        if (FDown && FMove) {
            rct = Rect(rct.Left + 1, rct.Top + 1, rct.Right + 1, rct.Bottom + 1);
        }
    } else {
        c.Font.Color = FNot;
    }
    c.DrawText(Caption(), rct, Flags);
}

// ---- hover and focus -------------------------------------------------------------

void TPictBtn::XEnter(int X, int Y)
{
    if (!Enabled()) {
        return;
    }
    if (!(X >= 0 && X <= Width() && Y >= 0 && Y <= Height())) {
        if (FDrin) {
            FDrin = false;
            setleft();
        }
    } else if (NoPictures()) {
        if (!FDrin) {
            FDrin = true;
            setleft();
        }
        return;
    } else if (testen(X, Y) != FTc || !FTrans) {
        if (!FDrin) {
            FDrin = true;
            setleft();
        }
    } else if (FDrin) {
        // A transparent point counts as outside, even within the bounds.
        FDrin = false;
        setleft();
    }
    if (FDrin) {
        // Runs on each move inside, which also picks up the size and transparent colour of a
        // picture changed in place.
        Resize();
    }
}

void TPictBtn::XExit()
{
    if (FDrin) {
        FDrin = false;
        setleft();
    }
}

void TPictBtn::MouseMove(TShiftState /*Shift*/, int X, int Y)
{
    // The hover test replaces the base handling: OnMouseMove is never raised.
    XEnter(X, Y);
}

void TPictBtn::MouseEnter() { TCustomControl::MouseEnter(); }

void TPictBtn::MouseLeave()
{
    TCustomControl::MouseLeave();
    // With Fgrafted set the hover face stays when the pointer leaves; DoExit clears it.
    if (!Fgrafted) {
        XExit();
    }
}

void TPictBtn::DoEnter()
{
    TCustomControl::DoEnter();
    Fgrafted = true;
    // Tests the top-left corner, which has the transparent colour: on an enabled button with
    // pictures, focus clears the hover state when Transparency is on and sets it when it is off.
    XEnter(0, 0);
}

void TPictBtn::DoExit()
{
    TCustomControl::DoExit();
    Fgrafted = false;
    XExit();
}

// ---- press, release, click -------------------------------------------------------

void TPictBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool accepted = (Button == TMouseButton::mbLeft && TestFTc(X, Y) && Enabled()) || NoPictures();
    if (!accepted) {
        return;
    }
    // Set before setDown, because builddown turns it into the toggle memory FZ.
    FF = true;
    setDown(true);
    Repaint();
    TCustomControl::MouseDown(Button, Shift, X, Y);
    SetFocus();
}

void TPictBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A group member without AllowUp refuses the release, so it stays down as the press left it.
    const bool accepted = (Button == TMouseButton::mbLeft && (FDrin || !FRast) && FDown && Enabled() && TestFTc(X, Y)
                           && (FGrup == 0 || FDesp))
                          || NoPictures();
    if (!accepted) {
        return;
    }
    FF = true;
    // With Snap, the first press sets FZ, so the release keeps the button down and then flips FZ
    // to false. The second press finds it already down and changes nothing; its release takes the
    // false and raises it. Without Snap FZ is false, and each accepted release raises the button.
    setDown(FZ);
    if (FRast) {
        FZ = !FZ;
    }
    Repaint();
    // Must precede Click, which raises OnClick only when FYes is set.
    FYes = FDrin;
    Fgrafted = true;
    Click();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TPictBtn::Click()
{
    // The platform's own click (a left release inside) is no real one: only a release
    // accepted here or an accelerator clicks.
    if (FYes) {
        TCustomControl::Click();
    }
    FYes = false;
}

bool TPictBtn::DialogChar(char32_t Key)
{
    if (!Enabled() || !FAccel || Fp <= 0) {
        return false;
    }
    // Decoded because Fp counts characters, not bytes.
    const std::u32string caption = DecodeUtf8(Caption());
    const std::size_t letter = static_cast<std::size_t>(Fp);
    if (letter >= caption.size() || UpperCaseLetter(Key) != UpperCaseLetter(caption[letter])) {
        return false;
    }
    bool handled = false;
    try {
        SetFocus();
        // Set once the focus has moved: if SetFocus throws, the character counts as not handled,
        // while an exception out of Click leaves it handled.
        handled = true;
        FYes = true;
        Click();
    } catch (const std::exception&) {
        // An accelerator that cannot be carried out is simply not carried out.
    }
    return handled;
}

// ---- down state ------------------------------------------------------------------

void TPictBtn::NoMaus(bool b)
{
    // Going down by program leaves FZ false, so with Snap the next accepted press and release
    // raise the button.
    FF = false;
    setDown(b);
}

void TPictBtn::setDown(bool b)
{
    if (b == FDown) {
        return;
    }
    builddown(b);
    // Only going down affects the group; raising a member leaves the others as they are.
    if (b && FGrup > 0) {
        prf();
    }
}

// Does not call prf, so prf can use it on the other members without starting a new round from
// each.
void TPictBtn::makedown(bool b)
{
    FF = false;
    if (b != FDown) {
        builddown(b);
    }
}

void TPictBtn::builddown(bool b)
{
    FDown = b;
    if (FRast) {
        FZ = b && FF;
    }
    Repaint();
}

void TPictBtn::prf()
{
    // Group 0 means no group; without this test a call would raise the other ungrouped buttons of
    // the same owner.
    if (FGrup == 0 || Owner() == nullptr) {
        return;
    }
    for (TComponent* component : Owner()->Components()) {
        auto* other = dynamic_cast<TPictBtn*>(component);
        if (other != nullptr && other != this && other->FGrup == FGrup) {
            other->makedown(false);
        }
    }
}
