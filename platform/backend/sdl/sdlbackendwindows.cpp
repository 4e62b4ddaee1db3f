// Windows and presenting of TSDLBackend.
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdlsurfacepresent.h"
#include "platform/backend/sdl/sdltexturepresent.h"
#include "platform/backend/sdl/x11/x11map.h"
#include "platform/backend/sdl/x11/x11raise.h"
#include "platform/backend/sdl/x11/x11title.h"
#include "platform/graphics/bitmap.h"

namespace {

// How long a show waits for the window manager to map the window: a healthy one takes some
// milliseconds; one that dropped the request would hold the program, signals and all.
constexpr std::uint32_t kMapWaitMs = 2000;

Uint32 CreationFlags(const TWindowSpec& spec)
{
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (spec.Topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (!spec.OnTaskBar) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    return flags;
}

// SDL refuses empty windows; a zero-sized form still needs a window to exist.
int AtLeastOne(int extent) { return std::max(extent, 1); }

} // namespace

TSDLBackend::TWindowData* TSDLBackend::Find(TWindowId window)
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const TSDLBackend::TWindowData* TSDLBackend::Find(TWindowId window) const
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

TWindowId TSDLBackend::IdOf(std::uint32_t sdlWindowId) const
{
    SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
    for (const auto& [id, data] : windows_) {
        if (data.Window == sdl && sdl != nullptr) {
            return id;
        }
    }
    return 0;
}

namespace {

void SetIcon(SDL_Window* window, const TCursorImage& icon)
{
    if (icon.Width <= 0 || icon.Height <= 0 || icon.Argb.size() != static_cast<std::size_t>(icon.Width) * icon.Height) {
        return;
    }
    // The pixels are 0xAARRGGBB words, which is SDL's ARGB8888.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Argb.data()), icon.Width, icon.Height, 32,
                                           icon.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// Where none of SDL's ways shows a window, the program could only run unseen, holding the
// single-instance lock: it ends at once, with the reason.
[[noreturn]] void EndUnseen(const std::string& reason)
{
    std::fprintf(stderr, "%s: cannot show a window: %s\n", program_invocation_short_name, reason.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

TWindowId TSDLBackend::CreateWindow(const TWindowSpec& spec)
{
    TWindowData data;
    data.Activates = spec.OnTaskBar;
    const TRect bounds = scale_.ToDevice(spec.Bounds);
    data.Window = SDL_CreateWindow(spec.Title.c_str(), bounds.Left, bounds.Top, AtLeastOne(bounds.Width()),
                                   AtLeastOne(bounds.Height()), CreationFlags(spec));
    if (data.Window == nullptr) {
        EndUnseen(std::string("SDL made no window (") + SDL_GetError() + ")");
    }
    if (const std::optional<TX11Window> x11 = X11WindowOf(data.Window)) {
        SetX11LegacyTitle(*x11, spec.Title);
        data.XWindow = x11->Window;
        if (x11Errors_) {
            x11Errors_->Hold(*x11);
        }
    }
    AttachPresenter(data);
    AttachDragArea(data, spec);
    if (spec.Icon) {
        SetIcon(data.Window, *spec.Icon);
    }
    // On X11 this is the transient-for hint, which keeps a dialog above its owner; the
    // dialog stays free to take input, since SDL asks nothing modal of the window manager.
    if (const TWindowData* owner = Find(spec.Owner)) {
        SDL_SetWindowModalFor(data.Window, owner->Window);
    }
    const TWindowId id = nextWindow_++;
    windows_.emplace(id, std::move(data));
    if (spec.Visible) {
        SetWindowVisible(id, true);
    }
    return id;
}

void TSDLBackend::AttachPresenter(TWindowData& data)
{
    std::string refusal;
    const std::optional<TX11Window> x11 = X11WindowOf(data.Window);
    if (x11 && x11_) {
        display_.Attach(*x11);
        data.Presenter = x11_->MakePresenter(data.Window, *x11, scale_.N, display_, refusal);
        if (data.Presenter == nullptr) {
            EndUnseen(refusal); // SDL's own ways know no more visuals than the fast path
        }
        return;
    }
    if (SDL_GetWindowSurface(data.Window) != nullptr) {
        data.Presenter = std::make_unique<TSurfacePresenter>(data.Window, scale_.N);
        return;
    }
    refusal = SDL_GetError();
    auto texture = std::make_unique<TTexturePresenter>();
    if (!texture->Attach(data.Window, scale_.N)) {
        EndUnseen(std::string(SDL_GetCurrentVideoDriver()) + ": no window surface (" + refusal + ") and no renderer (" +
                  SDL_GetError() + ")");
    }
    data.Presenter = std::move(texture);
}

void TSDLBackend::AttachDragArea(TWindowData& data, const TWindowSpec& spec)
{
    // There the compositor moves windows, on a press SDL hands it (on XWayland through the
    // window manager's move request). Elsewhere the program moves its windows itself
    // (BeginWindowDrag), which needs no window manager.
    if (!spec.DragArea) {
        return;
    }
    const std::optional<TX11Window> x11 = X11WindowOf(data.Window);
    if (x11 ? !IsXWayland(x11->Display) : SDL_strcmp(SDL_GetCurrentVideoDriver(), "wayland") != 0) {
        return;
    }
    data.HitTest = std::make_unique<TDragHitTest>(TDragHitTest{spec.DragArea, scale_.N});
    if (!data.HitTest->Install(data.Window)) {
        data.HitTest.reset();
    }
}

void TSDLBackend::DestroyWindowData(TWindowData& data)
{
    data.Presenter.reset(); // its graphics context goes before the window
    if (x11Errors_) {
        x11Errors_->Release(data.XWindow); // what the server says of it from now on is a race
    }
    if (data.Window != nullptr) {
        SDL_DestroyWindow(data.Window);
    }
    data = {};
}

void TSDLBackend::DestroyWindow(TWindowId window)
{
    TWindowData* data = Find(window);
    if (data == nullptr) {
        return;
    }
    if (drag_.Window == window) {
        drag_ = {};
    }
    DestroyWindowData(*data);
    windows_.erase(window);
    // Events already queued for the window would name an id that no longer exists.
    std::erase_if(pending_, [window](const TEvent& e) { return e.Window == window; });
}

void TSDLBackend::SetWindowBounds(TWindowId window, const TRect& bounds)
{
    if (TWindowData* data = Find(window)) {
        // On X11 each change waits on the server several times over; a form sets its bounds
        // again as it is first shown, mostly to the same place.
        const TRect device = scale_.ToDevice(bounds);
        const TRect now = DeviceBounds(*data);
        const int width = AtLeastOne(device.Width());
        const int height = AtLeastOne(device.Height());
        if (width != now.Width() || height != now.Height()) {
            SDL_SetWindowSize(data->Window, width, height);
        }
        if (device.Left != now.Left || device.Top != now.Top) {
            SDL_SetWindowPosition(data->Window, device.Left, device.Top);
        }
    }
}

TRect TSDLBackend::DeviceBounds(const TWindowData& data) const
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(data.Window, &x, &y);
    SDL_GetWindowSize(data.Window, &w, &h);
    return Bounds(x, y, w, h);
}

TRect TSDLBackend::WindowBounds(TWindowId window) const
{
    const TWindowData* data = Find(window);
    return data != nullptr ? scale_.WindowToGame(DeviceBounds(*data)) : TRect{};
}

void TSDLBackend::SetWindowVisible(TWindowId window, bool visible)
{
    TWindowData* data = Find(window);
    if (data == nullptr) {
        return;
    }
    const std::optional<TX11Window> x11 = X11WindowOf(data->Window);
    const bool shown = (SDL_GetWindowFlags(data->Window) & SDL_WINDOW_SHOWN) != 0;
    if (visible && x11 && !shown) {
        // SDL learns of a map granted late from its notice, as of any map.
        data->MapPending = !MapX11WindowWithin(*x11, kMapWaitMs);
        if (!data->MapPending) {
            SDL_ShowWindow(data->Window); // mapped already: SDL has nothing to wait for
        }
    } else if (visible) {
        SDL_ShowWindow(data->Window);
    } else if (x11 && data->MapPending && !shown) {
        WithdrawX11Window(*x11);
        data->MapPending = false;
    } else {
        SDL_HideWindow(data->Window);
    }
}

void TSDLBackend::SetWindowTitle(TWindowId window, const std::string& title)
{
    if (TWindowData* data = Find(window)) {
        SDL_SetWindowTitle(data->Window, title.c_str());
        if (const std::optional<TX11Window> x11 = X11WindowOf(data->Window)) {
            SetX11LegacyTitle(*x11, title);
        }
    }
}

void TSDLBackend::SetWindowTopmost(TWindowId window, bool topmost)
{
    if (TWindowData* data = Find(window)) {
        SDL_SetWindowAlwaysOnTop(data->Window, topmost ? SDL_TRUE : SDL_FALSE);
        // The state "above" raises nothing without a window manager, and a window manager may
        // keep it from raising a window the player has not used last: a window put there is
        // brought to the front as well.
        const std::optional<TX11Window> x11 = X11WindowOf(data->Window);
        if (topmost && data->Activates && x11) {
            RaiseAndActivateX11Window(*x11);
        }
    }
}

void TSDLBackend::RaiseWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_RaiseWindow(data->Window);
        // Without a window manager raising gives no keyboard focus: ask for it as well.
        SDL_SetWindowInputFocus(data->Window);
    }
}

void TSDLBackend::MinimizeWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_MinimizeWindow(data->Window);
    }
}

void TSDLBackend::RestoreWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_RestoreWindow(data->Window);
    }
}

bool TSDLBackend::IsWindowMinimized(TWindowId window) const
{
    const TWindowData* data = Find(window);
    return data != nullptr && (SDL_GetWindowFlags(data->Window) & SDL_WINDOW_MINIMIZED) != 0;
}

void TSDLBackend::BeginWindowDrag(TWindowId window)
{
    const TWindowData* data = Find(window);
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    // A release that came before the call leaves nothing to drag.
    if (data == nullptr || (buttons & SDL_BUTTON_LMASK) == 0) {
        return;
    }
    const TPoint pointer = scale_.ToGame(TPoint{x, y});
    const TRect bounds = scale_.WindowToGame(DeviceBounds(*data));
    drag_ = {window, {pointer.X - bounds.Left, pointer.Y - bounds.Top}};
    // Moves must keep arriving once the pointer outruns the window.
    SDL_CaptureMouse(SDL_TRUE);
}

TSDLPresenter* TSDLBackend::PresenterFor(TWindowId window, const TBitmap& frame)
{
    TWindowData* data = Find(window);
    return data != nullptr && !frame.Empty() ? data->Presenter.get() : nullptr;
}

void TSDLBackend::Present(TWindowId window, const TBitmap& frame)
{
    if (TSDLPresenter* presenter = PresenterFor(window, frame)) {
        presenter->PutFrame(frame);
    }
}

void TSDLBackend::PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
{
    if (TSDLPresenter* presenter = PresenterFor(window, frame)) {
        presenter->PutRects(frame, changed);
    }
}

void TSDLBackend::PresentAgain(TWindowId window, const TBitmap& frame)
{
    if (TSDLPresenter* presenter = PresenterFor(window, frame)) {
        presenter->PutAgain(frame);
    }
}

TBlockMoves TSDLBackend::BlockMoves(TWindowId window)
{
    const TWindowData* data = Find(window);
    const TSDLPresenter* presenter = data != nullptr ? data->Presenter.get() : nullptr;
    return Answer(window, presenter != nullptr && presenter->MovesBlocksItself(),
                  presenter != nullptr && presenter->ShownKept());
}

void TSDLBackend::PresentChanges(TWindowId window, const TPresent& present)
{
    CheckOrder(window, present);
    TSDLPresenter* presenter = PresenterFor(window, present.Frame);
    if (presenter == nullptr) {
        return;
    }
    switch (present.Keep) {
    case TPresent::TKeep::Nothing: presenter->DropShown(); break;
    case TPresent::TKeep::Same: break;
    case TPresent::TKeep::Renewed: presenter->KeepShown(*present.KeepOver, present.KeepParts); break;
    }
    if (present.Move && present.ComposedUnder != nullptr && present.ComposedUnder->MovesBlocks()) {
        presenter->PutMove(present.Frame, *present.Move, present.Changed, present.FromKept);
    } else if (const std::vector<TRect> all = AllChanged(present); !all.empty()) {
        presenter->PutRects(present.Frame, all);
    }
}

bool TSDLBackend::NoteExposure(const SDL_SysWMmsg& message)
{
    if (!x11_ || !TX11FastPath::IsExposure(message)) {
        return false;
    }
    for (auto& [id, data] : windows_) {
        if (data.Presenter->NoteExposure(message)) {
            TEvent e;
            e.kind = TEvent::Kind::Expose;
            e.Window = id;
            pending_.push_back(e);
        }
    }
    return true;
}
