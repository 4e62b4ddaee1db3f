#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/control.h"
#include "platform/controls/forms.h"

namespace {

void RunGuarded(TObject* sender, const std::function<void()>& f)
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
    // Owned components and parented children go while this part of the object still exists.
    DestroyComponents();
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        TComponent::Free(child);
    }
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) {
        controls_.erase(it);
        MarkDirty();
    }
}

void TWinControl::MarkDirty()
{
    for (TWinControl* c = this; c != nullptr; c = c->Parent()) {
        c->dirty_ = true;
        if (!c->Visible()) {
            break;
        }
    }
}

bool TWinControl::DispatchDialogChar(char32_t Key)
{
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

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled)
{
    if (!ClientRect().Contains(p)) {
        return nullptr;
    }
    auto eligible = [&](TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p);
    };
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() && eligible(c)) {
            auto* w = static_cast<TWinControl*>(c);
            if (TControl* hit = w->ControlAtPos({p.X - c->Left(), p.Y - c->Top()}, allowDisabled)) {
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

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
}

void TWinControl::PaintWindow(TCanvas& canvas)
{
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
}

void TWinControl::Compose()
{
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    const int w = Width();
    const int h = Height();
    if (surface_.Width() != w || surface_.Height() != h) {
        surface_.SetSize(w, h);
    }
    if (surface_.Empty()) {
        return;
    }
    TCanvas& canvas = surface_.Canvas();
    canvas.ResetClipRect();
    RunGuarded(this, [&] { PaintWindow(canvas); });
    PaintChildren(canvas);
}

void TWinControl::PaintChildren(TCanvas& canvas)
{
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    const TFont font = canvas.Font;
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children) {
        if (child->IsWindowed() || !child->Visible()) {
            continue;
        }
        canvas.SetClipRect(child->BoundsRect());
        canvas.Pen = TPen{};
        canvas.Brush = TBrush{};
        canvas.Font = child->Font();
        RunGuarded(child, [&] { child->PaintGraphic(canvas); });
    }
    canvas.ResetClipRect();
    for (TControl* child : children) {
        if (!child->IsWindowed() || !child->Visible()) {
            continue;
        }
        auto* w = static_cast<TWinControl*>(child);
        w->Compose();
        if (!w->surface_.Empty()) {
            canvas.CopyRect(w->BoundsRect(), w->surface_, Rect(0, 0, w->surface_.Width(), w->surface_.Height()));
        }
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
    canvas.Font = font;
}
