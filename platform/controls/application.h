// TApplication: the message loop, the forms, timers, hints and the exception hook.
//
// One application exists at a time; the global pointer Application (and Screen, Mouse) point
// to it while it lives. It owns its backend, every form created through CreateForm (or with
// it as owner), and tears them all down in its destructor, so a test can build a fresh
// program, run it and drop it.
//
// Waiting never spins: HandleMessage waits on the backend no longer than the next timer or
// hint deadline (or a deadline of the caller).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/controls/forms.h"
#include "platform/controls/hintwindow.h"

class TTimer;
class TScreen;
class TMouse;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TMessageEvent = std::function<void(const TEvent& Msg, bool& Handled)>;

class TApplication : public TComponent {
public:
    explicit TApplication(std::unique_ptr<TBackend> backend);
    ~TApplication() override;

    TBackend& Backend() { return *backend_; }
    const TBackend& Backend() const { return *backend_; }

    // The caption of message boxes.
    std::string Title;
    // The picture every window created from now on shows in task bars and switchers.
    std::optional<TCursorImage> Icon;

    // Creates a form owned by the application; the reference is set before OnCreate runs.
    // The first form created this way becomes MainForm.
    template <class T> void CreateForm(T*& reference)
    {
        T* form = new T(this);
        reference = form;
        if (mainForm_ == nullptr) {
            mainForm_ = form;
        }
        FormCreated(form);
    }
    // For forms constructed directly (raises OnCreate; shows the form if Visible).
    void FormCreated(TForm* form);
    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and processes messages until terminated.
    void Run();

    // Handles every pending event, due timer, hint and repaint once, and returns.
    void ProcessMessages();
    // Processes what is pending; when there was nothing, waits for input first, no longer
    // than the next timer or hint deadline or the given tick count.
    void HandleMessage();
    void HandleMessageUntil(std::uint32_t deadlineTicks);
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The backend's millisecond counter.
    std::uint32_t GetTickCount() const { return backend_->Ticks(); }

    // Sees every event taken from the backend before it is dispatched; Handled := true
    // drops it.
    TMessageEvent OnMessage;

    void Minimize();
    void Restore();
    TNotifyEvent OnRestore;
    TNotifyEvent OnMinimize;

    // Every exception escaping an event handler, timer or paint reaches OnException; without
    // a handler it is shown in a message box and otherwise swallowed.
    TExceptionEvent OnException;
    void HandleException(TObject* sender, std::exception_ptr error);
    // Runs f, handing whatever it throws to HandleException. A template: handlers run on
    // every pointer move, and a std::function of their captures would allocate each time.
    template <class F> void Guarded(TObject* sender, F&& f)
    {
        try {
            f();
        } catch (...) {
            HandleException(sender, std::current_exception());
        }
    }

    // Hints.
    unsigned HintPause = 500;
    unsigned HintHidePause = 2500;
    TColor HintColor = clInfoBk;
    TFont HintFont;
    void SetHintWindowClass(THintWindowClass factory);
    TShowHintEvent OnShowHint;
    THintWindow* HintWindow() const { return hintWindow_.get(); }
    void CancelHint();

    // Thread-safe: runs f on the UI thread and returns when it ran (at once on the UI thread).
    void Synchronize(const std::function<void()>& f);
    // From now on Synchronize runs nothing and returns at once, also for callers waiting now
    // (so a thread that waits for the UI thread can be joined while the program ends).
    void StopSynchronize();

    // A modal message box drawn by us: centred on the screen, Title as its caption, the text
    // with its line breaks and one "OK" button (Enter, Escape or a click close it).
    int MessageBox(const std::string& text);

private:
    // The platform's controls and forms reach these through TToolkit (appinternal.h).
    friend class TToolkit;
    void RegisterTimer(TTimer* timer);
    void UnregisterTimer(TTimer* timer);
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    void ControlDestroying(TControl* control);
    // A control was hidden: it can no longer hold the capture, the pointer or the hint.
    void ControlHidden(TControl* control);
    void FormShown(TForm* form);
    void FormHidden(TForm* form);
    void ActivateForm(TForm* form);
    TForm* ActiveForm() const { return activeForm_; }
    TControl* CaptureControl() const { return capture_; }
    void SetCaptureControl(TControl* control);
    TControl* ControlUnderPointer() const { return hover_; }
    void UpdateCursor();
    TForm* ModalForm() const { return modalForms_.empty() ? nullptr : modalForms_.back(); }
    void PushModal(TForm* form) { modalForms_.push_back(form); }
    void PopModal(TForm* form);
    void MainFormClosed();
    // Frees the form at the next round of message processing (close action caFree).
    void ReleaseForm(TForm* form);

    struct TSyncState;

    bool HandleEvent(const TEvent& event);
    void HandleMouse(const TEvent& event);
    void HandleMouseDown(TForm* form, const TEvent& event);
    void HandleMouseUp(TForm* form, const TEvent& event);
    void HandleMouseMove(TForm* form, const TEvent& event);
    void HandleKey(TForm* form, const TEvent& event);
    void HandleWindowEvent(TForm* form, const TEvent& event);
    void TrackPointer(TPoint screen);
    void SetHover(TControl* control);
    TForm* FormOfWindow(TWindowId window) const;
    TForm* FormAtScreen(TPoint screen) const;
    bool InputBlocked(TForm* form) const;
    bool RunTimers();
    void RunSyncCalls();
    void UpdateHint();
    void ShowHintNow();
    void RepaintForms();
    std::optional<std::uint32_t> NextDeadline() const;
    void WaitForEvent(std::optional<std::uint32_t> deadline);

    std::unique_ptr<TBackend> backend_;
    std::unique_ptr<TScreen> screen_;
    std::unique_ptr<TMouse> mouse_;
    std::vector<TForm*> forms_;
    std::vector<TForm*> activationOrder_; // most recently active last
    std::vector<TTimer*> timers_;
    std::vector<TForm*> modalForms_;
    std::vector<TForm*> released_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    TControl* capture_ = nullptr;
    TControl* hover_ = nullptr;
    bool terminated_ = false;
    bool minimized_ = false;
    bool tearingDown_ = false;
    int suppressChar_ = 0;               // the character whose key press was consumed as a key down
    char32_t keyInFlight_ = 0;           // the character of the key whose key down is being handled
    std::optional<TEvent> deferredChar_; // that character, arrived meanwhile

    THintWindowClass hintWindowClass_;
    std::unique_ptr<THintWindow> hintWindow_;
    TControl* hintControl_ = nullptr;
    std::string hintText_;
    std::optional<std::uint32_t> hintShowAt_;
    std::optional<std::uint32_t> hintHideAt_;
    bool hintDone_ = false;

    TControl* pointerTarget_ = nullptr; // the enabled control under the pointer
    TControl* tracked_ = nullptr;       // cleared when it is destroyed mid-dispatch

    std::thread::id uiThread_;
    // Shared with threads blocked in Synchronize, so they can outlive the application.
    std::shared_ptr<TSyncState> sync_;
};

extern TApplication* Application;

// The message box of the running application.
void ShowMessage(const std::string& text);
