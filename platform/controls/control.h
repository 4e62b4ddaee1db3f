// TControl (anything with a place on a window) and TWinControl (a control with a surface of
// its own that can hold children and take the keyboard focus).
//
// Coordinates: Left/Top are in the parent's client pixels (a form's are screen pixels).
// Z-order: the children of a TWinControl form one list, back to front. Graphic controls
// (TImage, TLabel) are painted onto their parent's surface in that order; windowed children
// lie above all graphic siblings, again in list order. BringToFront moves a control to the
// end of the list, SendToBack to the start.
// Input: while a mouse button is held on a control, that control gets the moves and the
// release (capture), also outside it and outside the window. Disabled controls get no mouse
// input: it goes to what lies below them.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/lift.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/updateregion.h"

class TWinControl;
class TForm;

constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindow = 0xFFFFFF;
constexpr TColor clInfoBk = 0xE1FFFF;

// Control styles (ControlStyle).
enum TControlStyleFlag : unsigned {
    csCaptureMouse = 1, // gets the moves and the release while a button is held on it
    csClickEvents = 2,  // a left press and release inside raises Click
    csOpaque = 4,       // paints every pixel itself (otherwise its colour is laid down first)
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    // Left too brings the size up to date: a right-aligned auto-sized label grows to the left,
    // and Left() + Width() must not depend on which operand the compiler reads first.
    int Left() const;
    int Top() const { return top_; }
    int Width() const;
    int Height() const;
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Borderless everywhere: the client area is the whole control.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int value) { SetWidth(value); }
    void SetClientHeight(int value) { SetHeight(value); }
    TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent (a form: shown).
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& value) { SetCaption(value); }

    // The parent's colour while ParentColor; SetColor clears ParentColor.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);

    // The parent's font while ParentFont; SetFont clears ParentFont.
    const TFont& Font() const;
    void SetFont(const TFont& value);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    // The parent's ShowHint while ParentShowHint; SetShowHint clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }

    // A number of the screen-cursor table; crDefault takes the parent's.
    TCursor Cursor = crDefault;
    unsigned ControlStyle = csCaptureMouse | csClickEvents;

    void BringToFront();
    void SendToBack();

    // Marks the control for repainting; the form composes and presents at the end of the
    // current round of message processing.
    void Invalidate();
    // Paints the control's form now if anything in it was invalidated.
    void Update();
    void Repaint()
    {
        Invalidate();
        Update();
    }

    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Held on a control with a left press until the release (for csClickEvents).
    bool Clicked() const { return clicked_; }

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Hooks for derived controls; the defaults raise the matching On... event.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The control lost the mouse capture (at the release or because it was released early).
    virtual void CaptureLost() {}
    // After every change of the size.
    virtual void Resize() {}
    virtual void FontChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }

    // A typed character that no control took, offered to every visible control of the form
    // in turn: true when it was this control's accelerator and was acted upon.
    virtual bool DialogChar(char32_t /*Key*/) { return false; }

    virtual bool IsWindowed() const { return false; }
    // Graphic controls draw themselves onto the parent's surface at BoundsRect, clipped to it.
    virtual void PaintGraphic(TCanvas& /*parentCanvas*/) {}
    // Paints as PaintGraphic does, but shifted by -origin (onto a picture of a part of the
    // parent); false when the control cannot.
    virtual bool PaintGraphicShifted(TCanvas& /*canvas*/, TPoint /*origin*/) { return false; }
    // True when PaintGraphic sets every pixel of r (parent's client pixels), so that nothing
    // painted before it there can show.
    virtual bool PaintsOpaquely(const TRect& /*r*/) const { return false; }

    // The top-level form the control lies on (nullptr when not on one).
    TForm* ParentForm() const;

protected:
    // Derived controls whose size follows their content (AutoSize) set this; the size is
    // brought up to date the next time it is read.
    void SizeIsStale();
    virtual void AdjustSize() {}
    // The bounds without AdjustSize (for AdjustSize itself).
    void SetBoundsRaw(int left, int top, int width, int height);
    int RawWidth() const { return width_; }
    int RawHeight() const { return height_; }
    // Called for every control in a subtree whose effective font changed.
    void NotifyFontChanged();
    void InvalidateSubtree();

private:
    friend class TWinControl;
    // Invalidate; moved: only the place changed, not the look.
    void InvalidatePlace(bool moved);
    friend class TForm;
    friend class TApplication;
    void BringSizeUpToDate() const;

    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    mutable bool sizeStale_ = false;
    bool clicked_ = false;
};

// A control with a surface of its own, onto which it composes its graphic children. Those
// lifted as one (LiftGroup) are composed by their group, reached through TLift.
class TWinControl : public TControl, private TGroupHolder {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Back to front.
    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }

    // The front-most visible child at p (client pixels), descending into windowed children;
    // this control itself when no child lies there. Disabled controls are passed over unless
    // allowDisabled. nullptr when p lies outside.
    TControl* ControlAtPos(TPoint p, bool allowDisabled);

    bool IsWindowed() const override { return true; }

    // Offers the character to this control's visible children in z-order, descending into
    // windowed ones, until one takes it as its accelerator.
    bool DispatchDialogChar(char32_t Key);

    // Keyboard focus.
    bool TabStop = false;
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    virtual void KeyDown(int& Key, TShiftState Shift);
    virtual void KeyUp(int& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // The focus came or went (also when the form was activated or deactivated).
    virtual void FocusChanged() { Invalidate(); }
    // The control asks to take the focus on a left press (native edit boxes and buttons do).
    virtual bool FocusOnPress() const { return false; }

    void SetBounds(int left, int top, int width, int height) override;

    // Composes the parts of this control's surface that were invalidated: PaintWindow, the
    // graphic children, then the windowed children's surfaces, each limited to those parts.
    // Exceptions from painting go to the application's exception hook.
    void Compose();
    // Read by presenting, by a parent copying it, by tests: whole, the lifted block included
    // (written first where a compose left it to the display).
    const TBitmap& Surface();
    bool NeedsCompose() const { return !dirty_.IsEmpty(); }
    // What the last Compose painted, in client pixels.
    const std::vector<TRect>& ComposedRects() const { return composed_; }
    // The part of what the last Compose painted that is a lifted group's block of pixels,
    // moved unchanged from where the surface presented before held it (see TLiftedGroup).
    std::optional<TBlockMove> ComposedMove() const;
    // The surface as last composed went to the display.
    void NotePresented();

    // Marks r (client pixels) for repainting, and the same place on every parent.
    void InvalidateRect(const TRect& r);
    // Frees this control's surface and its windowed children's; the next Compose paints
    // them whole again (a hidden form keeps no window-sized pictures).
    void ReleaseSurfaces();

    // Carries the graphic children `members` (back to front) as one until DropGroup: while
    // they are the front-most graphic children, composing takes them from one picture and
    // what lies beneath from a picture kept of it (see TLiftedGroup). Pixels stay the same.
    void LiftGroup(std::vector<TControl*> members);
    void DropGroup();

    // False for a control that keeps no surface of its own: where its parent repaints, it
    // paints that part on a surface made for the moment, with the same pixels. For a large
    // control that seldom changes, whose kept surface would cost more than repainting.
    virtual bool KeepsSurface() const { return true; }

protected:
    // Paints the control's own face onto its surface (default: fills with Color). The
    // canvas is limited to the part being repainted.
    virtual void PaintWindow(TCanvas& canvas);
    TCanvas& SurfaceCanvas();
    void MarkDirty();
    // Compose, before a present whose display moves the lifted block itself: the block's
    // rows may be left unwritten where the display copies them, and with shownKept (the
    // display holds the copy AsksToKeepShown asked for) what the block uncovers where the
    // copy shows it.
    void ComposeLeavingBlockToDisplay(bool shownKept);
    // Once a lifted group: the picture whose parts fromBeneath the display should put over a
    // copy of what it shows now (TPresent::TKeep::Renewed); null when it should keep none.
    const TBitmap* AsksToKeepShown(std::vector<TRect>& fromBeneath);
    // What the last compose left to the display to put from that copy.
    std::span<const TRect> LeftToKeptShown() const;
    // The lifted group ended: what was kept for it may go.
    virtual void GroupDropped() {}
    // The surface as the last compose left it, for the present of its move only: where the
    // compose left the lifted block to the display, its rows are still unwritten.
    const TBitmap& SurfaceLeftToDisplay() const { return surface_; }

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void Restack(TControl* control, bool toFront);
    void BringSizesUpToDate();
    // A control inside (this one's child or deeper) has a stale size.
    void NoteStaleSizeInside();
    void ComposeDirty(bool leaveBlockToDisplay, bool shownKept);
    void ComposeRect(TCanvas& canvas, const TRect& r);
    std::size_t FirstShownGraphic(const std::vector<TControl*>& children, const TRect& r) const;
    // The graphic children at r (and PaintWindow under them where needed), but the lifted
    // ones where beneathGroup.
    void PaintGraphics(TCanvas& canvas, const TRect& r, bool beneathGroup);
    void PaintWindowedChildren(TCanvas& canvas, const TRect& r);
    // Paints this control's part at r (the parent's pixels) onto the parent's canvas through
    // a surface of the moment (KeepsSurface false).
    void ComposeOnce(TCanvas& parentCanvas, const TRect& r);
    // What the lifted group asks of its holder.
    TBitmap& ComposedSurface() override { return surface_; }
    const std::vector<TControl*>& Children() const override { return controls_; }
    const std::vector<TWinControl*>& WindowedChildren() const override { return windowed_; }
    const std::vector<TRect>& PartsToCompose() const override { return dirty_.Rects(); }
    void PaintBeneathGroup(TCanvas& canvas, const TRect& r) override { PaintGraphics(canvas, r, true); }
    bool PaintMemberShifted(TCanvas& canvas, TControl& child, TPoint origin) override;
    // A graphic child changed at r; moved: only its place.
    void InvalidateChild(const TControl& child, const TRect& r, bool moved);
    // InvalidateRect, but what lies beneath the group of `changed` (the holder whose lifted
    // group changed) stays valid.
    void InvalidateExcept(const TRect& r, const TWinControl* changed);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> windowed_; // those of controls_ that are windowed, in its order
    TBitmap surface_;
    TUpdateRegion dirty_;
    std::vector<TRect> composed_;
    TLift lift_;
    bool staleSizeInside_ = false; // so that a compose need not ask every control
};

// Drops the holder's lifted group when it goes out of scope.
class TGroupDrop {
public:
    explicit TGroupDrop(TWinControl& holder) : holder_(holder) {}
    ~TGroupDrop() { holder_.DropGroup(); }
    TGroupDrop(const TGroupDrop&) = delete;
    TGroupDrop& operator=(const TGroupDrop&) = delete;

private:
    TWinControl& holder_;
};
