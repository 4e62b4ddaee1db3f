// The running instance's side of the single-instance hand-shake.
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "shell/lorvanta.h"

void TForm1::Empfang(int wParam, int lParam)
{
    // Only the two slots exist; any other wParam is no message of ours.
    if (wParam != 0 && wParam != 1)
        return;
    zahl[static_cast<std::size_t>(wParam)] = lParam;
    if (zahl[0] != gsd)
        return;
    if (WindowState() == TWindowState::wsMinimized)
        Application->Restore();
    SetFormStyle(TFormStyle::fsStayOnTop);
    BringWindowToFront();
    Application->ProcessMessages();
    SetFormStyle(TFormStyle::fsNormal);
}
