// TToolkit: what the platform's controls and forms tell the running application and ask of
// it. Only the toolkit (and tests that look inside it) include this; the game and its own
// controls see application.h alone.
#pragma once

#include "platform/controls/application.h"

class TToolkit {
public:
    static void RegisterTimer(TTimer* timer) { Application->RegisterTimer(timer); }
    static void UnregisterTimer(TTimer* timer) { Application->UnregisterTimer(timer); }
    static void RegisterForm(TForm* form) { Application->RegisterForm(form); }
    static void UnregisterForm(TForm* form) { Application->UnregisterForm(form); }
    static void ControlDestroying(TControl* control) { Application->ControlDestroying(control); }
    // A control was hidden: it can no longer hold the capture, the pointer or the hint.
    static void ControlHidden(TControl* control) { Application->ControlHidden(control); }
    static void FormShown(TForm* form) { Application->FormShown(form); }
    static void FormHidden(TForm* form) { Application->FormHidden(form); }
    static void ActivateForm(TForm* form) { Application->ActivateForm(form); }
    static TForm* ActiveForm() { return Application->ActiveForm(); }
    static TControl* CaptureControl() { return Application->CaptureControl(); }
    static void SetCaptureControl(TControl* control) { Application->SetCaptureControl(control); }
    static TControl* ControlUnderPointer() { return Application->ControlUnderPointer(); }
    static void UpdateCursor() { Application->UpdateCursor(); }
    static TForm* ModalForm() { return Application->ModalForm(); }
    static void PushModal(TForm* form) { Application->PushModal(form); }
    static void PopModal(TForm* form) { Application->PopModal(form); }
    static void MainFormClosed() { Application->MainFormClosed(); }
    // Frees the form at the next round of message processing (close action caFree).
    static void ReleaseForm(TForm* form) { Application->ReleaseForm(form); }
};
