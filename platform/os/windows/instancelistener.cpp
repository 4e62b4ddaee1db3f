#include "platform/os/windows/systemapi.h"

#include <commctrl.h>

#include "platform/os/instance.h"
#include "platform/os/instancemessage.h"
#include "platform/os/windows/widestring.h"

namespace {

struct TWindowSearch {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<TWindowSearch*>(data);
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return TRUE;
    std::wstring text(search.caption.size() + 2, L'\0');
    int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    if (length == static_cast<int>(search.caption.size())
        && text.compare(0, search.caption.size(), search.caption) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The window this thread made with the caption gets the private message through a subclass:
// the message arrives on this thread, between its other messages, and the sender waits
// until the handler has returned.
class TInstanceListener::TChannel {
public:
    TChannel(const std::string& caption, TInstanceHandler handler) : handler_(std::move(handler))
    {
        TWindowSearch search{Utf16FromUtf8(caption)};
        if (!handler_ || search.caption.empty())
            return;
        EnumWindows(MatchOwnWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr
            && SetWindowSubclass(search.found, Receive, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
            window_ = search.found;
    }
    ~TChannel()
    {
        if (window_ != nullptr)
            RemoveWindowSubclass(window_, Receive, kSubclassId);
    }
    bool Listening() const { return window_ != nullptr; }

private:
    static constexpr UINT_PTR kSubclassId = 0x83FF;

    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        auto* channel = reinterpret_cast<TChannel*>(data);
        if (message == kInstanceMessageNumber) {
            try {
                channel->handler_(static_cast<int>(wParam), static_cast<int>(lParam));
            } catch (...) {
                // A failing handler must not unwind through the system's window procedure.
            }
            return 0;
        }
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, Receive, kSubclassId);
            channel->window_ = nullptr;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    TInstanceHandler handler_;
    HWND window_ = nullptr;
};

// The mutex's name plays no part: the caption names the window that receives.
TInstanceListener::TInstanceListener(const std::string&, TInstanceHandler handler, const std::string& caption)
    : channel_(std::make_unique<TChannel>(caption, std::move(handler)))
{
}

TInstanceListener::~TInstanceListener() = default;

bool TInstanceListener::Listening() const { return channel_->Listening(); }
