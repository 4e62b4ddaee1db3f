/*
 * Measures how much processor time a table program spends while a run of cards is dragged with
 * real X input and then slides back. MeasureTables goes through each card set and run length and
 * gives every pair a fresh process, one after another. That process reports its grip and drop
 * places through a ready file in a temporary folder, and the differences between its clock
 * readings are appended to the caller's samples.
 */
#include "tablebench.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "benchprocess.h"
#include "xinput.h"

namespace {

using namespace std::chrono_literals;

constexpr auto readyTimeout = 20s;
// A table's start, drag, drop and slide back, measured: for the progress lines.
constexpr int kSecondsPerTable = 8;

struct TArranged {
    TPoint Grip;
    TPoint Drop;
};

// Waits for the table program to write where its run lies; false when it does not.
bool WaitForTable(const std::string& ready, TArranged& arranged)
{
    const auto deadline = std::chrono::steady_clock::now() + readyTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(ready);
        // True only when all four numbers were read. The file is opened anew each round, since it
        // may not exist yet.
        if (in >> arranged.Grip.X >> arranged.Grip.Y >> arranged.Drop.X >> arranged.Drop.Y) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// To and fro to the right and upwards, over the other columns' cards.
std::vector<TPoint> DragPath(TPoint grip, int moves)
{
    std::vector<TPoint> path;
    for (int i = 1; i <= moves; ++i) {
        // Climbs from 1 to 50, then falls back to 0 at every hundredth move: i = 50 gives 50, the
        // farthest point at 150 right and 100 up, and i = 75 gives 25.
        const int phase = i % 100 < 50 ? i % 50 : 50 - i % 50;
        path.push_back({grip.X + phase * 3, grip.Y - phase * 2});
    }
    return path;
}

void MeasureOne(const std::string& tableProgram, const std::string& ready, int set, int run, int dragMoves,
                TTableSamples& samples)
{
    const pid_t pid = StartProgram(tableProgram, {std::to_string(set), std::to_string(run), ready});
    const TCpuClock cpu(pid);
    TArranged arranged;
    if (!cpu.Valid() || !WaitForTable(ready, arranged)) {
        std::printf("  set %d, run %d: the table did not appear\n", set + 1, run);
    } else {
        PressAt(arranged.Grip);
        std::this_thread::sleep_for(1s); // the pick-up's sound ends
        const double beforeDrag = cpu.Ms();
        MoveAlong(DragPath(arranged.Grip, dragMoves), 10);
        std::this_thread::sleep_for(200ms);
        // Read before the release, so that the drop and the slide back count only towards
        // SlideBack.
        const double afterDrag = cpu.Ms();
        ReleaseAt(arranged.Drop);
        std::this_thread::sleep_for(2500ms);
        samples.Drag[{set, run}].push_back(afterDrag - beforeDrag);
        samples.SlideBack[{set, run}].push_back(cpu.Ms() - afterDrag);
    }
    if (pid > 0) {
        StopProgram(pid);
    }
    // The next run polls the same path; a file left here would pass for its table being ready.
    std::filesystem::remove(ready);
}

} // namespace

std::string TableProgramFor(const std::string& program)
{
    return (std::filesystem::path(program).parent_path() / "bench_game_table").string();
}

void MeasureTables(const std::string& tableProgram, int dragMoves, TTableSamples& samples)
{
    std::string folder = (std::filesystem::temp_directory_path() / "lv-bench-table-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so folder names the new directory from here on.
    if (mkdtemp(folder.data()) == nullptr) {
        std::printf("  no folder for the arranged tables\n");
        return;
    }
    for (int set = 0; set < kCardSets; ++set) {
        std::printf("  card set %d of %d: the drags of runs of %d to %d cards (about %d s)\n", set + 1, kCardSets,
                    kRunLengths[0], kRunLengths[std::size(kRunLengths) - 1],
                    kSecondsPerTable * static_cast<int>(std::size(kRunLengths)));
        std::fflush(stdout);
        for (const int run : kRunLengths) {
            MeasureOne(tableProgram, folder + "/ready", set, run, dragMoves, samples);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
