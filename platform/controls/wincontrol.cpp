/*
 * Keeps a container's children in stacking order and turns their invalidations into finished
 * pixels. An invalidation is clipped and carried up the parents, leaving a dirty part in each
 * one's own coordinates; a later Compose repaints just those parts into the container's surface.
 * Within a part, graphic children are painted back to front on the window's background, then the
 * windowed children are copied on top. The lifted group, lift_, takes part throughout: it hears of
 * changes beneath it, may paint a part itself, and has to be told whenever the surface is
 * replaced. Hit testing walks the same lists from the front.
 */
#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/control.h"
#include "platform/controls/forms.h"

namespace {

template <class F> void RunGuarded(TObject* sender, F&& f)
{
    if (Application != nullptr) {
        Application->Guarded(sender, f);
    } else {
        f();
    }
}

} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // The surface goes with the control: nothing is written into it any more.
    lift_.SurfaceReplaced();
    // Owned components and parented children go while this part of the object still exists.
    DestroyComponents();
    // The list is read afresh on each pass, so the loop ends only because freeing a child takes it
    // out of controls_.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        TComponent::Free(child);
    }
}

void TWinControl::InsertControl(TControl* control)
{
    // Both lists run back to front, and windowed_ holds the windowed children of controls_ in the
    // same relative order; Restack and RemoveControl change the two together to keep it so.
    controls_.push_back(control);
    if (control->IsWindowed()) {
        windowed_.push_back(static_cast<TWinControl*>(control));
    }
    // A subtree may arrive with sizes already stale. BringSizesUpToDate turns back at a container
    // whose flag is unset, so the flag has to be raised here and on all parents.
    if (control->sizeStale_ || (control->IsWindowed() && static_cast<TWinControl*>(control)->staleSizeInside_)) {
        NoteStaleSizeInside();
    }
}

void TWinControl::NoteStaleSizeInside()
{
    for (TWinControl* c = this; c != nullptr; c = c->parent_) {
        c->staleSizeInside_ = true;
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    // The group is dropped while the control is still in the lists, so that lift_ does not keep a
    // pointer to a control that has left.
    if (lift_.Holds(control)) {
        DropGroup();
    }
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) {
        controls_.erase(it);
        std::erase(windowed_, control);
        MarkDirty();
    }
}

namespace {

// Moves item to the front (the end) or the back (the start) of list, if it is there.
template <class T> void MoveTo(std::vector<T*>& list, const TControl* item, bool toFront)
{
    // The other items keep their order: with A B C D, moving B to the front gives A C D B, and
    // moving C to the back gives C A B D. An item that is absent, such as a graphic control in
    // windowed_, changes nothing.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return;
    }
    if (toFront) {
        std::rotate(it, it + 1, list.end());
    } else {
        std::rotate(list.begin(), it, it + 1);
    }
}

} // namespace

void TWinControl::Restack(TControl* control, bool toFront)
{
    MoveTo(controls_, control, toFront);
    MoveTo(windowed_, control, toFront);
}

void TWinControl::MarkDirty() { InvalidateRect(Rect(0, 0, RawWidth(), RawHeight())); }

void TWinControl::InvalidateRect(const TRect& r) { InvalidateExcept(r, nullptr); }

// Marks r dirty here and in every parent that shows it, telling each one's lifted group that the
// pixels beneath it changed, except in the control passed as changed. For example, (5, 5, 20, 20)
// in a 10 by 10 control at (100, 50) is clipped to (5, 5, 10, 10) and reaches the parent as (105,
// 55, 110, 60). The walk stops once nothing is left after clipping.
void TWinControl::InvalidateExcept(const TRect& r, const TWinControl* changed)
{
    // A surface of no size has nothing to paint, but must still be composed once it grows.
    TWinControl* c = this;
    TRect part = r;
    while (c != nullptr) {
        part = IntersectRect(part, Rect(0, 0, c->RawWidth(), c->RawHeight()));
        if (part.IsEmpty()) {
            return;
        }
        c->dirty_.Add(part);
        if (c != changed) {
            c->lift_.BeneathChanged(part);
        }
        // A hidden control's parent shows nothing of it; showing it invalidates it whole.
        if (!c->Visible()) {
            return;
        }
        part = OffsetRect(part, c->Left(), c->Top());
        c = c->Parent();
    }
}

// For a member of the lifted group the part is still marked dirty, but this container's group is
// not told that its background changed. Parents further up are told as usual, since to their
// groups this is a change beneath. A mere move leaves the members' looks valid, so LooksChanged is
// skipped.
void TWinControl::InvalidateChild(const TControl& child, const TRect& r, bool moved)
{
    if (!lift_.Holds(&child)) {
        InvalidateRect(r);
        return;
    }
    // The group's own change: what lies beneath it stays as it was.
    if (!moved) {
        lift_.LooksChanged();
    }
    InvalidateExcept(r, this);
}

void TWinControl::LiftGroup(std::vector<TControl*> members)
{
    lift_.Lift(*this, std::move(members));
}

void TWinControl::DropGroup()
{
    if (lift_.Drop()) {
        GroupDropped();
    }
}

const TBitmap& TWinControl::Surface()
{
    lift_.Materialise();
    return surface_;
}

TCanvas& TWinControl::SurfaceCanvas()
{
    lift_.Materialise();
    return surface_.Canvas();
}

std::optional<TBlockMove> TWinControl::ComposedMove() const { return lift_.ComposedMove(); }

void TWinControl::NotePresented() { lift_.Presented(); }

bool TWinControl::DispatchDialogChar(char32_t Key)
{
    // The loop runs over a copy because a handler may add, remove or restack children. Each child
    // is asked before its own descendants, and the first to accept the key ends the search.
    for (TControl* child : std::vector<TControl*>(controls_)) {
        if (!child->Visible()) {
            continue;
        }
        if (child->DialogChar(Key)) {
            return true;
        }
        if (child->IsWindowed() && static_cast<TWinControl*>(child)->DispatchDialogChar(Key)) {
            return true;
        }
    }
    return false;
}

// Windowed children are tried first because they are painted over all graphic ones, and each list
// is searched from its end, the front. The point is passed down in the child's coordinates: (30,
// 40) over a child at (10, 20) becomes (20, 20). A child whose client area misses the point
// answers null and the search goes on; with no hit at all the container itself is the answer, even
// when it is disabled.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled)
{
    if (!ClientRect().Contains(p)) {
        return nullptr;
    }
    auto eligible = [&](TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p);
    };
    for (auto it = windowed_.rbegin(); it != windowed_.rend(); ++it) {
        TWinControl* w = *it;
        if (eligible(w)) {
            if (TControl* hit = w->ControlAtPos({p.X - w->Left(), p.Y - w->Top()}, allowDisabled)) {
                return hit;
            }
        }
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->IsWindowed() && eligible(c)) {
            return c;
        }
    }
    return this;
}

bool TWinControl::CanFocus() const
{
    for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) {
            return false;
        }
    }
    return ParentForm() != nullptr;
}

bool TWinControl::Focused() const
{
    const TForm* form = ParentForm();
    return form != nullptr && form->Active() && form->ActiveControl() == this;
}

void TWinControl::SetFocus()
{
    TForm* form = ParentForm();
    if (form == nullptr || !CanFocus()) {
        return;
    }
    // The form learns its active control before it is focused itself, so it already knows this
    // control when it becomes active.
    form->SetActiveControl(this);
    if (!form->Active()) {
        form->SetFocus();
    }
}

void TWinControl::KeyDown(int& Key, TShiftState Shift)
{
    if (OnKeyDown) {
        OnKeyDown(this, Key, Shift);
    }
}

void TWinControl::KeyUp(int& Key, TShiftState Shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, Key, Shift);
    }
}

void TWinControl::KeyPress(char32_t& Key)
{
    if (OnKeyPress) {
        OnKeyPress(this, Key);
    }
}

void TWinControl::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TWinControl::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }

void TWinControl::PaintWindow(TCanvas& canvas)
{
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
}

// Dropping the dirty parts loses nothing: the empty surface no longer matches the control's size,
// so the next ComposeDirty repaints it whole.
void TWinControl::ReleaseSurfaces()
{
    surface_ = TBitmap();
    lift_.SurfaceReplaced();
    dirty_.Clear();
    composed_.clear();
    for (TControl* child : controls_) {
        if (child->IsWindowed()) {
            static_cast<TWinControl*>(child)->ReleaseSurfaces();
        }
    }
}

void TWinControl::BringSizesUpToDate()
{
    // Before the parts to repaint are taken: a size brought up to date invalidates the
    // control's old and new place.
    if (!staleSizeInside_) {
        return;
    }
    // Cleared before the loop, so that a size going stale during it raises the flag again and is
    // not forgotten.
    staleSizeInside_ = false;
    for (TControl* child : controls_) {
        child->BringSizeUpToDate();
        if (child->IsWindowed()) {
            static_cast<TWinControl*>(child)->BringSizesUpToDate();
        }
    }
}

void TWinControl::Compose() { ComposeDirty(false, false); }

void TWinControl::ComposeLeavingBlockToDisplay(bool shownKept) { ComposeDirty(true, shownKept); }

const TBitmap* TWinControl::AsksToKeepShown(std::vector<TRect>& fromBeneath)
{
    return lift_.AsksToKeepShown(fromBeneath);
}

std::span<const TRect> TWinControl::LeftToKeptShown() const
{
    return lift_.FromKept();
}

void TWinControl::ComposeDirty(bool leaveBlockToDisplay, bool shownKept)
{
    // Emptied before the early returns, so that after a compose with nothing to do the list does
    // not still name the previous one's parts.
    composed_.clear();
    const int w = Width();
    const int h = Height();
    const bool resized = surface_.Width() != w || surface_.Height() != h;
    if (dirty_.IsEmpty() && !resized) {
        return;
    }
    BringSizesUpToDate();
    // SetSize keeps old pixels, but the whole surface is marked anyway, since the content may be
    // laid out differently at the new size.
    if (resized) {
        lift_.SurfaceReplaced();
        surface_.SetSize(w, h);
        dirty_.Clear();
        dirty_.Add(Rect(0, 0, w, h));
    }
    if (surface_.Empty()) {
        dirty_.Clear();
        return;
    }
    TCanvas& canvas = surface_.Canvas();
    lift_.BeginCompose(leaveBlockToDisplay, shownKept);
    // Painting code that invalidates again gets its parts painted in the same compose.
    for (int round = 0; round < 2 && !dirty_.IsEmpty(); ++round) {
        // The parts are taken and dirty_ is emptied before painting, so that what painting code
        // invalidates is collected separately for the second round. Anything invalidated during
        // that round stays dirty for the next compose, which keeps a control that invalidates
        // itself while painting from looping forever.
        const std::vector<TRect> parts = dirty_.Rects();
        dirty_.Clear();
        for (const TRect& r : parts) {
            ComposeRect(canvas, r);
            composed_.push_back(r);
        }
    }
    lift_.EndCompose();
}

// The graphic child from which painting r must start: the front-most one that covers all
// of r (the table picture under a moving card), else the first; children.size() when
// PaintWindow must run first.
std::size_t TWinControl::FirstShownGraphic(const std::vector<TControl*>& children, const TRect& r) const
{
    // One child must cover r alone; two that cover it only together do not count. The index is
    // tested before it is decremented, so the unsigned count stops at zero.
    for (std::size_t i = children.size(); i-- > 0;) {
        const TControl* child = children[i];
        if (!child->IsWindowed() && child->Visible() && child->PaintsOpaquely(r)) {
            return i;
        }
    }
    return children.size();
}

void TWinControl::ComposeRect(TCanvas& canvas, const TRect& r)
{
    // PaintGraphics sets the clip to each child's whole bounds, so the limit is what holds
    // painting to r.
    canvas.SetClipLimit(r);
    canvas.ResetClipRect();
    // When the group does not paint this part, the graphics are painted the ordinary way. Windowed
    // children follow in both cases because they lie in front.
    if (!lift_.Compose(canvas, r)) {
        PaintGraphics(canvas, r, false);
    }
    PaintWindowedChildren(canvas, r);
    canvas.ClearClipLimit();
}

namespace {

// Each graphic child paints with fresh tools and its own font; the caller's stay as they were.
class TChildTools {
public:
    explicit TChildTools(TCanvas& canvas) : canvas_(canvas), pen_(canvas.Pen), brush_(canvas.Brush), font_(canvas.Font)
    {
    }
    ~TChildTools()
    {
        canvas_.Pen = pen_;
        canvas_.Brush = brush_;
        canvas_.Font = font_;
    }
    TChildTools(const TChildTools&) = delete;
    TChildTools& operator=(const TChildTools&) = delete;
    void For(const TControl& child)
    {
        canvas_.Pen = TPen{};
        canvas_.Brush = TBrush{};
        canvas_.Font = child.Font();
    }

private:
    TCanvas& canvas_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
};

} // namespace

void TWinControl::PaintGraphics(TCanvas& canvas, const TRect& r, bool beneathGroup)
{
    std::vector<TControl*> children = controls_;
    if (beneathGroup) {
        // Members are taken out before the search for a covering child; otherwise an opaque member
        // could be chosen as the start and what lies beneath it would not be painted.
        std::erase_if(children, [this](const TControl* c) { return lift_.Holds(c); });
    }
    const std::size_t first = FirstShownGraphic(children, r);
    if (first == children.size()) {
        RunGuarded(this, [&] { PaintWindow(canvas); });
    }
    TChildTools tools(canvas);
    // With three children, a result of 1 skips the background and child 0, both hidden under child
    // 1; a result of 3 means none covers r, so the background has been painted and all start from
    // 0.
    for (std::size_t i = first == children.size() ? 0 : first; i < children.size(); ++i) {
        TControl* child = children[i];
        if (child->IsWindowed() || !child->Visible() || IntersectRect(child->BoundsRect(), r).IsEmpty()) {
            continue;
        }
        canvas.SetClipRect(child->BoundsRect());
        tools.For(*child);
        RunGuarded(child, [&] { child->PaintGraphic(canvas); });
    }
    canvas.ResetClipRect();
}

bool TWinControl::PaintMemberShifted(TCanvas& canvas, TControl& child, TPoint origin)
{
    TChildTools tools(canvas);
    tools.For(child);
    // Stays false if the guarded call ends before giving an answer, so an interrupted painting
    // counts as not painted.
    bool painted = false;
    RunGuarded(&child, [&] { painted = child.PaintGraphicShifted(canvas, origin); });
    return painted;
}

void TWinControl::PaintWindowedChildren(TCanvas& canvas, const TRect& r)
{
    for (TWinControl* w : std::vector<TWinControl*>(windowed_)) {
        if (!w->Visible()) {
            continue;
        }
        if (!w->KeepsSurface()) {
            w->ComposeOnce(canvas, r);
            continue;
        }
        // Composed even when it lies outside r, so its own surface is brought up to date before it
        // is read.
        w->Compose();
        const TRect place = IntersectRect(w->BoundsRect(), r);
        const TBitmap& surface = w->Surface();
        if (!surface.Empty() && !place.IsEmpty()) {
            canvas.CopyRect(place, surface, OffsetRect(place, -w->Left(), -w->Top()));
        }
    }
}

void TWinControl::ComposeOnce(TCanvas& parentCanvas, const TRect& r)
{
    // What the parent repaints covers every part of this control that changed: an
    // invalidation marks the same place on every parent.
    dirty_.Clear();
    const TRect place = IntersectRect(BoundsRect(), r);
    if (place.IsEmpty()) {
        return;
    }
    // For a control at (100, 50) and r of (90, 40, 120, 70), place is (100, 50, 120, 70) and own
    // is (0, 0, 20, 20). The temporary picture has the control's full size so that painting code
    // can use its usual coordinates; only own is painted and copied.
    const TRect own = OffsetRect(place, -Left(), -Top());
    TBitmap once(Width(), Height());
    ComposeRect(once.Canvas(), own);
    parentCanvas.CopyRect(place, once, own);
}
