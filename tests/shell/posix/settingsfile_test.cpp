// The settings file at the edges of a run: what a killed run left, a file-size limit, links.
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// The saved text is compared with this byte for byte, so the CRLF line ends and the order of the
// keys count.
const std::string kChosen = "[setup]\r\nkahi=3\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n";

// The names are sorted because directory_iterator gives them in no fixed order, while the tests
// compare whole lists.
std::vector<std::string> EntriesBeside(const std::string& file)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsFile, TheStartRemovesTemporariesAKilledRunLeft)
{
    TTestOptions options;
    options.settingsText = kChosen;
    // One leftover was cut off in mid-write and one is still empty; both must go. The suffix
    // "backup" has six characters as theirs do, so length alone cannot decide what is removed.
    options.prepareSettings = [](const std::string& file) {
        std::ofstream(file + ".k3Xq9Z") << "[setup]\r\nka";
        std::ofstream(file + ".Ab12Cd");
        std::ofstream(file + ".backup") << "mine";
    };
    TTestProgram program(options);
    EXPECT_EQ(program.Form1().kahi, 3);
    EXPECT_EQ(EntriesBeside(program.SettingsFile()), (std::vector<std::string>{"lvt.ini", "lvt.ini.backup"}));
}

TEST(SettingsFile, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    // In a child: the limit would otherwise end the process with SIGXFSZ.
    pid_t child = fork();
    // A failed expectation in the child would not reach the parent's test result, so the child
    // reports through its exit code instead.
    if (child == 0) {
        int result = 0;
        {
            TTestOptions options;
            options.settingsText = "[setup]\r\nkahi=2\r\n";
            TTestProgram program(options);
            program.Form1().kahi = 3;
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 8; // less than the new file needs
            // Only the soft limit is lowered, and only after the program has started, so that the
            // settings file of the setup is written in full.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(10);
            program.End();
            if (program.SettingsText() != "[setup]\r\nkahi=2\r\n")
                result = 11;
            else if (EntriesBeside(program.SettingsFile()) != std::vector<std::string>{"lvt.ini"})
                result = 12;
        }
        // _exit runs no destructors, so the inner block ends first to destroy the program; it also
        // keeps the child from running the exit handlers inherited from the test runner.
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only after a normal end, so a death by signal is ruled out
    // first.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: file changed, 12: a temporary was left";
}

TEST(SettingsFile, ALinkedFileStaysALinkAndAReadOnlyOneStaysAsItIs)
{
    char pattern[] = "/tmp/lvt-dotfiles-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern must be a writable array and names
    // the directory from here on.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string target = std::string(pattern) + "/lvt.ini";
    std::ofstream(target, std::ios::binary) << kChosen;
    {
        TTestOptions options;
        options.prepareSettings = [&](const std::string& file) { fs::create_symlink(target, file); };
        TTestProgram program(options);
        EXPECT_EQ(program.Form1().welche, 1);
        program.Form1().kahi = 1;
        program.End();
        // A save that renamed a new file onto this path would have put a plain file in place of
        // the link.
        EXPECT_TRUE(fs::is_symlink(program.SettingsFile()));
        EXPECT_EQ(program.SettingsText(), "[setup]\r\nkahi=1\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n");
    }
    {
        TTestOptions options;
        options.settingsText = kChosen;
        // fs::permissions replaces the whole mode here, so the file loses its write permission and
        // stays readable for the start.
        options.prepareSettings = [](const std::string& file) { fs::permissions(file, fs::perms::owner_read); };
        TTestProgram program(options);
        EXPECT_EQ(program.Form1().kahi, 3);
        program.Form1().kahi = 1;
        program.End();
        EXPECT_EQ(program.SettingsText(), kChosen) << "the player made it read-only";
    }
    fs::remove_all(pattern);
}

} // namespace
