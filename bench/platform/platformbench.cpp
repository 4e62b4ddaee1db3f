// bench_platform [PROGRAM] [--settle SECONDS]: prints the cost of one 698 x 775 frame
// composed with TCanvas and presented through the SDL backend, the benchmark's own memory
// after start-up, and PROGRAM's idle processor time over 10 s and its memory.
// Needs a display; bench/platform/run provides a private Xvfb.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "benchcard.h"
#include "benchprocess.h"
#include "platform/backend/sdl/sdlbackend.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int frameWidth = 698;
constexpr int frameHeight = 775;
constexpr int cardCount = 100;
constexpr int frames = 300;
constexpr int idleSeconds = 10;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Other processes share the machine; the median is the figure they disturb least.
double MedianMs(std::vector<TClock::duration> samples)
{
    // Reorders the samples, hence the copy taken by value. They must not be empty; of an even
    // number, such as 300, the upper of the two middle ones is taken.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return Ms(samples[samples.size() / 2]);
}

TBitmap Tile()
{
    TBitmap tile(80, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            // Greys from 176 to 207 that change from pixel to pixel, so the tile is no flat area:
            // x = 1, y = 0 gives 176 + 7 = 183.
            const int grey = 0xB0 + ((x * 7 + y * 13) % 32);
            tile.SetPixel(x, y, RGB(grey, grey, grey));
        }
    }
    return tile;
}

// The bench card with a value in its corner, red or black.
TBitmap Card(int index)
{
    TBitmap card = BenchCard();
    TCanvas& c = card.Canvas();
    c.Font.Height = 14;
    c.Font.Color = index % 2 == 0 ? clRed : clBlack;
    c.Brush.Style = TBrushStyle::bsClear;
    // Values run from 2 to 14 and repeat after 13 cards.
    c.TextOut(5, 4, std::to_string(2 + index % 13));
    return card;
}

// Paints one whole frame from back to front: background, cards, then text on top. Tiles start at 9
// places across and 10 down, 90 draws that reach past the right and bottom edges, so nothing of
// the previous step shows through in the reused frame.
void Compose(TBitmap& frame, const TBitmap& tile, const std::vector<TBitmap>& cards, int step)
{
    TCanvas& c = frame.Canvas();
    for (int y = 0; y < frameHeight; y += tile.Height()) {
        for (int x = 0; x < frameWidth; x += tile.Width()) {
            c.Draw(x, y, tile);
        }
    }
    for (int i = 0; i < cardCount; ++i) {
        // Eight columns, each row 18 pixels below the last, so later cards overlap earlier ones.
        // Card 99 is in column 3, row 12, at x = 273, y = 376. The step shifts all cards by 0 to 4
        // pixels, so successive frames differ.
        const int x = 30 + (i % 8) * 81 + (step % 5);
        const int y = 160 + (i / 8) * 18;
        c.Draw(x, y, cards[static_cast<std::size_t>(i)]);
    }
    c.Font.Height = 16;
    c.Font.Color = clBlack;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(20, 700, "Aufgedeckt: 40 / 104");
    c.TextOut(20, 720, "Abgelegt: 12 / 96");
    // The escaped bytes are the UTF-8 form of the a with two dots.
    c.TextOut(300, 10, "Spiel l\xC3\xA4uft");
    c.TextOut(600, 10, "12:34:56");
}

void FrameBenchmark()
{
    std::unique_ptr<TBackend> backend = CreateSDLBackend();
    TWindowSpec spec;
    spec.Bounds = Bounds(20, 20, frameWidth, frameHeight);
    spec.Title = "bench";
    spec.Visible = true;
    const TWindowId window = backend->CreateWindow(spec);
    TEvent e;
    // Takes the events that follow the window's creation until none comes for 200 ms, so that they
    // do not fall into the first timed frames.
    while (backend->WaitEvent(e, 200)) {
    }
    std::printf("memory after start-up (backend, window): %ld kB VmRSS\n", ResidentKb(getpid()));

    // Tile and cards are made once, before the clock starts; the compose time covers drawing them,
    // not building them.
    const TBitmap tile = Tile();
    std::vector<TBitmap> cards;
    for (int i = 0; i < cardCount; ++i) {
        cards.push_back(Card(i));
    }
    TBitmap frame(frameWidth, frameHeight);
    std::vector<TClock::duration> compose;
    std::vector<TClock::duration> present;
    std::vector<TClock::duration> total;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = TClock::now();
        Compose(frame, tile, cards, i);
        const auto t1 = TClock::now();
        backend->Present(window, frame);
        const auto t2 = TClock::now();
        compose.push_back(t1 - t0);
        present.push_back(t2 - t1);
        total.push_back(t2 - t0);
        // Empties the event queue between frames, after t2, so this work is in none of the three
        // times.
        while (backend->PollEvent(e)) {
        }
    }
    std::printf("frame %d x %d, %d transparent cards, 4 text lines, %d frames:\n", frameWidth, frameHeight, cardCount,
                frames);
    auto mean = [](const std::vector<TClock::duration>& samples) {
        // Dividing by frames is right because each list gets exactly one sample per frame.
        return Ms(std::accumulate(samples.begin(), samples.end(), TClock::duration{})) / frames;
    };
    std::printf("  mean:   compose %.3f ms, present %.3f ms, total %.3f ms (target < 2 ms)\n", mean(compose),
                mean(present), mean(total));
    // Each median is taken on its own, so compose and present need not add up to the total.
    std::printf("  median: compose %.3f ms, present %.3f ms, total %.3f ms\n", MedianMs(compose), MedianMs(present),
                MedianMs(total));
    std::printf("memory after the frames: %ld kB VmRSS\n", ResidentKb(getpid()));
}

void IdleBenchmark(const std::string& program, int settleSeconds)
{
    if (access(program.c_str(), X_OK) != 0) {
        std::printf("idle: %s is not there; skipped\n", program.c_str());
        return;
    }
    const pid_t pid = StartProgram(program);
    // The program's start-up work should be over before the first reading, or it would count as
    // idle time.
    std::this_thread::sleep_for(std::chrono::seconds(settleSeconds));
    const long long before = CpuTicks(pid);
    const auto t0 = TClock::now();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long long after = CpuTicks(pid);
    // The time that really passed, as a sleep may last longer than asked; the share of a core is
    // worked out from this.
    const double seconds = std::chrono::duration<double>(TClock::now() - t0).count();
    const long rss = ResidentKb(pid);
    StopProgram(pid);
    // CpuTicks gives -1 for a process it cannot read. This is tested only after StopProgram, so
    // the early return leaves no child running.
    if (before < 0 || after < 0) {
        std::printf("idle: %s ended before the measurement was done\n", program.c_str());
        return;
    }
    // Ticks become seconds through the system's tick rate: at 100 ticks a second, 5 ticks are 0.05
    // s, which over 10 s makes 0.5 % of a core.
    const double cpuSeconds = static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("idle %s (after %d s settling), over %.1f s:\n", program.c_str(), settleSeconds, seconds);
    std::printf("  cpu %.2f %% of a core (target < 1 %%), memory %ld kB VmRSS (target < 30 MB)\n",
                100.0 * cpuSeconds / seconds, rss);
}

} // namespace

int main(int argc, char** argv)
{
    std::string program = std::string(LV_BINARY_DIR) + "/bin/lorvanta";
    int settle = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settle" && i + 1 < argc) {
            settle = std::atoi(argv[++i]);
        } else {
            program = arg;
        }
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "bench_platform: no DISPLAY; use bench/platform/run\n");
        return 1;
    }
    // The backend and its window are gone when this returns, so the program measured next does not
    // share the display with them.
    FrameBenchmark();
    IdleBenchmark(program, settle);
    return 0;
}
