// A stand-in for the game on the SDL backend: one borderless 562 x 651 window, centred,
// painted with a pattern; it ends with exit code 0 when Escape is released or the window is
// asked to close.
#include <cstdint>
#include <cstdio>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/graphics/bitmap.h"

namespace {

constexpr int width = 562;
constexpr int height = 651;

TBitmap Pattern()
{
    TBitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = frame.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool square = ((x / 40) + (y / 40)) % 2 == 0;
            row[3 * x + 0] = square ? 0x60 : 0x30; // B
            row[3 * x + 1] = square ? 0x90 : 0x50; // G
            row[3 * x + 2] = 0x20;                 // R
        }
    }
    return frame;
}

} // namespace

int main()
{
    std::unique_ptr<TBackend> backend = CreateSDLBackend();
    const TRect screen = backend->ScreenRect();
    TWindowSpec spec;
    spec.Bounds =
        Bounds(screen.Left + (screen.Width() - width) / 2, screen.Top + (screen.Height() - height) / 2, width, height);
    spec.Title = "Lorvanta smoke";
    spec.Visible = true;
    const TWindowId window = backend->CreateWindow(spec);
    if (window == 0) {
        std::fprintf(stderr, "smokewindow: no window\n");
        return 1;
    }
    const TBitmap frame = Pattern();
    backend->Present(window, frame);
    TEvent event;
    for (;;) {
        if (!backend->WaitEvent(event, 60000)) {
            continue;
        }
        switch (event.kind) {
        case TEvent::Kind::Expose: backend->Present(window, frame); break;
        case TEvent::Kind::KeyUp:
            if (event.Key == VK_ESCAPE) {
                return 0;
            }
            break;
        case TEvent::Kind::CloseRequest:
        case TEvent::Kind::Quit: return 0;
        default: break;
        }
    }
}
