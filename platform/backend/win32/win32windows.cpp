// Windows of TWin32Backend.
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"

#include <algorithm>

#include "platform/backend/win32/win32util.h"

namespace {

constexpr int smallIconSize = 16;

DWORD Style()
{
    // A minimise box lets the task bar button minimise the window too; without a caption it
    // draws nothing.
    return WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU;
}

DWORD ExtendedStyle(const TWindowSpec& spec)
{
    // Off the task bar are the platform's passing windows (hints): they never take the
    // activation, nor the keyboard, from the window the player works in.
    DWORD style = spec.OnTaskBar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    if (spec.Topmost) {
        style |= WS_EX_TOPMOST;
    }
    return style;
}

// Nearest-neighbour copy for the task bar's small icon, so the system need not guess.
TCursorImage Shrunk(const TCursorImage& image, int size)
{
    TCursorImage small;
    if (image.Width <= 0 || image.Height <= 0) {
        return small;
    }
    small.Width = size;
    small.Height = size;
    small.Argb.resize(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x * image.Width / size;
            const int sy = y * image.Height / size;
            small.Argb[static_cast<std::size_t>(y) * size + x] =
                image.Argb[static_cast<std::size_t>(sy) * image.Width + sx];
        }
    }
    return small;
}

} // namespace

TWin32Backend::TWindowData* TWin32Backend::Find(TWindowId window)
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const TWin32Backend::TWindowData* TWin32Backend::Find(TWindowId window) const
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

TWindowId TWin32Backend::IdOf(THandle hwnd) const
{
    for (const auto& [id, data] : windows_) {
        if (data.Hwnd == hwnd && hwnd != nullptr) {
            return id;
        }
    }
    return 0;
}

TWindowId TWin32Backend::CreateWindow(const TWindowSpec& spec)
{
    const TWindowId id = nextWindow_++;
    // Registered before the window exists: creation already sends messages for it.
    TWindowData& data = windows_[id];
    const std::wstring title = Widen(spec.Title);
    // A pop-up's parent is its owner: the system keeps it above the owner's window.
    const TWindowData* owner = Find(spec.Owner);
    HWND ownerHwnd = owner != nullptr ? static_cast<HWND>(owner->Hwnd) : nullptr;
    const TRect bounds = scale_.ToDevice(spec.Bounds);
    HWND hwnd = CreateWindowExW(ExtendedStyle(spec), Win32WindowClass(), title.c_str(), Style(), bounds.Left,
                                bounds.Top, std::max(bounds.Width(), 0), std::max(bounds.Height(), 0), ownerHwnd,
                                nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd == nullptr) {
        windows_.erase(id);
        return 0;
    }
    data.Hwnd = hwnd;
    if (spec.Icon) {
        data.BigIcon = CreateIconFromImage(*spec.Icon, true);
        data.SmallIcon = CreateIconFromImage(Shrunk(*spec.Icon, smallIconSize), true);
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(data.BigIcon));
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(data.SmallIcon));
    }
    if (spec.Visible) {
        SetWindowVisible(id, true);
    }
    return id;
}

void TWin32Backend::DestroyWindowData(TWindowData& data)
{
    if (data.Hwnd != nullptr) {
        ::DestroyWindow(As<HWND>(data.Hwnd));
    }
    FreeFrameBuffer(data.Frame);
    for (void* icon : {data.BigIcon, data.SmallIcon}) {
        if (icon != nullptr) {
            DestroyIcon(As<HICON>(icon));
        }
    }
    data = {};
}

void TWin32Backend::DestroyWindow(TWindowId window)
{
    TWindowData* data = Find(window);
    if (data == nullptr) {
        return;
    }
    DestroyWindowData(*data);
    windows_.erase(window);
    // Events already queued for the window would name an id that no longer exists.
    std::erase_if(pending_, [window](const TEvent& e) { return e.Window == window; });
}

void TWin32Backend::SetWindowBounds(TWindowId window, const TRect& bounds)
{
    if (TWindowData* data = Find(window)) {
        const TRect device = scale_.ToDevice(bounds);
        SetWindowPos(As<HWND>(data->Hwnd), nullptr, device.Left, device.Top, std::max(device.Width(), 0),
                     std::max(device.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TRect TWin32Backend::WindowBounds(TWindowId window) const
{
    const TWindowData* data = Find(window);
    RECT r{};
    if (data == nullptr || !GetWindowRect(As<HWND>(data->Hwnd), &r)) {
        return {};
    }
    return scale_.WindowToGame(Rect(r.left, r.top, r.right, r.bottom));
}

void TWin32Backend::SetWindowVisible(TWindowId window, bool visible)
{
    if (TWindowData* data = Find(window)) {
        HWND hwnd = As<HWND>(data->Hwnd);
        const bool activates = (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0;
        ShowWindow(hwnd, !visible ? SW_HIDE : activates ? SW_SHOW : SW_SHOWNA);
    }
}

void TWin32Backend::SetWindowTitle(TWindowId window, const std::string& title)
{
    if (TWindowData* data = Find(window)) {
        SetWindowTextW(As<HWND>(data->Hwnd), Widen(title).c_str());
    }
}

void TWin32Backend::SetWindowTopmost(TWindowId window, bool topmost)
{
    if (TWindowData* data = Find(window)) {
        SetWindowPos(As<HWND>(data->Hwnd), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWin32Backend::RaiseWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        HWND hwnd = As<HWND>(data->Hwnd);
        BringWindowToTop(hwnd);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
    }
}

void TWin32Backend::MinimizeWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        ShowWindow(As<HWND>(data->Hwnd), SW_MINIMIZE);
    }
}

void TWin32Backend::RestoreWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        ShowWindow(As<HWND>(data->Hwnd), SW_RESTORE);
    }
}

bool TWin32Backend::IsWindowMinimized(TWindowId window) const
{
    const TWindowData* data = Find(window);
    return data != nullptr && IsIconic(As<HWND>(data->Hwnd)) != FALSE;
}

void TWin32Backend::BeginWindowDrag(TWindowId window)
{
    const TWindowData* data = Find(window);
    // A release that came before the call leaves nothing to drag.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    if (data == nullptr || (GetAsyncKeyState(button) & 0x8000) == 0) {
        return;
    }
    // The system's own move loop, as for a press on a caption; it returns at the release,
    // which it keeps to itself.
    explicitCapture_ = false;
    ReleaseCapture();
    POINT p{};
    GetCursorPos(&p);
    SendMessageW(As<HWND>(data->Hwnd), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
}
