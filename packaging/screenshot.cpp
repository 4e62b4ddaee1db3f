// screenshot OUTPUT.png CARD_LIBRARY_FOLDER: plays the program on the headless backend up to
// a freshly dealt game and writes the main window's pixels as a PNG, the picture the software
// centres show. The settings of whoever builds are neither read nor written.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "buttons/xbutton.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/backend/headless/headlessbackend.h"
#include "platform/controls/application.h"
#include "platform/graphics/bitmap.h"
#include "shell/lorvanta.h"

namespace {

// Lets the program work on virtual time until done() holds (or a minute of it has passed).
template <class Done> void PlayUntil(THeadlessBackend& backend, Done done)
{
    const std::uint32_t until = backend.Ticks() + 60000;
    while (!done() && static_cast<std::int32_t>(backend.Ticks() - until) < 0 && !Application->Terminated())
        Application->HandleMessageUntil(backend.Ticks() + 50);
}

bool WritePng(const TBitmap& frame, const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.Width(), frame.Height());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < frame.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < frame.Width(); ++x) {
            const TColor c = frame.Pixel(x, y); // 0x00BBGGRR
            row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot OUTPUT.png CARD_LIBRARY_FOLDER\n");
        return 2;
    }
    const std::string output = argv[1];
    std::string folder = argv[2];
    if (folder.back() != '/')
        folder += '/';
    char pattern[] = "/tmp/lvt-screenshot-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("screenshot: mkdtemp");
        return 1;
    }
    const std::string scratch = pattern;

    bool written = false;
    {
        TProgram program;
        program.AfterPaths = [&] {
            datei = scratch + "/lvt.ini";
            pfd = folder;
        };
        auto owned = std::make_unique<THeadlessBackend>();
        THeadlessBackend& backend = *owned;
        program.Create(std::move(owned));
        if (Form1 != nullptr && !Application->Terminated()) {
            PlayUntil(backend, [] { return !Form5->Visible(); });
            backend.TypeKey(VK_RETURN); // "Weiter": the set-up table
            PlayUntil(backend, [] { return Form1->lauf == lfSetUp && Form1->XButton1->Enabled(); });
            backend.TypeKey(VK_RETURN); // "Start": three rows dealt
            PlayUntil(backend, [] { return Form1->wieviel == 24 && Form1->XButton1->Enabled(); });
            Application->ProcessMessages();
            if (const THeadlessWindow* window = backend.Window(Form1->WindowId()))
                written = Form1->wieviel == 24 && WritePng(window->Frame, output);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!written) {
        std::fprintf(stderr, "screenshot: no dealt table to write to %s\n", output.c_str());
        return 1;
    }
    return 0;
}
