/*
 * Holds the state every control shares: its place in the parent tree, bounds, visibility, colour,
 * font, hint setting and event hooks. Setters compare, store, then invalidate or notify; colour,
 * font and hint getters climb to the parent while the matching inherit flag is set. Repaint
 * requests meet in InvalidatePlace, which marks a windowed control dirty or passes a rectangle to
 * the parent. Calls that involve capture or hiding go to the application through TToolkit, and
 * only while one exists.
 */
#include "platform/controls/control.h"

#include <algorithm>

#include "platform/controls/appinternal.h"
#include "platform/controls/forms.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    if (Application != nullptr) {
        TToolkit::ControlDestroying(this);
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
    }
    // An inherited font may differ under the new parent, so the control and its inheriting
    // children are told even though font_ itself is unchanged.
    if (parentFont_) {
        NotifyFontChanged();
    }
    Invalidate();
}

// Defers the work: the size is recomputed when Left, Width or Height is next read, so several
// changes in a row cost one AdjustSize. The parent is told that something inside it is stale.
void TControl::SizeIsStale()
{
    sizeStale_ = true;
    if (parent_ != nullptr) {
        parent_->NoteStaleSizeInside();
    }
}

void TControl::BringSizeUpToDate() const
{
    if (sizeStale_) {
        // Cleared before the call, since AdjustSize may read Width or Height and would otherwise
        // enter itself again without end.
        sizeStale_ = false;
        const_cast<TControl*>(this)->AdjustSize();
    }
}

int TControl::Left() const
{
    BringSizeUpToDate();
    return left_;
}

int TControl::Width() const
{
    BringSizeUpToDate();
    return width_;
}

int TControl::Height() const
{
    BringSizeUpToDate();
    return height_;
}

void TControl::SetBounds(int left, int top, int width, int height) { SetBoundsRaw(left, top, width, height); }

void TControl::SetBoundsRaw(int left, int top, int width, int height)
{
    // Clamping comes before the comparison, so a width of -5 on a control already 0 wide counts as
    // no change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) {
        return;
    }
    const bool resized = width != width_ || height != height_;
    // Runs before the fields change because InvalidatePlace reads them; the second call below then
    // covers the new place. A control moved from left 10 to left 30 at the same size invalidates
    // both rectangles, each flagged as a pure move.
    InvalidatePlace(!resized); // the place it leaves
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    InvalidatePlace(!resized);
    if (resized) {
        if (Application != nullptr) {
            // With an application, an exception from Resize ends in HandleException and the caller
            // carries on with the new bounds; without one it reaches the caller.
            Application->Guarded(this, [this] { Resize(); });
        } else {
            Resize();
        }
    }
}

// Adds up the offsets to the root, whose own position counts as a screen position. With lefts of
// 5, 20 and 100 from control to form, client X 0 becomes 125. Raw fields are read, so no pending
// size adjustment is triggered.
TPoint TControl::ClientToScreen(TPoint p) const
{
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        p.X += c->left_;
        p.Y += c->top_;
    }
    return p;
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    const TPoint origin = ClientToScreen({0, 0});
    return {p.X - origin.X, p.Y - origin.Y};
}

void TControl::SetVisible(bool value)
{
    if (value == visible_) {
        return;
    }
    if (!value) {
        // Must precede the flag change: InvalidatePlace ignores a windowless control that is not
        // visible, and the old picture would stay on screen. Showing needs the opposite order.
        Invalidate();
        visible_ = false;
        // A hidden form keeps its focused control for the next showing.
        if (TForm* form = ParentForm(); form != nullptr && form != this) {
            form->ActiveControlVanishing(this);
        }
        if (Application != nullptr) {
            TToolkit::ControlHidden(this);
        }
        return;
    }
    visible_ = true;
    Invalidate();
}

// True only if the control and every ancestor are visible and the root is a form; a tree not yet
// placed on a form is never showing.
bool TControl::Showing() const
{
    if (!visible_) {
        return false;
    }
    if (parent_ != nullptr) {
        return parent_->Showing();
    }
    return dynamic_cast<const TForm*>(this) != nullptr;
}

void TControl::SetEnabled(bool value)
{
    if (value == enabled_) {
        return;
    }
    enabled_ = value;
    Invalidate();
    if (!value) {
        if (TForm* form = ParentForm()) {
            form->ActiveControlVanishing(this);
        }
    }
}

void TControl::SetCaption(const std::string& value)
{
    if (value == caption_) {
        return;
    }
    caption_ = value;
    TextChanged();
}

TColor TControl::Color() const
{
    if (parentColor_ && parent_ != nullptr) {
        return parent_->Color();
    }
    return color_;
}

void TControl::SetColor(TColor value)
{
    // Setting the stored colour again still matters while the parent's is inherited, because it
    // detaches the control.
    if (value == color_ && !parentColor_) {
        return;
    }
    color_ = value;
    parentColor_ = false;
    InvalidateSubtree();
}

void TControl::SetParentColor(bool value)
{
    if (value == parentColor_) {
        return;
    }
    // color_ is left alone, so switching inheritance off brings back the control's own last
    // colour, unlike SetParentFont, which keeps the inherited font.
    parentColor_ = value;
    InvalidateSubtree();
}

const TFont& TControl::Font() const
{
    if (parentFont_ && parent_ != nullptr) {
        return parent_->Font();
    }
    return font_;
}

void TControl::SetFont(const TFont& value)
{
    if (value == font_ && !parentFont_) {
        return;
    }
    font_ = value;
    parentFont_ = false;
    NotifyFontChanged();
}

void TControl::SetParentFont(bool value)
{
    if (value == parentFont_) {
        return;
    }
    if (!value) {
        // Has to run while parentFont_ is still true; afterwards Font() would just return the old
        // font_.
        font_ = Font(); // keeps the font it shows now
    }
    parentFont_ = value;
    NotifyFontChanged();
}

void TControl::NotifyFontChanged()
{
    FontChanged();
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : self->Controls()) {
            // A child with its own font shields everything below it, as its descendants inherit
            // from that child and see no change.
            if (child->parentFont_) {
                child->NotifyFontChanged();
            }
        }
    }
}

// Visits all descendants, including those with a colour of their own, unlike the font walk above.
void TControl::InvalidateSubtree()
{
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : self->Controls()) {
            child->InvalidateSubtree();
        }
    }
}

bool TControl::ShowHint() const
{
    if (parentShowHint_ && parent_ != nullptr) {
        return parent_->ShowHint();
    }
    return showHint_;
}

void TControl::SetShowHint(bool value)
{
    showHint_ = value;
    parentShowHint_ = false;
}

void TControl::BringToFront()
{
    // A parentless form raises its window instead; any other parentless control has no siblings to
    // be ordered among.
    if (parent_ == nullptr) {
        if (auto* form = dynamic_cast<TForm*>(this)) {
            form->BringWindowToFront();
        }
        return;
    }
    parent_->Restack(this, true);
    Invalidate();
}

void TControl::SendToBack()
{
    if (parent_ == nullptr) {
        return;
    }
    parent_->Restack(this, false);
    Invalidate();
}

void TControl::Invalidate() { InvalidatePlace(false); }

void TControl::InvalidatePlace(bool moved)
{
    // A windowed control is marked dirty even while hidden; a windowless one has no surface of its
    // own and depends on its parent to repaint the area.
    if (IsWindowed()) {
        static_cast<TWinControl*>(this)->MarkDirty();
    } else if (parent_ != nullptr && visible_) {
        // The raw bounds: reading the size here could adjust it, which invalidates again.
        parent_->InvalidateChild(*this, Bounds(left_, top_, width_, height_), moved);
    }
}

// Paints at once instead of waiting for the message loop. The whole form is painted, not just this
// control, and nothing happens if no composing is due.
void TControl::Update()
{
    TForm* form = ParentForm();
    if (form != nullptr && form->NeedsCompose()) {
        form->PaintNow();
    }
}

bool TControl::MouseCapture() const { return Application != nullptr && TToolkit::CaptureControl() == this; }

void TControl::SetMouseCapture(bool value)
{
    if (Application == nullptr) {
        return;
    }
    if (value) {
        // Taking the capture replaces any current holder, but releasing works only for the holder,
        // so a late release cannot strip another control.
        TToolkit::SetCaptureControl(this);
    } else if (MouseCapture()) {
        TToolkit::SetCaptureControl(nullptr);
    }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
}

void TControl::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick()
{
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TControl::MouseEnter()
{
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TControl::MouseLeave()
{
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

// Returns the control itself if it is a parentless form, and nullptr if the root is not a form, so
// callers must check.
TForm* TControl::ParentForm() const
{
    const TControl* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}
