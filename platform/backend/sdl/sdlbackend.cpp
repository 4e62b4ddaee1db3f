#include "platform/backend/sdl/sdlbackend.h"
#include "platform/backend/systembackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/backend/sdl/sdlappid.h"
#include "platform/backend/sdl/sdldensity.h"
#include "platform/backend/sdl/sdlquietstart.h"
#include "platform/backend/sdl/sdlvideosystem.h"
#include "platform/backend/sdl/sdlwaylandseat.h"

namespace {

void SetHints()
{
    // Measured: otherwise SDL backs the window surface with an OpenGL texture, which loads
    // Mesa and LLVM (about 90 MB resident) and slows every present; X11's shared-memory
    // image is the faster path for finished pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing a window is the program's decision, never SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The program catches the end signals itself: they end it without the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click on a window without focus is a click, as players expect of the table.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The windows are borderless: on Wayland SDL then needs no decoration library, whose
    // loading only complains where it finds no plugin.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}

// Without a display SDL falls back to a driver that shows nothing; a program running there
// would hold the single-instance lock invisibly. Such drivers are for tests that ask for them.
void RefuseInvisibleDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!invisible || (asked != nullptr && SDL_strcasecmp(asked, driver) == 0))
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no usable display (set DISPLAY or WAYLAND_DISPLAY)");
}

// SDL 2.26 crashes in its video start on a Wayland compositor without a seat (a headless one).
void RefuseSeatlessCompositor()
{
    if (ExpectedVideoSystem(ProcessEnvironment) == TVideoSystem::Wayland && WaylandSeat() == TWaylandSeat::Missing) {
        throw std::runtime_error("the Wayland compositor offers no seat (no pointer, no keyboard)");
    }
}

TRect FromSDL(const SDL_Rect& r) { return Bounds(r.x, r.y, r.w, r.h); }

// A drag's moves follow the fastest display's rate, wherever its window is.
int HighestRefreshRate()
{
    int highest = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0) {
            highest = std::max(highest, mode.refresh_rate);
        }
    }
    return highest;
}

} // namespace

TSDLBackend::TSDLBackend(TSize largestWindow, TSDLVersion sdlVersion)
{
    SetHints();
    RefuseSeatlessCompositor();
    bool started = false;
    {
        const TEnvScope quiet(QuietStartSettings());
        const TEnvScope named(AppIdSettings(ProcessEnvironment));
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        throw std::runtime_error(std::string("no usable display (") + SDL_GetError() + ")");
    }
    RefuseInvisibleDisplay();
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        x11Errors_ = std::make_unique<TX11Errors>(); // in place of SDL's, which ends the program
        if (WorkaroundsChecked(sdlVersion)) {
            x11_ = std::make_unique<TX11FastPath>(clock_, HighestRefreshRate());
        }
    }
    wakeEventType_ = SDL_RegisterEvents(2);
    soundFinishedEventType_ = wakeEventType_ + 1;
    sound_ = std::make_unique<TSDLSound>(soundFinishedEventType_, clock_, [this] {
        if (x11_) {
            x11_->Wake();
        }
    });
    shownCursor_ = SDL_GetDefaultCursor();
    display_.Start();
    nextDisplayCheck_ = clock_.Ticks() + 1000;
    deviceDensity_ = ScreenDensity();
    // A screen that cannot tell its density is taken as 96 dpi, whatever the override.
    constexpr int unknownDensity = 96;
    scale_.N = ChooseScale(deviceDensity_ > 0 ? deviceDensity_ : unknownDensity,
                           ScaleOverride(std::getenv("LORVANTA_SCALE")), largestWindow, DeviceWorkArea());
}

TSDLBackend::~TSDLBackend()
{
    sound_.reset();
    for (auto& [id, data] : windows_) {
        DestroyWindowData(data);
    }
    windows_.clear();
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [id, data] : cursors_) {
        DestroyCursorData(data);
    }
    cursors_.clear();
    if (x11Errors_) {
        x11Errors_->Settle();
    }
    display_.Stop();
    SDL_Quit();
}

std::uint32_t TSDLBackend::Ticks() const { return clock_.Ticks(); }

void TSDLBackend::Delay(std::uint32_t ms) { SDL_Delay(ms); }

TRect TSDLBackend::DeviceScreenRect() const
{
    // With one display the root window is the screen, and it follows a new resolution.
    const TDisplaySignature now = display_.Now();
    if (now.Displays == 1 && now.RootWidth > 0 && now.RootHeight > 0) {
        return Rect(0, 0, now.RootWidth, now.RootHeight);
    }
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0) {
        return {};
    }
    return FromSDL(r);
}

TRect TSDLBackend::DeviceWorkArea() const
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
        return DeviceScreenRect();
    }
    return FromSDL(r);
}

TRect TSDLBackend::ScreenRect() const { return scale_.InsideToGame(DeviceScreenRect()); }

TRect TSDLBackend::WorkArea() const { return scale_.InsideToGame(DeviceWorkArea()); }

int TSDLBackend::PixelsPerInch() const
{
    constexpr int fallback = 96;
    return deviceDensity_ > 0 ? scale_.GameDensity(deviceDensity_) : fallback;
}

void TSDLBackend::PlaySound(const std::string&, std::span<const std::uint8_t> wave, TSoundMode mode)
{
    sound_->Play(wave, mode);
}

void TSDLBackend::StopSound() { sound_->Stop(); }

void TSDLBackend::SetDisplayLostHook(std::function<void(const char* why)> hook)
{
    if (x11Errors_) {
        x11Errors_->SetLostHook(std::move(hook));
    }
}

std::unique_ptr<TBackend> CreateSDLBackend(TSize largestWindow) { return std::make_unique<TSDLBackend>(largestWindow); }

// The backend's own quiet start then finds the environment as it wants it and changes nothing.
struct TSystemStart::TState {
    TEnvScope Quiet{QuietStartSettings()};
};

TSystemStart::TSystemStart() : state_(std::make_unique<TState>()) {}

TSystemStart::~TSystemStart() = default;

std::unique_ptr<TBackend> CreateSystemBackend(TSize largestWindow) { return CreateSDLBackend(largestWindow); }
