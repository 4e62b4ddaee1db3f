/*
 * Runs the application: it keeps the lists of forms and timers, decides which form is active, and
 * turns the message loop. Run repeats HandleMessage until Terminate; a round takes or waits for an
 * event, passes it to HandleEvent, and ProcessMessages then drains the queue, fires timers,
 * updates the hint, frees released forms and repaints. Handlers may re-enter the loop or destroy
 * objects, so lists are copied before iteration and stored pointers are cleared on destruction.
 * Other threads come in through Synchronize, which queues a call and waits until the UI thread has
 * dealt with it.
 */
#include "platform/controls/application.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/controls/screen.h"
#include "platform/controls/timer.h"

TApplication* Application = nullptr;

// Held by shared_ptr, so a thread still leaving Synchronize keeps the mutex and the condition
// alive after the application is gone. Mutex guards the queue, Closed and the Done flags.
struct TApplication::TSyncState {
    struct Call {
        std::function<void()> Run;
        bool Done = false;
    };
    std::mutex Mutex;
    std::condition_variable DoneSignal;
    std::deque<std::shared_ptr<Call>> Calls;
    bool Closed = false;
};

namespace {

// Signed distance on the wrapping tick counter.
std::int32_t TicksUntil(std::uint32_t deadline, std::uint32_t now) { return static_cast<std::int32_t>(deadline - now); }

// Without any deadline an idle wait still wakes now and then (never a busy loop).
constexpr std::uint32_t kIdleWaitMs = 1000;

// A display frame at 60 Hz.
constexpr std::uint32_t kFrameMs = 16;

} // namespace

TApplication::TApplication(std::unique_ptr<TBackend> backend)
    : TComponent(nullptr), backend_(std::move(backend)), uiThread_(std::this_thread::get_id()),
      sync_(std::make_shared<TSyncState>())
{
    // A throw from the constructor skips this class's destructor, so the globals of the
    // application already running stay as they are.
    if (Application != nullptr) {
        throw EInvalidOperation("only one application at a time");
    }
    Application = this;
    screen_ = std::make_unique<TScreen>(*backend_);
    mouse_ = std::make_unique<TMouse>(*backend_);
    Screen = screen_.get();
    Mouse = mouse_.get();
    hintWindowClass_ = HintWindowClassOf<THintWindow>();
}

TApplication::~TApplication()
{
    // The order matters. The flag keeps ControlDestroying away from the backend, and waiting
    // threads are let go because the loop will not serve them again. Forms are freed while the
    // screen and backend still exist, and Application is cleared last, since forms and timers
    // unregister through it.
    tearingDown_ = true;
    StopSynchronize();
    hintWindow_.reset();
    DestroyComponents();
    // Forms nobody owns go too, so a test leaves nothing behind.
    while (!forms_.empty()) {
        // The loop ends only because freeing a form takes it out of forms_ through UnregisterForm.
        TComponent::Free(forms_.back());
    }
    released_.clear(); // freed with the forms above
    Screen = nullptr;
    Mouse = nullptr;
    screen_.reset();
    mouse_.reset();
    backend_.reset();
    Application = nullptr;
}

// ---- forms ----------------------------------------------------------------

void TApplication::FormCreated(TForm* form)
{
    form->created_ = true;
    Guarded(form, [form] { form->DoCreate(); });
    // A visible_ set before this point is only a wish. It is reset so that SetVisible(true) is a
    // real change from hidden, made after DoCreate has run.
    if (form->visible_) {
        form->visible_ = false;
        form->SetVisible(true);
    }
}

void TApplication::RegisterForm(TForm* form) { forms_.push_back(form); }

void TApplication::UnregisterForm(TForm* form)
{
    std::erase(forms_, form);
    std::erase(activationOrder_, form);
    std::erase(modalForms_, form);
    std::erase(released_, form);
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
    if (activeForm_ == form) {
        activeForm_ = nullptr;
    }
    // References to controls inside the form are cleared directly, not through SetHover or
    // SetCaptureControl, so no MouseLeave or CaptureLost runs while the form is being taken out.
    for (TControl** ref : {&capture_, &hover_, &pointerTarget_, &hintControl_, &tracked_}) {
        if (*ref != nullptr && *ref != form && (*ref)->ParentForm() == form) {
            *ref = nullptr;
        }
    }
}

// The form is only queued, as the caller may be one of its own handlers; ProcessMessages frees it
// later. The duplicate check matters because that loop works on a copy, where a form listed twice
// would be freed twice.
void TApplication::ReleaseForm(TForm* form)
{
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) {
        released_.push_back(form);
    }
}

void TApplication::ControlDestroying(TControl* control)
{
    for (TControl** ref : {&capture_, &hover_, &pointerTarget_, &hintControl_, &tracked_}) {
        if (*ref == control) {
            *ref = nullptr;
        }
    }
    if (capture_ == nullptr && backend_ && !tearingDown_) {
        backend_->CaptureMouse(false);
    }
    for (TForm* form : forms_) {
        if (form->activeControl_ == control) {
            form->activeControl_ = nullptr;
        }
    }
}

// Covers the hidden control and whatever lies within it. Unlike ControlDestroying it goes through
// SetCaptureControl and SetHover, because the controls still exist and should hear CaptureLost and
// MouseLeave.
void TApplication::ControlHidden(TControl* control)
{
    auto inside = [control](TControl* c) {
        for (; c != nullptr; c = c->Parent()) {
            if (c == control) {
                return true;
            }
        }
        return false;
    };
    if (inside(capture_)) {
        SetCaptureControl(nullptr);
    }
    if (inside(hover_)) {
        SetHover(nullptr);
    }
    if (inside(pointerTarget_)) {
        pointerTarget_ = nullptr;
    }
    if (inside(hintControl_)) {
        CancelHint();
        hintControl_ = nullptr;
    }
}

void TApplication::FormShown(TForm* form)
{
    if (form->ActivatesOnShow()) {
        ActivateForm(form);
    }
}

void TApplication::FormHidden(TForm* form)
{
    ControlHidden(form);
    if (activeForm_ != form) {
        return;
    }
    activeForm_ = nullptr;
    Guarded(form, [form] { form->DoDeactivate(); });
    if (form->activeControl_ != nullptr) {
        form->activeControl_->FocusChanged();
    }
    for (auto it = activationOrder_.rbegin(); it != activationOrder_.rend(); ++it) {
        if (*it != form && (*it)->Visible()) {
            ActivateForm(*it);
            // Must return at once: ActivateForm reorders activationOrder_, which invalidates the
            // iterator.
            return;
        }
    }
}

void TApplication::ActivateForm(TForm* form)
{
    if (form == activeForm_ || !form->Visible() || !form->ActivatesOnShow()) {
        return;
    }
    // activeForm_ is set before the handlers run, so a nested call for the same form returns
    // immediately.
    TForm* old = activeForm_;
    activeForm_ = form;
    // Moving the form to the back keeps the list free of duplicates and ordered from oldest to
    // latest activation; FormAtScreen and FormHidden read it from the back.
    std::erase(activationOrder_, form);
    activationOrder_.push_back(form);
    backend_->RaiseWindow(form->window_);
    if (old != nullptr) {
        Guarded(old, [old] { old->DoDeactivate(); });
        if (old->activeControl_ != nullptr) {
            old->activeControl_->FocusChanged();
        }
    }
    if (activeForm_ != form) {
        return; // the deactivation handler activated another form
    }
    form->FocusFirstControl();
    Guarded(form, [form] { form->DoActivate(); });
    // DoActivate may have activated another form or destroyed the focused control, so both are
    // tested again.
    if (activeForm_ == form && form->activeControl_ != nullptr) {
        form->activeControl_->FocusChanged();
    }
}

void TApplication::PopModal(TForm* form)
{
    auto it = std::find(modalForms_.rbegin(), modalForms_.rend(), form);
    if (it != modalForms_.rend()) {
        // Removes the innermost entry. base() of a reverse iterator points one past its element,
        // so the step with next is needed: in {A, B, A}, popping A erases index 2.
        modalForms_.erase(std::next(it).base());
    }
}

bool TApplication::InputBlocked(TForm* form) const
{
    TForm* modal = ModalForm();
    return modal != nullptr && form != modal;
}

void TApplication::MainFormClosed() { Terminate(); }

void TApplication::Run()
{
    if (mainForm_ != nullptr && !mainForm_->Visible()) {
        mainForm_->Show();
    }
    while (!terminated_) {
        HandleMessage();
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Wakes a loop blocked in WaitEvent, which would otherwise notice the flag only when its
    // timeout ends.
    backend_->PostWake();
}

void TApplication::Minimize()
{
    if (mainForm_ == nullptr) {
        return;
    }
    mainForm_->SetWindowState(TWindowState::wsMinimized);
    if (!minimized_) {
        minimized_ = true;
        Guarded(this, [this] {
            if (OnMinimize) {
                OnMinimize(this);
            }
        });
    }
}

void TApplication::Restore()
{
    if (mainForm_ == nullptr) {
        return;
    }
    mainForm_->SetWindowState(TWindowState::wsNormal);
    if (minimized_) {
        minimized_ = false;
        Guarded(this, [this] {
            if (OnRestore) {
                OnRestore(this);
            }
        });
    }
}

// ---- exceptions -------------------------------------------------------------

void TApplication::HandleException(TObject* sender, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (OnException) {
            try {
                OnException(sender, e);
            } catch (...) {
                // An error in the error handler itself has nowhere left to go.
            }
        } else {
            MessageBox(e.what());
        }
    } catch (...) {
        // The replacement derives from std::exception, so the nested call takes the first branch
        // and the recursion is one level deep.
        HandleException(sender, std::make_exception_ptr(std::runtime_error("unknown exception")));
    }
}

// ---- the loop ---------------------------------------------------------------

void TApplication::ProcessMessages()
{
    RunSyncCalls();
    TEvent event;
    // Bounded, so handlers that keep posting events cannot hold the caller forever; while
    // events keep coming, the windows are still shown at the display's pace.
    std::uint32_t shown = backend_->Ticks();
    for (int n = 0; n < 10000 && backend_->PollEvent(event); ++n) {
        HandleEvent(event);
        // Unsigned subtraction gives the right elapsed time even when the tick counter wraps.
        if (backend_->Ticks() - shown >= kFrameMs) {
            RepaintForms();
            shown = backend_->Ticks();
        }
    }
    RunTimers();
    UpdateHint();
    // Iterates over a copy, since freeing a form changes released_. Forms released while this runs
    // wait for a later round.
    for (TForm* form : std::vector<TForm*>(released_)) {
        std::erase(released_, form);
        TComponent::Free(form);
    }
    RepaintForms();
}

void TApplication::HandleMessage() { WaitForEvent(std::nullopt); }

void TApplication::HandleMessageUntil(std::uint32_t deadlineTicks) { WaitForEvent(deadlineTicks); }

void TApplication::WaitForEvent(std::optional<std::uint32_t> deadline)
{
    TEvent event;
    if (backend_->PollEvent(event)) {
        HandleEvent(event);
        ProcessMessages();
        return;
    }
    // Nothing is queued, so pending painting is done before the thread may sleep.
    RepaintForms();
    const std::uint32_t now = backend_->Ticks();
    std::optional<std::uint32_t> until = NextDeadline();
    if (deadline && (!until || TicksUntil(*deadline, now) < TicksUntil(*until, now))) {
        until = deadline;
    }
    std::uint32_t timeout = kIdleWaitMs;
    if (until) {
        // The wait lasts until the nearest deadline. With the caller's deadline 40 ms ahead and a
        // timer 25 ms ahead it is 25; a timer 5 ms overdue gives -5, raised to 0, so the wait does
        // not block.
        timeout = static_cast<std::uint32_t>(std::max<std::int32_t>(TicksUntil(*until, now), 0));
    }
    if (!terminated_ && backend_->WaitEvent(event, timeout)) {
        HandleEvent(event);
    }
    ProcessMessages();
}

std::optional<std::uint32_t> TApplication::NextDeadline() const
{
    const std::uint32_t now = backend_->Ticks();
    std::optional<std::uint32_t> next;
    auto consider = [&](std::uint32_t t) {
        // Compares distances from now, not raw tick values, so the order holds across a wrap: at
        // now = 0xFFFFFFF0 a deadline of 0x10 is 32 ms ahead. Overdue deadlines are negative and
        // sort first.
        if (!next || TicksUntil(t, now) < TicksUntil(*next, now)) {
            next = t;
        }
    };
    for (const TTimer* timer : timers_) {
        if (timer->Running()) {
            consider(timer->Deadline());
        }
    }
    if (hintShowAt_) {
        consider(*hintShowAt_);
    }
    if (hintHideAt_) {
        consider(*hintHideAt_);
    }
    return next;
}

void TApplication::RegisterTimer(TTimer* timer) { timers_.push_back(timer); }

void TApplication::UnregisterTimer(TTimer* timer) { std::erase(timers_, timer); }

bool TApplication::RunTimers()
{
    bool fired = false;
    const std::vector<TTimer*> snapshot = timers_;
    for (TTimer* timer : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) {
            continue; // freed by an earlier handler
        }
        // FireIfDue stands on the left so that || cannot skip it once an earlier timer has fired.
        // Ticks are read afresh for each timer, as a handler may take long.
        fired = timer->FireIfDue(backend_->Ticks()) || fired;
    }
    return fired;
}

void TApplication::RepaintForms()
{
    for (TForm* form : std::vector<TForm*>(forms_)) {
        // Painting may run code that frees other forms, so membership in forms_ is tested before
        // the copied pointer is used.
        if (std::find(forms_.begin(), forms_.end(), form) != forms_.end() && form->Visible() && form->NeedsCompose()) {
            form->PaintNow();
        }
    }
}

// ---- threads ----------------------------------------------------------------

void TApplication::Synchronize(const std::function<void()>& f)
{
    // On the UI thread the function runs directly; queueing it would make the thread wait for
    // itself.
    if (std::this_thread::get_id() == uiThread_) {
        Guarded(this, f);
        return;
    }
    std::shared_ptr<TSyncState> state = sync_;
    auto call = std::make_shared<TSyncState::Call>();
    call->Run = f;
    {
        std::lock_guard lock(state->Mutex);
        // After StopSynchronize the function returns without running f, since no loop would ever
        // serve the call.
        if (state->Closed) {
            return;
        }
        state->Calls.push_back(call);
    }
    backend_->PostWake();
    std::unique_lock lock(state->Mutex);
    // The condition also covers a call that finished before the wait began, in which case the
    // thread does not sleep.
    state->DoneSignal.wait(lock, [&] { return call->Done; });
}

void TApplication::StopSynchronize()
{
    {
        std::lock_guard lock(sync_->Mutex);
        sync_->Closed = true;
        // Pending calls are marked done without being run, only to let their waiting threads
        // return.
        for (auto& call : sync_->Calls) {
            call->Done = true;
        }
        sync_->Calls.clear();
    }
    sync_->DoneSignal.notify_all();
}

void TApplication::RunSyncCalls()
{
    for (;;) {
        std::shared_ptr<TSyncState::Call> call;
        {
            std::lock_guard lock(sync_->Mutex);
            if (sync_->Calls.empty()) {
                return;
            }
            call = sync_->Calls.front();
            sync_->Calls.pop_front();
        }
        // Runs without the lock, so other threads can queue calls meanwhile. The call is already
        // off the queue, so a nested message loop goes on with the next one instead of repeating
        // it.
        Guarded(this, call->Run);
        {
            std::lock_guard lock(sync_->Mutex);
            call->Done = true;
        }
        // The waiting threads share one condition, so they are all woken and each checks its own
        // Done.
        sync_->DoneSignal.notify_all();
    }
}

void ShowMessage(const std::string& text)
{
    // Without an application the text is dropped silently.
    if (Application != nullptr) {
        Application->MessageBox(text);
    }
}
