/*
 * Keeps a top-level window in step with the form's own state. The backend window is made late, by
 * the first showing or the first change of window state, and window_ stays 0 until then, so
 * setters store their value and pass it on only when a window exists. Painting runs through
 * PaintNow: the first frame goes out whole, later ones as the changed rectangles, with at most one
 * block move left to the display. Event handlers run through Application->Guarded and may change
 * the form, so several methods read their state again afterwards.
 */
#include "platform/controls/forms.h"

#include <algorithm>

#include "platform/controls/appinternal.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/screen.h"
#include "platform/os/heap.h"

namespace {

// Counts the control as inside itself; a null control is inside nothing.
bool IsInside(const TControl* ancestor, const TControl* control)
{
    for (const TControl* c = control; c != nullptr; c = c->Parent()) {
        if (c == ancestor) {
            return true;
        }
    }
    return false;
}

// Depth first, each control before its own children; the root itself is not passed to f. The walk
// cannot be stopped early, so callers looking for the first match test whether they already have
// one.
template <class F> void ForEachControl(TWinControl* root, const F& f)
{
    for (TControl* child : root->Controls()) {
        f(child);
        if (auto* w = dynamic_cast<TWinControl*>(child)) {
            ForEachControl(w, f);
        }
    }
}

} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    visible_ = false;
    parentFont_ = false;
    parentColor_ = false;
    parentShowHint_ = false;
    ControlStyle = csCaptureMouse | csClickEvents | csOpaque;
    SetBoundsRaw(0, 0, 320, 240);
    if (Application != nullptr) {
        TToolkit::RegisterForm(this);
    }
}

TForm::~TForm()
{
    // A form can live without an Application, and then it was never registered and has no window,
    // since the backend is reached only through Application.
    if (Application != nullptr) {
        TToolkit::UnregisterForm(this);
        if (window_ != 0) {
            Application->Backend().DestroyWindow(window_);
        }
    }
}

void TForm::CreateWindowIfNeeded()
{
    if (window_ != 0 || Application == nullptr) {
        return;
    }
    TWindowSpec spec;
    spec.Bounds = BoundsRect();
    spec.Title = Caption();
    // Made hidden, so that SetVisible can present a complete frame before the window appears.
    spec.Visible = false;
    spec.Topmost = formStyle_ == TFormStyle::fsStayOnTop;
    spec.OnTaskBar = ActivatesOnShow();
    spec.Icon = Application->Icon;
    spec.DragArea = WindowDragArea;
    // The owner's window must exist before its id can be put in the spec, so this may make a whole
    // chain of windows, outermost first.
    if (PopupParent != nullptr) {
        PopupParent->CreateWindowIfNeeded();
        spec.Owner = PopupParent->window_;
    }
    window_ = Application->Backend().CreateWindow(spec);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    SetBoundsRaw(left, top, width, height);
    if (window_ != 0) {
        Application->Backend().SetWindowBounds(window_, BoundsRect());
    }
}

// The window is already there, so only the stored bounds change; going through SetBounds would
// send the move back to the backend.
void TForm::WindowMoved(TPoint topLeft) { SetBoundsRaw(topLeft.X, topLeft.Y, Width(), Height()); }

void TForm::SetParent(TWinControl* /*parent*/)
{
    // A form is always a top-level window.
}

// The two directions differ in order. Hiding runs OnHide while the form still counts as visible;
// showing runs OnShow while it still counts as hidden, then composes a frame, and only then
// reveals the window.
void TForm::SetVisible(bool value)
{
    if (!created_) {
        // Shown by the application once OnCreate has run.
        visible_ = value;
        return;
    }
    if (value == visible_ || Application == nullptr) {
        return;
    }
    if (!value) {
        Application->Guarded(this, [this] { DoHide(); });
        TControl::SetVisible(false);
        if (window_ != 0) {
            Application->Backend().SetWindowVisible(window_, false);
        }
        // After the window is hidden nothing needs the surfaces. They go before the heap call, so
        // that the memory they free can be among the pages returned.
        ReleaseSurfaces();
        ReturnFreeHeapPages();
        TToolkit::FormHidden(this);
        return;
    }
    // Only the first showing places the form; later ones leave it where it was last moved to.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (Position == TPosition::poScreenCenter) {
            // Centred on the screen, but a form larger than the work area keeps its top-left
            // corner (and so its caption or title bar) inside it.
            const TRect screen = Application->Backend().ScreenRect();
            const TRect work = Application->Backend().WorkArea();
            // On a 1920 x 1080 screen a 320 x 240 form gets left (1920 - 320) / 2 = 800 and top
            // 420. One 2000 wide would get -40, which max raises to work.Left.
            const int left = std::max((screen.Width() - Width()) / 2, work.Left);
            const int top = std::max((screen.Height() - Height()) / 2, work.Top);
            SetBounds(left, top, Width(), Height());
        }
    }
    // After the centring: a window made where it will be shown is not moved before it is.
    CreateWindowIfNeeded();
    Application->Guarded(this, [this] { DoShow(); });
    if (visible_) {
        return; // OnShow showed it already
    }
    // Must be set before PaintNow, which does nothing for a hidden form. MarkDirty is needed
    // because an earlier hiding released the surfaces.
    visible_ = true;
    MarkDirty();
    Application->Backend().SetWindowBounds(window_, BoundsRect());
    Application->Backend().SetWindowTopmost(window_, formStyle_ == TFormStyle::fsStayOnTop);
    // Painted before the window is revealed, so it appears with its content. While repainting is
    // suspended this does nothing, and the frame comes with ResumeRepaint.
    PaintNow();
    Application->Backend().SetWindowVisible(window_, true);
    TToolkit::FormShown(this);
}

bool TForm::CanFocus() const { return Visible() && Enabled(); }

void TForm::SetFocus()
{
    if (Application != nullptr && CanFocus()) {
        TToolkit::ActivateForm(this);
    }
}

bool TForm::Active() const { return Application != nullptr && TToolkit::ActiveForm() == this; }

void TForm::TextChanged()
{
    if (window_ != 0) {
        Application->Backend().SetWindowTitle(window_, Caption());
    }
}

void TForm::SetFormStyle(TFormStyle value)
{
    formStyle_ = value;
    if (window_ != 0) {
        Application->Backend().SetWindowTopmost(window_, value == TFormStyle::fsStayOnTop);
    }
}

// Asked of the backend each time and not stored, so minimizing done by the window system is seen
// too.
TWindowState TForm::WindowState() const
{
    if (window_ != 0 && Application->Backend().IsWindowMinimized(window_)) {
        return TWindowState::wsMinimized;
    }
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState value)
{
    CreateWindowIfNeeded();
    if (window_ == 0) {
        return;
    }
    if (value == TWindowState::wsMinimized) {
        Application->Backend().MinimizeWindow(window_);
    } else {
        Application->Backend().RestoreWindow(window_);
    }
}

// Null clears the focus. A control of another form, or one that cannot take the focus, is refused
// and the present focus stays.
void TForm::SetActiveControl(TWinControl* control)
{
    if (control == activeControl_) {
        return;
    }
    if (control != nullptr && (control->ParentForm() != this || !control->CanFocus())) {
        return;
    }
    TWinControl* old = activeControl_;
    // Set before the handlers run, so that they see the new control. If A's exit handler moves the
    // focus to C during a change from A to B, the nested call has already entered C;
    // activeControl_ is then C and B is not entered here.
    activeControl_ = control;
    if (old != nullptr) {
        Application->Guarded(old, [old] { old->DoExit(); });
        old->FocusChanged();
    }
    // The exit handler may have moved the focus on already.
    if (control != nullptr && activeControl_ == control) {
        Application->Guarded(control, [control] { control->DoEnter(); });
        control->FocusChanged();
    }
    UpdateDefaultButtons();
}

// Covers a vanishing parent of the focused control as well. The focused control must still exist
// at this point, because clearing the focus calls its DoExit.
void TForm::ActiveControlVanishing(TControl* control)
{
    if (activeControl_ != nullptr && IsInside(control, activeControl_)) {
        SetActiveControl(nullptr);
    }
}

void TForm::FocusFirstControl()
{
    if (activeControl_ != nullptr) {
        return;
    }
    TWinControl* first = nullptr;
    ForEachControl(this, [&](TControl* c) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (first == nullptr && w != nullptr && w->TabStop && w->CanFocus()) {
            first = w;
        }
    });
    if (first != nullptr) {
        SetActiveControl(first);
    }
}

// A focused button takes the default state from the Default one. With OK as Default and Cancel
// focused, only Cancel is active; once the focus moves to an edit field, OK is active again.
// Buttons already in the right state are not called.
void TForm::UpdateDefaultButtons()
{
    auto* focusedButton = dynamic_cast<TButtonControl*>(activeControl_);
    ForEachControl(this, [&](TControl* c) {
        auto* button = dynamic_cast<TButtonControl*>(c);
        if (button == nullptr) {
            return;
        }
        const bool active = focusedButton != nullptr ? button == focusedButton : button->Default();
        if (active != button->IsActiveDefault()) {
            Application->Guarded(button, [button, active] { button->SetButtonStyle(active); });
        }
    });
}

TButtonControl* TForm::DefaultButton()
{
    if (auto* focused = dynamic_cast<TButtonControl*>(activeControl_)) {
        // A focused button that cannot be used gives nullptr; there is no falling back to the
        // Default button.
        return focused->CanFocus() ? focused : nullptr;
    }
    TButtonControl* found = nullptr;
    ForEachControl(this, [&](TControl* c) {
        auto* button = dynamic_cast<TButtonControl*>(c);
        if (found == nullptr && button != nullptr && button->Default() && button->CanFocus()) {
            found = button;
        }
    });
    return found;
}

void TForm::Close()
{
    if (Application == nullptr) {
        return;
    }
    // Starts as false, so a CloseQuery that does not run to its end leaves the form open. Without
    // an OnCloseQuery handler CloseQuery answers true.
    bool canClose = false;
    Application->Guarded(this, [&] { canClose = CloseQuery(); });
    if (!canClose) {
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    Application->Guarded(this, [&] {
        if (OnClose) {
            OnClose(this, action);
        }
    });
    if (action == TCloseAction::caNone) {
        return;
    }
    // For the main form every action but caNone ends here, caMinimize and caFree included.
    if (this == Application->MainForm()) {
        Hide();
        TToolkit::MainFormClosed();
        return;
    }
    switch (action) {
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    case TCloseAction::caFree:
        Hide();
        TToolkit::ReleaseForm(this);
        break;
    default: Hide(); break;
    }
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

int TForm::ShowModal()
{
    if (Application == nullptr) {
        return mrCancel;
    }
    // Cleared first, or the result of an earlier showing would end the loop at once.
    ModalResult = mrNone;
    TToolkit::PushModal(this);
    Show();
    while (ModalResult == mrNone && Visible() && !Application->Terminated()) {
        Application->HandleMessage();
    }
    TToolkit::PopModal(this);
    // Does nothing if the form was hidden during the loop. A form closed without a result, or cut
    // short by termination, still has mrNone and returns mrCancel.
    Hide();
    if (ModalResult == mrNone) {
        ModalResult = mrCancel;
    }
    return ModalResult;
}

void TForm::SuspendRepaint() { ++suspendCount_; }

void TForm::ResumeRepaint()
{
    // After two suspends the first resume only counts 2 down to 1; the second reaches 0 and
    // paints. A resume without a suspend is ignored.
    if (suspendCount_ > 0 && --suspendCount_ == 0) {
        MarkDirty();
        PaintNow();
    }
}

void TForm::PaintNow()
{
    if (!visible_ || suspendCount_ > 0 || window_ == 0 || Application == nullptr) {
        return;
    }
    if (!presented_) {
        PresentFirst();
        return;
    }
    TBackend& backend = Application->Backend();
    // Read once before composing and handed on as ComposedUnder, so the backend is told which
    // answer the frame was composed for.
    const TBlockMoves moves = backend.BlockMoves(window_);
    std::vector<TRect> keepParts;
    const TBitmap* keepOver = moves.MovesBlocks() ? AsksToKeepShown(keepParts) : nullptr;
    if (moves.MovesBlocks()) {
        // A copy renewed by this present is not usable before the display's word on it.
        ComposeLeavingBlockToDisplay(keepOver == nullptr && keepsShown_ && moves.KeptUsable());
    } else {
        Compose();
    }
    keepsShown_ = keepsShown_ || keepOver != nullptr;
    if (SurfaceLeftToDisplay().Empty()) {
        return;
    }
    const std::optional<TBlockMove> move = ComposedMove();
    const std::span<const TRect> fromKept = move ? LeftToKeptShown() : std::span<const TRect>{};
    const std::vector<TRect> others = move ? ChangedBesides(*move, fromKept) : std::vector<TRect>{};
    const std::span<const TRect> changed = move ? std::span<const TRect>(others) : ComposedRects();
    if (move || !changed.empty() || keepOver != nullptr) {
        // Renewed has to be tested first: keepsShown_ was set above for a renewal too, and would
        // otherwise give Same.
        const TPresent::TKeep keep = keepOver != nullptr ? TPresent::TKeep::Renewed
                                     : keepsShown_       ? TPresent::TKeep::Same
                                                         : TPresent::TKeep::Nothing;
        // The one reader that must not write the block and what it uncovered: the display
        // puts them there itself.
        const TBitmap& frame = move ? SurfaceLeftToDisplay() : Surface();
        backend.PresentChanges(window_, TPresent{.Frame = frame,
                                                 .Changed = changed,
                                                 .Move = move,
                                                 .FromKept = fromKept,
                                                 .Keep = keep,
                                                 .KeepOver = keepOver,
                                                 .KeepParts = keepParts,
                                                 .ComposedUnder = &moves});
    }
    NotePresented();
}

// Example: a changed strip covers x 0 to 100, the block lands on 60 to 100 and the kept copy
// supplies 0 to 20; what remains to be sent is 20 to 60.
std::vector<TRect> TForm::ChangedBesides(const TBlockMove& move, std::span<const TRect> fromKept) const
{
    std::vector<TRect> others;
    for (const TRect& r : ComposedRects()) {
        AddDifference(others, r, move.To());
    }
    for (const TRect& r : fromKept) {
        SubtractRect(others, r);
    }
    return others;
}

void TForm::PresentFirst()
{
    Compose();
    if (SurfaceLeftToDisplay().Empty()) {
        return;
    }
    // Set only once there is a frame to send, so a form with an empty surface tries its first
    // present again later.
    presented_ = true;
    Application->Backend().Present(window_, Surface());
    NotePresented();
}

void TForm::GroupDropped()
{
    if (keepsShown_ && Application != nullptr && window_ != 0) {
        // A present of nothing changed, which lets the display's copy go.
        Application->Backend().PresentChanges(window_, TPresent{.Frame = SurfaceLeftToDisplay()});
    }
    keepsShown_ = false;
}

void TForm::PresentAgain()
{
    if (visible_ && window_ != 0 && !Surface().Empty()) {
        Application->Backend().PresentAgain(window_, Surface());
    }
}

void TForm::BringWindowToFront()
{
    if (window_ != 0) {
        // Switching topmost on raises the window; switching it off again leaves a normal form in
        // front without keeping it there.
        Application->Backend().SetWindowTopmost(window_, true);
        if (formStyle_ != TFormStyle::fsStayOnTop) {
            Application->Backend().SetWindowTopmost(window_, false);
        }
    }
}

void TForm::BeginWindowDrag()
{
    if (window_ != 0) {
        Application->Backend().BeginWindowDrag(window_);
    }
}

void TForm::DoCreate()
{
    if (OnCreate) {
        OnCreate(this);
    }
}

void TForm::DoShow()
{
    if (OnShow) {
        OnShow(this);
    }
}

void TForm::DoHide()
{
    if (OnHide) {
        OnHide(this);
    }
}

void TForm::DoActivate()
{
    if (OnActivate) {
        OnActivate(this);
    }
}

void TForm::DoDeactivate()
{
    if (OnDeactivate) {
        OnDeactivate(this);
    }
}

void TForm::BeforeDestruction()
{
    if (destroyed_) {
        return;
    }
    // Set before the handler runs, so that OnDestroy is raised once even if the handler leads back
    // here.
    destroyed_ = true;
    if (Application != nullptr) {
        Application->Guarded(this, [this] {
            if (OnDestroy) {
                OnDestroy(this);
            }
        });
    } else if (OnDestroy) {
        OnDestroy(this);
    }
}
