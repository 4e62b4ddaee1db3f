// bench_scale: what a card drag costs through the SDL backend at whole-window scale 1, 2 and
// 3: a 71 x 96 card follows the pointer over the 698 x 775 table, each step repainting the
// card's old and new place into the frame and presenting those two parts, as a form does.
// Prints the processor time and
// the median wall time per step, for the present alone and for paint plus present.
// Needs a display; bench/scale/run provides a private Xvfb.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/platform/benchcard.h"
#include "platform/backend/sdl/sdlbackend.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int tableWidth = 698;
constexpr int tableHeight = 775;
constexpr int steps = 400;

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Other processes share the machine; the median is the figure they disturb least.
double MedianMs(std::vector<TClock::duration> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return Ms(samples[samples.size() / 2]);
}

TBitmap Table()
{
    TBitmap table(tableWidth, tableHeight);
    for (int y = 0; y < tableHeight; ++y) {
        for (int x = 0; x < tableWidth; ++x) {
            const int shade = 0x60 + ((x * 7 + y * 13) % 32);
            table.SetPixel(x, y, RGB(shade / 2, shade / 2, shade));
        }
    }
    return table;
}

struct TFigures {
    int Scale = 0;
    double PresentCpuMs = 0; // per step
    double TotalCpuMs = 0;   // per step
    double PresentMedianMs = 0;
    double TotalMedianMs = 0;
};

TFigures Drag(int scale)
{
    const std::string value = std::to_string(scale);
    setenv("LORVANTA_SCALE", value.c_str(), 1);
    TSDLBackend backend;
    TWindowSpec spec;
    spec.Bounds = Bounds(10, 10, tableWidth, tableHeight);
    spec.Title = "bench";
    spec.Visible = true;
    const TWindowId window = backend.CreateWindow(spec);
    TEvent e;
    while (backend.WaitEvent(e, 300)) {
    }
    const TBitmap table = Table();
    const TBitmap card = BenchCard();
    TBitmap frame = table;
    backend.Present(window, frame);

    std::vector<TClock::duration> present;
    std::vector<TClock::duration> total;
    double presentCpu = 0;
    const double cpuStart = ProcessCpuMs();
    TPoint at{40, 200};
    for (int i = 0; i < steps; ++i) {
        const auto t0 = TClock::now();
        const TRect old = Bounds(at.X, at.Y, 71, 96);
        frame.Canvas().CopyRect(old, table, old);
        at = {40 + (i * 3) % 560, 200 + (i * 2) % 450};
        frame.Canvas().Draw(at.X, at.Y, card);
        const TRect parts[] = {old, Bounds(at.X, at.Y, 71, 96)};
        const double cpu0 = ProcessCpuMs();
        const auto t1 = TClock::now();
        backend.PresentRects(window, frame, parts);
        const auto t2 = TClock::now();
        presentCpu += ProcessCpuMs() - cpu0;
        present.push_back(t2 - t1);
        total.push_back(t2 - t0);
        while (backend.PollEvent(e)) {
        }
    }
    const double totalCpu = ProcessCpuMs() - cpuStart;
    unsetenv("LORVANTA_SCALE");
    return {backend.Scale(), presentCpu / steps, totalCpu / steps, MedianMs(present), MedianMs(total)};
}

} // namespace

int main()
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "bench_scale: no DISPLAY; use bench/scale/run\n");
        return 1;
    }
    std::vector<TFigures> figures;
    for (int scale : {1, 2, 3}) {
        figures.push_back(Drag(scale));
    }
    std::printf("card drag over the %d x %d table, %d steps, per step:\n", tableWidth, tableHeight, steps);
    std::printf("  scale   present cpu   paint+present cpu   present median   paint+present median\n");
    for (const TFigures& f : figures) {
        std::printf("  %5d   %8.3f ms   %14.3f ms   %11.3f ms   %17.3f ms\n", f.Scale, f.PresentCpuMs, f.TotalCpuMs,
                    f.PresentMedianMs, f.TotalMedianMs);
    }
    const double ratio = figures[1].TotalCpuMs / figures[0].TotalCpuMs;
    std::printf("  scale 2 / scale 1, paint+present cpu: %.2f (limit 2)\n", ratio);
    return 0;
}
