// The application's dispatch of backend events to forms and controls.
#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/screen.h"

namespace {

// Maps the keys whose code equals the character they produce, so that HandleKey can recognise the
// Char event belonging to a KeyDown. For other keys it gives 0, which means there is no character
// to hold back or suppress.
char32_t CharOfKey(int key)
{
    switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_TAB:
    case VK_BACK: return static_cast<char32_t>(key);
    default: return 0;
    }
}

// Whether control and its parents below root are enabled: then the search that passes over
// disabled controls finds control too, as it takes the same path.
bool EnabledWithin(const TControl* control, const TControl* root)
{
    // The walk stops at root without testing root itself. A null control, or one that is not below
    // root, runs into the null parent and gives false.
    for (const TControl* c = control; c != root; c = c->Parent()) {
        if (c == nullptr || !c->Enabled()) {
            return false;
        }
    }
    return true;
}

} // namespace

TForm* TApplication::FormOfWindow(TWindowId window) const
{
    for (TForm* form : forms_) {
        // An id of 0 matches no form, not even one whose window_ is still 0.
        if (form->window_ == window && window != 0) {
            return form;
        }
    }
    return nullptr;
}

// Searches in three passes: stay-on-top forms first, then forms from the most recently activated
// back, then the rest in order of registration. The last pass finds visible forms that were never
// activated.
TForm* TApplication::FormAtScreen(TPoint screen) const
{
    auto hit = [&](TForm* f) {
        return f->Visible() && f->ActivatesOnShow() && f->WindowState() != TWindowState::wsMinimized
               && f->BoundsRect().Contains(screen);
    };
    for (TForm* f : forms_) {
        if (f->FormStyle() == TFormStyle::fsStayOnTop && hit(f)) {
            return f;
        }
    }
    for (auto it = activationOrder_.rbegin(); it != activationOrder_.rend(); ++it) {
        if (hit(*it)) {
            return *it;
        }
    }
    for (TForm* f : forms_) {
        if (hit(f)) {
            return f;
        }
    }
    return nullptr;
}

bool TApplication::HandleEvent(const TEvent& event)
{
    // The application's hook sees the event first. If it sets handled, nothing below runs, the
    // cursor update included.
    if (OnMessage) {
        bool handled = false;
        Guarded(this, [&] { OnMessage(event, handled); });
        if (handled) {
            return true;
        }
    }
    // Looked up only after OnMessage has run, since that handler may have closed or freed forms.
    TForm* form = FormOfWindow(event.Window);
    switch (event.kind) {
    case TEvent::Kind::MouseDown:
    case TEvent::Kind::MouseUp:
    case TEvent::Kind::MouseMove:
    case TEvent::Kind::MouseEnterWindow:
    case TEvent::Kind::MouseLeaveWindow: HandleMouse(event); break;
    case TEvent::Kind::KeyDown:
    case TEvent::Kind::KeyUp:
    case TEvent::Kind::Char: HandleKey(form, event); break;
    case TEvent::Kind::DisplayChanged:
        Guarded(this, [] {
            if (Screen->OnDisplayChange) {
                Screen->OnDisplayChange(Screen);
            }
        });
        break;
    case TEvent::Kind::Wake: RunSyncCalls(); break;
    case TEvent::Kind::Quit:
        // With a main form, quitting is a request to close it, so the form's own closing logic
        // decides; without one the loop is ended directly.
        if (mainForm_ != nullptr) {
            mainForm_->Close();
        } else {
            Terminate();
        }
        break;
    default:
        if (form != nullptr) {
            HandleWindowEvent(form, event);
        }
        break;
    }
    UpdateCursor();
    return true;
}

void TApplication::HandleWindowEvent(TForm* form, const TEvent& event)
{
    switch (event.kind) {
    case TEvent::Kind::Expose: form->PresentAgain(); break;
    case TEvent::Kind::CloseRequest:
        if (!InputBlocked(form)) {
            form->Close();
        }
        break;
    case TEvent::Kind::FocusGained:
        // The user switched to this window; stale notices for windows we activated
        // ourselves change nothing, as that form is active already.
        if (activeForm_ == nullptr || !activeForm_->Visible()) {
            ActivateForm(form);
        }
        break;
    case TEvent::Kind::Minimized:
        // minimized_ makes OnMinimize and OnRestore fire once per change. Minimize() and Restore()
        // set the flag themselves, so the backend's notice that arrives afterwards does not call
        // the handler again.
        if (form == mainForm_ && !minimized_) {
            minimized_ = true;
            Guarded(this, [this] {
                if (OnMinimize) {
                    OnMinimize(this);
                }
            });
        }
        break;
    case TEvent::Kind::Restored:
        if (form == mainForm_ && minimized_) {
            minimized_ = false;
            Guarded(this, [this] {
                if (OnRestore) {
                    OnRestore(this);
                }
            });
        }
        break;
    case TEvent::Kind::Moved: form->WindowMoved(event.Screen); break;
    default: break;
    }
}

// ---- mouse ------------------------------------------------------------------

void TApplication::HandleMouse(const TEvent& event)
{
    TForm* form = FormOfWindow(event.Window);
    if (form != nullptr && !form->ActivatesOnShow()) {
        form = nullptr; // hint windows take no input
    }
    switch (event.kind) {
    case TEvent::Kind::MouseMove: HandleMouseMove(form, event); break;
    case TEvent::Kind::MouseDown: HandleMouseDown(form, event); break;
    case TEvent::Kind::MouseUp: HandleMouseUp(form, event); break;
    case TEvent::Kind::MouseLeaveWindow:
        // During a capture the hover state stays, since the gesture goes on outside the window.
        // The form test keeps a late notice from one window from clearing a hover that has already
        // moved to another.
        if (capture_ == nullptr && hover_ != nullptr && hover_->ParentForm() == form) {
            SetHover(nullptr);
            pointerTarget_ = nullptr;
            CancelHint();
            hintControl_ = nullptr;
        }
        break;
    default: break;
    }
}

// Works from the screen position rather than the event's window, because captured events can
// arrive while the pointer is over another form. It keeps two results: hover_ may be a disabled
// control and gets MouseEnter and MouseLeave, while pointerTarget_ passes over disabled ones and
// serves the cursor and the hint.
void TApplication::TrackPointer(TPoint screen)
{
    TForm* under = FormAtScreen(screen);
    // A form behind a modal one counts as empty space, so neither hover nor target is found there.
    if (under != nullptr && InputBlocked(under)) {
        under = nullptr;
    }
    TControl* hover = nullptr;
    TControl* target = nullptr;
    if (under != nullptr) {
        const TPoint client = under->ScreenToClient(screen);
        hover = under->ControlAtPos(client, true);
        target = EnabledWithin(hover, under) ? hover : under->ControlAtPos(client, false);
    }
    pointerTarget_ = target;
    SetHover(hover);
}

// hover_ changes before the handlers run, so code called from MouseLeave already sees the new
// control, and a nested call with that same control returns at once.
void TApplication::SetHover(TControl* control)
{
    if (control == hover_) {
        return;
    }
    TControl* old = hover_;
    hover_ = control;
    if (old != nullptr) {
        Guarded(old, [old] { old->MouseLeave(); });
    }
    // MouseLeave may have moved the hover again or destroyed control, in which case
    // ControlDestroying has cleared hover_. Only while hover_ still matches may the pointer be
    // used.
    if (control != nullptr && hover_ == control) {
        Guarded(control, [control] { control->MouseEnter(); });
    }
}

void TApplication::HandleMouseMove(TForm* form, const TEvent& event)
{
    // Done first, so that MouseLeave and MouseEnter reach their controls before the MouseMove.
    // Their handlers can also change capture_, which is therefore read afterwards.
    TrackPointer(event.Screen);
    TControl* target = capture_;
    if (target == nullptr && form != nullptr && !InputBlocked(form)) {
        target = form->ControlAtPos(event.Client, false);
    }
    if (target != nullptr) {
        const TPoint p = target->ScreenToClient(event.Screen);
        Guarded(target, [&] { target->MouseMove(event.Shift, p.X, p.Y); });
    }
    // After the move handler: it may just have set the hint the pointer rests on.
    const bool buttonHeld = (event.Shift & ssButtons) != 0;
    if (!buttonHeld && capture_ == nullptr) {
        TControl* candidate = pointerTarget_;
        std::string text;
        if (candidate != nullptr && candidate->ShowHint()) {
            text = candidate->Hint();
        }
        // Only a change of control or text restarts the pause. Small moves on the same control
        // leave a running countdown or a visible hint alone. An empty text is recorded too, so
        // coming back to the earlier control counts as a change.
        if (candidate != hintControl_ || text != hintText_) {
            CancelHint();
            hintControl_ = candidate;
            hintText_ = text;
            if (!text.empty()) {
                hintShowAt_ = backend_->Ticks() + HintPause;
            }
        }
    }
}

void TApplication::HandleMouseDown(TForm* form, const TEvent& event)
{
    CancelHint();
    if (capture_ != nullptr) {
        // A press while a button is held goes where the held one went, wherever the pointer
        // is: so does the release that follows, and the control that took the first press
        // gets the end of its gesture.
        TControl* target = capture_;
        tracked_ = target;
        const TPoint p = target->ScreenToClient(event.Screen);
        Guarded(target, [&] { target->MouseDown(event.Button, event.Shift, p.X, p.Y); });
        tracked_ = nullptr;
        return;
    }
    if (form == nullptr || InputBlocked(form)) {
        return;
    }
    // Activation runs handlers that may rearrange the form, so the target is searched for only
    // after it.
    ActivateForm(form);
    TrackPointer(event.Screen);
    TControl* target = form->ControlAtPos(event.Client, false);
    if (target == nullptr) {
        return;
    }
    const bool left = event.Button == TMouseButton::mbLeft;
    // The capture is taken before the press handlers run, so the release reaches this control even
    // if the pointer has left it by then.
    if ((target->ControlStyle & csCaptureMouse) != 0) {
        SetCaptureControl(target);
    }
    // tracked_ tells whether target still exists: ControlDestroying and UnregisterForm clear it.
    // Each later step that follows a handler tests it before touching target. A press or release
    // handled in a nested message loop also leaves it null, which ends this sequence early.
    tracked_ = target;
    if (left) {
        // Arms the click. HandleMouseUp turns it into Click() only if the left button is released
        // inside the same control.
        target->clicked_ = (target->ControlStyle & csClickEvents) != 0;
        if (auto* w = dynamic_cast<TWinControl*>(target); w != nullptr && w->FocusOnPress()) {
            w->SetFocus();
        }
    }
    // On the second press of a double click, DblClick comes before that press's MouseDown.
    if (tracked_ != nullptr && left && (event.Shift & ssDouble) != 0) {
        Guarded(target, [target] { target->DblClick(); });
    }
    if (tracked_ != nullptr) {
        const TPoint p = target->ScreenToClient(event.Screen);
        Guarded(target, [&] { target->MouseDown(event.Button, event.Shift, p.X, p.Y); });
    }
    tracked_ = nullptr;
}

void TApplication::HandleMouseUp(TForm* form, const TEvent& event)
{
    TControl* target = capture_;
    if (target == nullptr) {
        if (form == nullptr || InputBlocked(form)) {
            return;
        }
        target = form->ControlAtPos(event.Client, false);
    }
    if (target == nullptr) {
        return;
    }
    const bool left = event.Button == TMouseButton::mbLeft;
    // Read before the flag is cleared below; clearing it first makes sure one press gives at most
    // one click, even if the handlers process further events.
    const bool clicked = left && target->clicked_;
    if (left) {
        target->clicked_ = false;
    }
    tracked_ = target;
    // The capture ends before the handlers run: a click handler may wait in a message loop.
    SetCaptureControl(nullptr);
    const TPoint p = target->ScreenToClient(event.Screen);
    // Click runs before MouseUp and needs the release inside the client area. If that is 50 wide
    // from 0, a release at x = 60 gives a MouseUp with p.X = 60 but no Click.
    if (tracked_ != nullptr && clicked && target->ClientRect().Contains(p)) {
        Guarded(target, [target] { target->Click(); });
    }
    if (tracked_ != nullptr) {
        Guarded(target, [&] { target->MouseUp(event.Button, event.Shift, p.X, p.Y); });
    }
    tracked_ = nullptr;
    // Uses the present pointer position, not the event's: the handlers may have run a message loop
    // or opened and closed forms in the meantime.
    TrackPointer(backend_->CursorPos());
}

// capture_ and the backend are switched before the old control hears CaptureLost, so its handler
// sees the final state and may set a new capture itself.
void TApplication::SetCaptureControl(TControl* control)
{
    if (control == capture_) {
        return;
    }
    TControl* old = capture_;
    capture_ = control;
    backend_->CaptureMouse(control != nullptr);
    if (old != nullptr) {
        Guarded(old, [old] { old->CaptureLost(); });
    }
}

void TApplication::UpdateCursor()
{
    if (screen_ == nullptr) {
        return;
    }
    // A cursor set on the screen object overrides the controls: the walk is skipped and crDefault
    // is passed on. Otherwise the captured control, or else the pointer's target, is asked first
    // and then its parents, until one has a cursor of its own.
    TCursor cursor = crDefault;
    if (screen_->Cursor() == crDefault) {
        for (TControl* c = capture_ != nullptr ? capture_ : pointerTarget_; c != nullptr; c = c->Parent()) {
            if (c->Cursor != crDefault) {
                cursor = c->Cursor;
                break;
            }
        }
    }
    screen_->ApplyCursor(cursor);
}

// ---- keyboard ---------------------------------------------------------------

void TApplication::HandleKey(TForm* form, const TEvent& event)
{
    // The event's window is only a fallback. The visible active form takes precedence over it, and
    // a modal form over both.
    if (activeForm_ != nullptr && activeForm_->Visible()) {
        form = activeForm_;
    }
    if (TForm* modal = ModalForm()) {
        form = modal;
    }
    if (form == nullptr || !form->Visible()) {
        return;
    }
    CancelHint();
    hintDone_ = true;
    TWinControl* focused = form->ActiveControl();
    if (focused != nullptr && !focused->CanFocus()) {
        focused = nullptr;
    }
    // With key preview the form sees the key first; without a focused control it is the
    // form's own key.
    auto deliver = [&](auto&& toControl) {
        bool consumed = false;
        if (focused != nullptr && form->KeyPreview) {
            Guarded(form, [&] { consumed = toControl(static_cast<TWinControl*>(form)); });
        }
        TWinControl* receiver = focused != nullptr ? focused : form;
        // If the preview handler moved the focus, the key ends here: neither the old control nor
        // the new one gets it.
        if (!consumed && form->ActiveControl() == focused) {
            Guarded(receiver, [&] { consumed = toControl(receiver); });
        }
        return consumed;
    };
    switch (event.kind) {
    case TEvent::Kind::KeyDown: {
        // A handler of the key (a button's click) may process messages, and with them the
        // key's own character: hold that character back until the key is dealt with.
        const char32_t keyChar = CharOfKey(event.Key);
        // KeyDown can nest, when a handler runs a message loop and another key arrives. The outer
        // key's character is saved here and put back once this key is done.
        const char32_t outerKey = keyInFlight_;
        keyInFlight_ = keyChar;
        int key = event.Key;
        // A handler consumes the key by setting it to 0. The form's preview and the control share
        // the one variable, so a change made by the form is what the control sees.
        bool consumed = deliver([&](TWinControl* c) {
            c->KeyDown(key, event.Shift);
            return key == 0;
        });
        if (!consumed && key == VK_RETURN) {
            if (TButtonControl* button = form->DefaultButton()) {
                Guarded(button, [button] { button->Click(); });
                consumed = true;
            }
        }
        keyInFlight_ = outerKey;
        // A moved-from optional still counts as holding a value, hence the reset; without it the
        // next character would not be held back.
        std::optional<TEvent> held = std::move(deferredChar_);
        deferredChar_.reset();
        if (consumed) {
            // For a consumed key, a character already held is simply dropped; otherwise it is
            // still to come and must be swallowed then. Enter on a default button sets
            // suppressChar_ to 13. If the click ran a message loop that already took the 13 into
            // held, it is set to 0, so a later Enter is not lost.
            suppressChar_ = held ? 0 : static_cast<int>(keyChar);
        } else {
            suppressChar_ = 0;
            if (held) {
                // keyInFlight_ has been restored by now, so this key no longer causes the replayed
                // character to be held back.
                HandleKey(FormOfWindow(held->Window), *held);
            }
        }
        break;
    }
    case TEvent::Kind::KeyUp: {
        int key = event.Key;
        deliver([&](TWinControl* c) {
            c->KeyUp(key, event.Shift);
            return key == 0;
        });
        break;
    }
    case TEvent::Kind::Char: {
        // Only one character is held. A second one, from key repeat for instance, takes the normal
        // path below.
        if (keyInFlight_ != 0 && keyInFlight_ == event.Char && !deferredChar_) {
            deferredChar_ = event;
            break;
        }
        if (suppressChar_ != 0 && static_cast<char32_t>(suppressChar_) == event.Char) {
            suppressChar_ = 0;
            break;
        }
        // Suppression covers just the next character. A different one cancels it, so that it
        // cannot swallow unrelated typing later.
        suppressChar_ = 0;
        char32_t ch = event.Char;
        // KeyPress may set ch to 0 to consume it or replace it with another character; the
        // accelerator search below then uses the replacement.
        const bool consumed = deliver([&](TWinControl* c) {
            c->KeyPress(ch);
            return ch == 0;
        });
        // A character nobody took may be a control's accelerator ("&N" clicks on N).
        if (!consumed && ch != 0) {
            form->DispatchDialogChar(ch);
        }
        break;
    }
    default: break;
    }
}
