// Card-library files that would block or kill the program that loads them.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/cardsets/programfolder.h"

namespace {

// The check in a child process with an alarm: one that blocks or kills the program answers
// -100 instead of hanging or ending the test.
int imKind(const std::function<int()>& check)
{
    // The child gets a copy of the whole program, so libraries it loads and results it remembers
    // never reach the parent or the next check.
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        // An exit status holds no negative numbers, so the answer travels one higher: -1 leaves as
        // 0 and is turned back below. _exit also skips the parent's exit handlers in the child.
        _exit(check() + 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal, such as abort or the alarm, is not a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) - 1 : -100;
}

TEST(HostileLibraries, AConstructorThatAbortsCountsAsMissing)
{
    ProgramFolder folder({Datei::gut, Datei::abbrechend, Datei::gut});
    EXPECT_EQ(imKind([&] { return sindda(folder.pfd()); }), 1);
    EXPECT_EQ(imKind([&] { return TCardLibrary(folder.pfd()).sindda(); }), 1);
    // Both calls share one child, so the second meets whatever the first left behind.
    EXPECT_EQ(imKind([&] {
                  sinddaVorab(folder.pfd());
                  return sindda(folder.pfd());
              }),
              1);
}

// The tries ask holkarte for every code the game uses: one that gives nothing, crashes, or
// answers pictures of another set's size or whose rows are nowhere counts as missing.
TEST(HostileLibraries, AHolkarteThatFailsItsAnswersCountsAsMissing)
{
    using enum Datei;
    const struct {
        const char* name;
        std::array<Datei, 3> states;
        int expected;
    } cases[] = {
        {"without pictures", {gut, ohneBilder, gut}, 1},
        {"crashes", {abstuerzend, gut, gut}, 0},
        {"rows nowhere", {gut, unlesbar, gut}, 1},
        {"another set's size", {unlesbar, gut, gut}, 0},
    };
    for (const auto& c : cases) {
        ProgramFolder folder(c.states);
        EXPECT_EQ(imKind([&] { return sindda(folder.pfd()); }), c.expected) << c.name;
        EXPECT_EQ(imKind([&] {
                      sinddaVorab(folder.pfd());
                      return sindda(folder.pfd());
                  }),
                  c.expected)
            << c.name << ", tried ahead";
    }
}

TEST(HostileLibraries, TriedTogetherEachAnswersForItsOwnFile)
{
    struct TFolderCase {
        std::array<Datei, 3> States;
        int Expected;
    };
    // The answer is the index of the first unusable file, or -1 when all three are good.
    const TFolderCase cases[] = {
        {{Datei::abbrechend, Datei::gut, Datei::abbrechend}, 0},
        {{Datei::gut, Datei::gut, Datei::abbrechend}, 2},
        {{Datei::gut, Datei::abbrechend, Datei::fehlt}, 1},
        {{Datei::gut, Datei::gut, Datei::gut}, -1},
    };
    for (const TFolderCase& c : cases) {
        ProgramFolder folder(c.States);
        EXPECT_EQ(imKind([&] { return sindda(folder.pfd()); }), c.Expected);
    }
}

TEST(HostileLibraries, AFifoIsMissingAndNeverOpened)
{
    ProgramFolder folder({Datei::gut, Datei::fehlt, Datei::gut});
    // Opening a FIFO for reading waits for a writer, and none ever comes here; an attempt would
    // end in the alarm and give -100.
    ASSERT_EQ(mkfifo(folder.file(1).c_str(), 0600), 0);
    EXPECT_EQ(imKind([&] { return sindda(folder.pfd()); }), 1);
    ProgramFolder first({Datei::fehlt, Datei::gut, Datei::gut});
    ASSERT_EQ(mkfifo(first.file(0).c_str(), 0600), 0);
    EXPECT_EQ(imKind([&] { return TCardLibrary(first.pfd()).Get(0) ? 1 : 0; }), 0);
}

} // namespace
