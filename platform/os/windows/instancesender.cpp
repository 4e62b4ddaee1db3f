#include "platform/os/windows/systemapi.h"

#include "platform/os/instance.h"
#include "platform/os/instancemessage.h"
#include "platform/os/windows/widestring.h"

// The lock's name plays no part: the running window is found by its exact caption.
bool SendInstanceMessage(const std::string&, int wParam, int lParam, int timeoutMs, const std::string& caption)
{
    const std::wstring title = Utf16FromUtf8(caption);
    if (title.empty())
        return false;
    HWND window = FindWindowW(nullptr, title.c_str());
    if (window == nullptr)
        return false;
    // This start is the foreground process; the running one may take the foreground only with
    // its leave, which the system otherwise refuses it (its button just flashes).
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    AllowSetForegroundWindow(owner);
    // Bounded: a hung first instance cannot hang this start.
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, kInstanceMessageNumber, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam),
                               SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<UINT>(timeoutMs > 0 ? timeoutMs : 0), &answer)
           != 0;
}
