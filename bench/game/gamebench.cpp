// bench_game [--runs N] [--tables-only | --startup-only | --pace-only] PROGRAM...: the real
// game's start-up, memory, idle cost, the cost of a drag, a refused drop's slide back and a
// dealt row and the frames those slides draw (their steps, and how long each lasts), then the
// drag and slide back of runs of cards in every card set (on the arranged tables of
// bench_game_table beside each program), as the median of N runs; --startup-only measures just
// the start-up, which takes many runs to tell apart, --pace-only just the two slides. Several
// programs are measured in turn within each run, so their figures come from the same moments
// of the machine, in the opposite order every other run (with an even N, each of two goes
// first as often). Needs an X display without a window manager and xdotool (bench/game/run
// provides both). Prints figures; never fails on them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include "benchprocess.h"
#include "framerecorder.h"
#include "gameprobe.h"
#include "tablebench.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr auto idlePeriod = 20s;
// The game's paces of a step and the bottom of its title bar, as the game has them.
constexpr double kDealStepMs = 1;
constexpr double kSlideBackStepMs = 29;
constexpr int kTitleBarBottom = 33;
constexpr int dragMoves = 200;

struct TFigure {
    const char* Name;
    const char* Unit;
};

// In the order they are printed.
constexpr TFigure kFigures[] = {
    {"exec to first window", "ms"},
    {"resident memory 3 s after the window (RSS)", "MiB"},
    {"proportional memory 3 s after the window (PSS)", "MiB"},
    {"shared libraries mapped", ""},
    {"title screen: processor use over 20 s", "%"},
    {"title screen: wake-ups", "/s"},
    {"game, cards dealt: processor use over 20 s", "%"},
    {"game, cards dealt: wake-ups", "/s"},
    {"drag of one card, 200 moves 10 ms apart: processor time", "ms"},
    {"refused drop, slide back: processor time", "ms"},
    {"dealing a row: processor time", "ms"},
    {"resident memory after the game (RSS)", "MiB"},
    {"refused drop, slide back: frames drawn", ""},
    {"refused drop, slide back: ms per frame", "ms"},
    {"dealing a row: frames drawn", ""},
    {"dealing a row: ms per frame", "ms"},
};

// The figures of the paced slides, which --pace-only measures alone.
constexpr std::size_t kFirstPaceFigure = 12;

using TSamples = std::map<std::string, std::vector<double>>;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TIdle {
    double CpuPercent;
    double WakeupsPerSecond;
};

TIdle MeasureIdle(const TGameProcess& game)
{
    const double cpu0 = game.CpuMs();
    const long long switches0 = game.ContextSwitches();
    const auto t0 = TClock::now();
    std::this_thread::sleep_for(idlePeriod);
    const double seconds = std::chrono::duration<double>(TClock::now() - t0).count();
    const double cpu = game.CpuMs() - cpu0;
    const long long switches = game.ContextSwitches() - switches0;
    return {cpu / 10.0 / seconds, static_cast<double>(switches) / seconds};
}

// Processor time the game spends on what action() makes it do, until it has been quiet
// for settle afterwards.
template <class F> double CpuFor(const TGameProcess& game, F action, std::chrono::milliseconds settle)
{
    const double before = game.CpuMs();
    action();
    std::this_thread::sleep_for(settle);
    return game.CpuMs() - before;
}

// Processor time and frames of what action() makes the game draw, until it has been quiet
// for settle afterwards.
template <class F>
double CpuAndFramesFor(const TGameProcess& game, F action, std::chrono::milliseconds settle, TSamples& samples,
                       std::size_t framesFigure, double stepMs)
{
    TFrameRecorder recorder(game.XWindow(), kTitleBarBottom * game.Scale());
    if (recorder.Valid()) {
        recorder.Start();
    }
    const double cpu = CpuFor(game, action, settle);
    if (recorder.Valid()) {
        // A step drawn late (the machine busy) still belongs to its slide.
        const TFrames frames = recorder.Stop(stepMs * 3 + 10);
        samples[kFigures[framesFigure].Name].push_back(frames.Count);
        samples[kFigures[framesFigure + 1].Name].push_back(frames.MsPerFrame);
    }
    return cpu;
}

// "Weiter", then "Start": three rows dealt.
void DealFirstRows(const TGameProcess& game, const TTable& table)
{
    game.Click(table.PushButton);
    std::this_thread::sleep_for(1500ms);
    game.Click(table.PushButton);
    std::this_thread::sleep_for(5s);
}

// The bottom card of the first column carried to and fro over the empty table below it,
// then dropped where it may not go, then a row dealt.
void DragSlideBackAndDeal(const TGameProcess& game, const TTable& table, int moves, TSamples& samples)
{
    const TPoint grip = table.LastCardOfFirstColumn;
    game.Press(grip);
    std::this_thread::sleep_for(1s); // the pick-up's sound ends
    std::vector<TPoint> path;
    for (int i = 1; i <= moves; ++i) {
        const int phase = i % 100 < 50 ? i % 50 : 50 - i % 50;
        path.push_back({grip.X + phase * 3 * game.Scale(), grip.Y + phase * 2 * game.Scale()});
    }
    samples[kFigures[8].Name].push_back(CpuFor(
        game, [&] { game.MoveAlong(path, 10); }, 200ms));
    samples[kFigures[9].Name].push_back(CpuAndFramesFor(
        game, [&] { game.Release(); }, 2500ms, samples, kFirstPaceFigure, kSlideBackStepMs));
    samples[kFigures[10].Name].push_back(CpuAndFramesFor(
        game, [&] { game.Click(table.Stock); }, 4s, samples, kFirstPaceFigure + 2, kDealStepMs));
}

// The line of each measurement of a long run: which one, the time so far and, once one has
// been measured, the time the rest will take at that pace.
class TProgress {
public:
    explicit TProgress(int total) : total_(total) {}

    void Next(int run, int runs, const std::string& program)
    {
        std::printf("run %d of %d: %s", run, runs, program.c_str());
        if (done_ > 0) {
            const double elapsed = std::chrono::duration<double>(TClock::now() - start_).count();
            std::printf(" (%s so far, about %s left)", Duration(elapsed).c_str(),
                        Duration(elapsed / done_ * (total_ - done_)).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
        ++done_;
    }

private:
    static std::string Duration(double seconds)
    {
        const int s = static_cast<int>(seconds + 0.5);
        return s < 60 ? std::to_string(s) + " s" : std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    }

    int total_;
    int done_ = 0;
    TClock::time_point start_ = TClock::now();
};

void RunOnce(Display* display, const std::string& program, TSamples& samples)
{
    std::printf("  the game: start-up, memory, idle, a drag, a slide back, a deal (about 1 min)\n");
    std::fflush(stdout);
    TGameProcess game(display, program);
    if (!game.Started()) {
        std::printf("  %s: no window appeared\n", program.c_str());
        return;
    }
    samples[kFigures[0].Name].push_back(game.MsToFirstWindow());
    std::this_thread::sleep_for(3s);
    samples[kFigures[1].Name].push_back(game.ResidentKb() / 1024.0);
    samples[kFigures[2].Name].push_back(game.ProportionalKb() / 1024.0);
    samples[kFigures[3].Name].push_back(game.SharedLibraries());
    // The splash has rolled up by now; the title screen shows its clock.
    std::this_thread::sleep_for(3s);
    const TIdle title = MeasureIdle(game);
    samples[kFigures[4].Name].push_back(title.CpuPercent);
    samples[kFigures[5].Name].push_back(title.WakeupsPerSecond);

    const TTable table = game.Table();
    DealFirstRows(game, table);
    const TIdle dealt = MeasureIdle(game);
    samples[kFigures[6].Name].push_back(dealt.CpuPercent);
    samples[kFigures[7].Name].push_back(dealt.WakeupsPerSecond);

    DragSlideBackAndDeal(game, table, dragMoves, samples);
    samples[kFigures[11].Name].push_back(game.ResidentKb() / 1024.0);
}

// Just the paced slides: a refused drop's slide back and a dealt row.
void PaceOnce(Display* display, const std::string& program, TSamples& samples)
{
    TGameProcess game(display, program);
    if (!game.Started()) {
        std::printf("  %s: no window appeared\n", program.c_str());
        return;
    }
    std::this_thread::sleep_for(6s); // the splash rolls up
    const TTable table = game.Table();
    DealFirstRows(game, table);
    DragSlideBackAndDeal(game, table, dragMoves, samples);
}

void StartOnce(Display* display, const std::string& program, TSamples& samples)
{
    TGameProcess game(display, program);
    if (game.Started()) {
        samples[kFigures[0].Name].push_back(game.MsToFirstWindow());
    }
}

void PrintPrograms(const std::vector<std::string>& programs, int runs)
{
    std::printf("\nmedian of %d runs\n", runs);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("  [%zu] %s\n", p + 1, programs[p].c_str());
    }
}

void Print(const std::vector<TSamples>& samples)
{
    std::printf("%-58s", "");
    for (std::size_t p = 0; p < samples.size(); ++p) {
        // printf, not "[" + std::string: GCC 12 at -O3 warns falsely about the concatenation.
        const int digits = std::snprintf(nullptr, 0, "%zu", p + 1);
        std::printf("%*s[%zu]", 12 - digits - 2, "", p + 1);
    }
    std::printf("\n");
    for (const TFigure& figure : kFigures) {
        // A mode that measures only some figures prints only those.
        if (std::none_of(samples.begin(), samples.end(), [&](const TSamples& s) { return s.contains(figure.Name); })) {
            continue;
        }
        std::printf("%-54s %-4s", figure.Name, figure.Unit);
        for (const TSamples& s : samples) {
            const auto it = s.find(figure.Name);
            if (it == s.end() || it->second.empty()) {
                std::printf("%12s", "-");
            } else {
                std::printf("%12.2f", Median(it->second));
            }
        }
        std::printf("\n");
    }
}

// The start-up's spread as well as its median: its runs differ by more than changes do.
void PrintStartUp(const std::vector<TSamples>& samples)
{
    for (std::size_t p = 0; p < samples.size(); ++p) {
        const auto it = samples[p].find(kFigures[0].Name);
        if (it == samples[p].end() || it->second.empty()) {
            std::printf("[%zu] no window appeared\n", p + 1);
            continue;
        }
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        std::printf("[%zu] %s, ms: median %.2f, quartiles %.2f and %.2f, range %.2f to %.2f\n", p + 1, kFigures[0].Name,
                    Median(sorted), sorted[sorted.size() / 4], sorted[sorted.size() * 3 / 4], sorted.front(),
                    sorted.back());
    }
}

using TTableFigure = std::map<std::pair<int, int>, std::vector<double>> TTableSamples::*;

// Card sets down, run lengths across; the programs' rows of a set together.
void PrintTable(const char* title, TTableFigure figure, const std::vector<TTableSamples>& samples)
{
    std::printf("\n%s, ms\n%-14s", title, "cards in run");
    for (const int run : kRunLengths) {
        std::printf("%9d", run);
    }
    std::printf("\n");
    for (int set = 0; set < kCardSets; ++set) {
        for (std::size_t p = 0; p < samples.size(); ++p) {
            std::printf("set %d [%zu]%*s", set + 1, p + 1, 14 - 9 - std::snprintf(nullptr, 0, "%zu", p + 1), "");
            for (const int run : kRunLengths) {
                const auto& figures = samples[p].*figure;
                const auto it = figures.find({set, run});
                if (it == figures.end() || it->second.empty()) {
                    std::printf("%9s", "-");
                } else {
                    std::printf("%9.2f", Median(it->second));
                }
            }
            std::printf("\n");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    bool tablesOnly = false;
    bool startupOnly = false;
    bool paceOnly = false;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--tables-only") {
            tablesOnly = true;
        } else if (arg == "--startup-only") {
            startupOnly = true;
        } else if (arg == "--pace-only") {
            paceOnly = true;
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.empty()) {
        std::fprintf(stderr,
                     "usage: bench_game [--runs N] [--tables-only | --startup-only | --pace-only] PROGRAM...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_game: no X display; use bench/game/run\n");
        return 1;
    }
    std::vector<TSamples> samples(programs.size());
    std::vector<TTableSamples> tables(programs.size());
    TProgress progress(runs * static_cast<int>(programs.size()));
    for (int run = 1; run <= runs; ++run) {
        // The order turns every other run: on this kind of machine the program measured second
        // came out slower, in figures no change between the programs touched.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t p = run % 2 == 1 ? i : programs.size() - 1 - i;
            progress.Next(run, runs, programs[p]);
            if (startupOnly) {
                StartOnce(display, programs[p], samples[p]);
                std::this_thread::sleep_for(300ms); // the last one's exit settles
                continue;
            }
            if (paceOnly) {
                PaceOnce(display, programs[p], samples[p]);
                continue;
            }
            if (!tablesOnly) {
                RunOnce(display, programs[p], samples[p]);
            }
            MeasureTables(TableProgramFor(programs[p]), dragMoves, tables[p]);
        }
    }
    PrintPrograms(programs, runs);
    if (startupOnly) {
        PrintStartUp(samples);
        XCloseDisplay(display);
        return 0;
    }
    if (!tablesOnly) {
        Print(samples);
    }
    if (paceOnly) {
        XCloseDisplay(display);
        return 0;
    }
    PrintTable("drag of a run, 200 moves 10 ms apart: processor time", &TTableSamples::Drag, tables);
    PrintTable("refused drop of a run, slide back: processor time", &TTableSamples::SlideBack, tables);
    XCloseDisplay(display);
    return 0;
}
