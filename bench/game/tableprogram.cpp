// bench_game_table SET RUN READY: the real program on the system backend which, once its
// splash has rolled up, lays out a running game of card set SET (0..2) whose first column
// ends in a run of RUN cards (1..13) of one suit, falling, and writes to the file READY the
// screen places of a grip on the run's first card and of a refused drop ("X Y X Y").
// bench_game drags that run with real X input.
// A program of its own, so the shipped one carries no hook for this.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/unit5.h"
#include "platform/backend/systembackend.h"
#include "platform/controls/application.h"
#include "platform/controls/timer.h"
#include "platform/os/heap.h"
#include "shell/lorvanta.h"
#include "tests/support/arrangedtable.h"

namespace {

constexpr unsigned kPollMs = 50;
constexpr int kLongestRun = 13;
constexpr int kOtherColumnCards = 5;
constexpr TPoint kGrip{10, 10};

struct TArguments {
    int set = 0;
    int run = 1;
    std::string ready;
};

// The first column: a card of another suit, then the run (ace downwards). The other columns
// hold a few cards each, so the run is carried over cards as in a game.
bool LayTable(TForm1& f, int run)
{
    int used = 0;
    std::vector<TCardSpec> first{{2, 9}};
    for (int i = 0; i < run; ++i) {
        first.push_back({1, 14 - i});
    }
    if (!LayCards(f, 0, first, used)) {
        return false;
    }
    for (int column = 1; column < 8; ++column) {
        std::vector<TCardSpec> cards;
        for (int j = 0; j < kOtherColumnCards; ++j) {
            cards.push_back({1 + (column + j) % 4, 2 + (column * 5 + j * 3) % 13});
        }
        if (!LayCards(f, column, cards, used)) {
            return false;
        }
    }
    return true;
}

// Once the splash is gone: the title screen's button, then the arranged table.
void ArrangeWhenReady(TTimer* timer, const TArguments& a)
{
    if (Form5 != nullptr && Form5->Visible()) {
        return;
    }
    timer->SetEnabled(false);
    TForm1& f = *Form1;
    f.XButton1Click(f.XButton1);
    if (!ArrangeRunningGame(f, a.set) || !LayTable(f, a.run)) {
        std::fprintf(stderr, "bench_game_table: the table could not be laid\n");
        Application->Terminate();
        return;
    }
    const TImage* card = f.kolonne[0][1];
    const TPoint grip = f.ClientToScreen({card->Left() + kGrip.X, card->Top() + kGrip.Y});
    // Over the second column but below its end: the drop is refused and the run slides back.
    const int below = f.grenze + (kOtherColumnCards - 1) * f.Schritt(1) + f.Kartenmass()[1] + kGrip.Y;
    const TPoint drop = f.ClientToScreen({f.klinks[1] + kGrip.X, std::min(below, f.unten) + kGrip.Y});
    const std::string part = a.ready + ".part";
    std::ofstream(part) << grip.X << " " << grip.Y << " " << drop.X << " " << drop.Y << "\n";
    std::filesystem::rename(part, a.ready);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_game_table SET RUN READY\n");
        return 2;
    }
    const TArguments a{std::atoi(argv[1]), std::atoi(argv[2]), argv[3]};
    if (a.set < 0 || a.set > 2 || a.run < 1 || a.run > kLongestRun) {
        std::fprintf(stderr, "bench_game_table: SET is 0..2, RUN 1..%d\n", kLongestRun);
        return 2;
    }
    KeepHeapCompact(); // as the game's own start does
    std::unique_ptr<TBackend> backend;
    try {
        backend = CreateSystemBackend(kLargestWindow);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_game_table: %s\n", e.what());
        return 1;
    }
    // The card set comes from the settings file, as when the player chose it before.
    const std::string settings = a.ready + ".ini";
    std::ofstream(settings) << "[setup]\nweka=" << a.set << "\n";
    TProgram program;
    program.AfterPaths = [&settings] { datei = settings; };
    program.Create(std::move(backend));
    if (Form1 == nullptr) {
        return 1;
    }
    auto* timer = new TTimer(Form1);
    timer->SetInterval(kPollMs);
    timer->OnTimer = [timer, &a](TObject*) { ArrangeWhenReady(timer, a); };
    program.Run();
    return 0;
}
