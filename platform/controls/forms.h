// TForm: a borderless top-level window, double-buffered.
//
// Left/Top are screen pixels; the client area is the whole window. The form composes its
// client area (its colour, the graphic controls in z-order, the windowed controls with their
// children) into one back buffer and presents it to the backend in one copy, and only when
// something in it was invalidated.
//
// Life cycle: the constructor builds the controls; TApplication::CreateForm then raises
// OnCreate. Show raises OnShow, shows the window and activates it (OnActivate). Close runs
// OnCloseQuery(Sender, CanClose), then OnClose(Sender, Action), then hides (closing the main
// form terminates the application). TComponent::Free (and the application's teardown) raise
// OnDestroy before the destructors run.
#pragma once

#include <cstdint>

#include "platform/controls/control.h"

class TButtonControl;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized };
enum class TPosition { poDesigned, poScreenCenter };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Modal results.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TWindowId WindowId() const { return window_; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool value) override;
    void SetParent(TWinControl* parent) override; // forms stay top-level: refused
    bool CanFocus() const override;
    // Activates the form (brings it to the front with the keyboard focus).
    void SetFocus() override;
    bool Active() const;

    // The caption is the window title (what the window system shows and finds it by).
    void TextChanged() override;

    // Where the form goes when it is first shown.
    TPosition Position = TPosition::poDesigned;
    // The form this one is a dialog of: its window stays above that form's window, whichever
    // of them is clicked. Read when the window is made, at the first showing.
    TForm* PopupParent = nullptr;

    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);

    // Key events of every control reach the form's handlers first.
    bool KeyPreview = false;

    // The control with the keyboard focus while the form is active.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);

    void Close();
    // Shows the form and processes messages until ModalResult is set or the form is hidden;
    // other forms get no input meanwhile.
    int ShowModal();
    int ModalResult = mrNone;

    // While suspended (counted), the form composes and presents nothing; resuming presents
    // whatever changed in one frame.
    void SuspendRepaint();
    void ResumeRepaint();
    bool RepaintSuspended() const { return suspendCount_ > 0; }

    // Composes if needed and presents to the backend.
    void PaintNow();
    // Presents the last composed frame again (window exposed).
    void PresentAgain();
    const TBitmap& BackBuffer() { return Surface(); }

    // Brings the window to the front without activating it.
    void BringWindowToFront();
    // Hands the window to the window system's move-by-dragging until the left button is up.
    void BeginWindowDrag();

    // Where a press moves the window, for window systems that do that only themselves
    // (client pixels); read when the window is made. Elsewhere the form's own press
    // handler calls BeginWindowDrag.
    std::function<bool(TPoint)> WindowDragArea;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoActivate();
    virtual void DoDeactivate();
    virtual bool CloseQuery();
    void BeforeDestruction() override;

    // Whether showing the form activates it (hint windows do not).
    virtual bool ActivatesOnShow() const { return true; }
    void GroupDropped() override;
    // For the application: the window system moved the window.
    void WindowMoved(TPoint topLeft);

private:
    friend class TApplication;
    friend class TControl;
    void CreateWindowIfNeeded();
    // Composes and presents the whole first frame.
    void PresentFirst();
    // What the last compose changed but for the block's new place and the parts from the
    // display's kept copy.
    std::vector<TRect> ChangedBesides(const TBlockMove& move, std::span<const TRect> fromKept) const;
    void FocusFirstControl();
    void ActiveControlVanishing(TControl* control);

public:
    // For the platform: keeps the buttons' default state in step with the focus.
    void UpdateDefaultButtons();
    // The button Enter clicks now: the focused button, else the Default one (or nullptr).
    TButtonControl* DefaultButton();

private:
    TWindowId window_ = 0;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TWinControl* activeControl_ = nullptr;
    int suspendCount_ = 0;
    bool shownOnce_ = false;
    bool created_ = false;    // OnCreate has run (set by the application)
    bool presented_ = false;  // a frame has gone to the backend
    bool keepsShown_ = false; // the backend keeps a copy of the window for the lifted group
    bool destroyed_ = false;
};
