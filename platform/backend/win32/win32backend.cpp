/*
 * Sets up and takes down the Windows backend, and gives it its clock, its screen measures and its
 * way in for window messages. The constructor registers the window class, makes the wake event,
 * starts the clock and then picks the scale from the monitor's density and work area. WindowProc
 * keeps the backend's pointer in each window and passes messages on to HandleMessage. Screen sizes
 * are read in device pixels and go out to the game through scale_. The system's entry point at the
 * end simply creates this backend.
 */
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"
#include "platform/backend/systembackend.h"
#include "platform/backend/win32/win32util.h"

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr wchar_t windowClass[] = L"LorvantaWindow";

// The backend's pointer travels as the creation parameter and is stored at WM_NCCREATE. Windows
// sends some messages, such as WM_GETMINMAXINFO, before that one; the pointer is still null then
// and they get the default handling, as does whatever HandleMessage declines.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* backend = reinterpret_cast<TWin32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (backend != nullptr && backend->HandleMessage(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A class that already exists is accepted: the destructor does not unregister it, so a second
// backend in the same process finds it there.
void RegisterWindowClass()
{
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    // Double clicks come from the system, with its own time and distance.
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = windowClass;
    // No class cursor: WM_SETCURSOR sets the program's.
    if (RegisterClassExW(&cls) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("Win32: the window class cannot be registered");
    }
}

MONITORINFO PrimaryMonitor()
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The point (0, 0) always lies on the primary monitor. If the call fails, the zeroed structure
    // gives empty rectangles.
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
}

TRect FromRECT(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

} // namespace

const wchar_t* Win32WindowClass() { return windowClass; }

TWin32Backend::TWin32Backend(TSize largestWindow)
{
    RegisterWindowClass();
    // An auto-reset event, not signalled at first: one wait that it ends also resets it.
    wakeEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wakeEvent_ == nullptr) {
        throw std::runtime_error("Win32: the wake event cannot be created");
    }
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // Ticks divides by the frequency, so it must never be 0.
    counterFrequency_ = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
    counterStart_ = now.QuadPart;
    // The density has to be known before the scale is chosen from it below.
    deviceDensity_ = DevicePixelsPerInch();
    leaveAtWakes_ = RunsUnderWine();
    scale_.N =
        ChooseScale(deviceDensity_, ScaleOverride(std::getenv("LORVANTA_SCALE")), largestWindow, DeviceWorkArea());
}

TWin32Backend::~TWin32Backend()
{
    StopPlaying();
    for (auto& [id, data] : windows_) {
        DestroyWindowData(data);
    }
    windows_.clear();
    ::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    // The system cursor was set just before because DestroyIcon must not be given a cursor still
    // in use. A frame can be null and is then skipped.
    for (auto& [id, data] : cursors_) {
        for (void* frame : data.Frames) {
            if (frame != nullptr) {
                DestroyIcon(As<HICON>(frame));
            }
        }
    }
    cursors_.clear();
    CloseHandle(wakeEvent_);
}

std::uint32_t TWin32Backend::Ticks() const
{
    // The performance counter, not GetTickCount: the game's pacing steps are a few
    // milliseconds, finer than the system tick.
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const auto elapsed = static_cast<std::uint64_t>(now.QuadPart - counterStart_);
    const auto frequency = static_cast<std::uint64_t>(counterFrequency_);
    // Whole seconds and the remainder are converted apart, so that elapsed * 1000 cannot overflow.
    // At 10000000 counts a second, 25005000 counts give 2000 + 500 = 2500 ms. The result wraps
    // after about 49.7 days; unsigned differences stay right across the wrap.
    return static_cast<std::uint32_t>(elapsed / frequency * 1000 + elapsed % frequency * 1000 / frequency);
}

void TWin32Backend::Delay(std::uint32_t ms) { Sleep(ms); }

TRect TWin32Backend::DeviceScreenRect() const { return FromRECT(PrimaryMonitor().rcMonitor); }

// In device pixels and independent of scale_, since the constructor needs it to choose the scale
// in the first place.
TRect TWin32Backend::DeviceWorkArea() const { return FromRECT(PrimaryMonitor().rcWork); }

TRect TWin32Backend::ScreenRect() const { return scale_.InsideToGame(DeviceScreenRect()); }

TRect TWin32Backend::WorkArea() const { return scale_.InsideToGame(DeviceWorkArea()); }

namespace {

// The primary monitor's own density, which a per-monitor aware program is given (Windows 8.1
// and later; Wine has it too); the system's otherwise.
int MonitorDensity()
{
    using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int effectiveDpi = 0;
    // Loaded at run time so that the program still starts on a Windows without this library or
    // function; 0 then tells the caller to ask elsewhere.
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    if (shcore == nullptr) {
        return 0;
    }
    UINT x = 0;
    UINT y = 0;
    auto get = reinterpret_cast<TGetDpiForMonitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    const bool ok =
        get != nullptr && SUCCEEDED(get(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), effectiveDpi, &x, &y));
    // Released only after the call, since the function pointer is no longer valid once the library
    // may be unloaded.
    FreeLibrary(shcore);
    return ok ? static_cast<int>(y) : 0;
}

int SystemDensity()
{
    HDC screen = GetDC(nullptr);
    const int ppi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return ppi;
}

} // namespace

// Tries the monitor, then the system, then settles for 96, so the result is always positive and
// can be used for scaling.
int TWin32Backend::DevicePixelsPerInch()
{
    constexpr int fallback = 96;
    int ppi = MonitorDensity();
    if (ppi <= 0) {
        ppi = SystemDensity();
    }
    return ppi > 0 ? ppi : fallback;
}

int TWin32Backend::PixelsPerInch() const { return scale_.GameDensity(deviceDensity_); }

std::unique_ptr<TBackend> CreateWin32Backend(TSize largestWindow)
{
    return std::make_unique<TWin32Backend>(largestWindow);
}

// Nothing is kept for the process here, and state_ stays null. The type must still be complete
// before the destructor below, because unique_ptr needs that to delete it.
struct TSystemStart::TState {};

TSystemStart::TSystemStart() = default;

TSystemStart::~TSystemStart() = default;

std::unique_ptr<TBackend> CreateSystemBackend(TSize largestWindow) { return CreateWin32Backend(largestWindow); }
