// The settings file at the edges of a run: what a killed run left, a file-size limit, links.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// Checks how the settings file is read at the start of a run and written back at its end. A test
// fills TTestOptions, TTestProgram starts from it, the test changes a field of Form1 and calls
// End, then compares the file, its folder and stderr with what it expects. File and hooks must be
// set before TTestProgram is constructed, stderr redirected before End. Only the file-size test
// forks, since its limit holds for a whole process.
const std::string kChosen = "[setup]\r\nkahi=3\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n";

// Sorted because a directory is iterated in no fixed order, while callers compare with a literal
// list.
std::vector<std::string> EntriesBeside(const std::string& file)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One leftover is cut off in the middle of a key, the other is empty. "backup" has six characters
// like their suffixes, so length alone must not decide what is removed.
TEST(SettingsFile, TheStartRemovesTemporariesAKilledRunLeft)
{
    TTestOptions options;
    options.settingsText = kChosen;
    options.prepareSettings = [](const std::string& file) {
        std::ofstream(file + ".k3Xq9Z") << "[setup]\r\nka";
        std::ofstream(file + ".Ab12Cd");
        std::ofstream(file + ".backup") << "mine";
    };
    TTestProgram program(options);
    EXPECT_EQ(program.Form1().kahi, 3);
    EXPECT_EQ(EntriesBeside(program.SettingsFile()), (std::vector<std::string>{"lvt.ini", "lvt.ini.backup"}));
}

// The one line a failed write leaves on stderr, or what stderr held instead.
bool SaysTheSettingsWereNotKept(const std::string& errors, const std::string& why)
{
    return std::count(errors.begin(), errors.end(), '\n') == 1
           && errors.find("lorvanta: the settings could not be kept in ") == 0 && errors.find(why) != std::string::npos;
}

// The child reports by exit code and through the pipe, since a failed EXPECT in it would not reach
// the parent's test result.
TEST(SettingsFile, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    // A pipe: a file would be cut by the limit too.
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    // In a child: the limit would otherwise end the process with SIGXFSZ.
    pid_t child = fork();
    if (child == 0) {
        // The inner block destroys program before _exit, which runs no destructors itself.
        int result = 0;
        {
            TTestOptions options;
            options.settingsText = "[setup]\r\nkahi=2\r\n";
            TTestProgram program(options);
            program.Form1().kahi = 3;
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Even the first line, "[setup]" with CR and LF, takes 9 bytes. Only the soft limit
            // changes, and only after the constructor, so the setup's own writes are not cut.
            limit.rlim_cur = 8; // less than the new file needs
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(10);
            dup2(errors[1], 2);
            program.End();
            if (program.SettingsText() != "[setup]\r\nkahi=2\r\n")
                result = 11;
            else if (EntriesBeside(program.SettingsFile()) != std::vector<std::string>{"lvt.ini"})
                result = 12;
        }
        _exit(result);
    }
    // The parent's copy of the write end must go, or read would never see the end of the pipe.
    // Reading before waitpid also keeps a child with much to say from blocking on a full pipe.
    close(errors[1]);
    std::string said;
    char chunk[256];
    for (ssize_t n; (n = read(errors[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: file changed, 12: a temporary was left";
    EXPECT_TRUE(SaysTheSettingsWereNotKept(said, "File too large")) << said;
}

// Every write that fails keeps the old file and says so, with the reason, in one line.
TEST(SettingsFile, AWriteThatFailsKeepsTheOldFileAndSaysWhy)
{
    constexpr std::uintmax_t kHugeFile = 500u << 20;
    struct TCase {
        const char* name;
        std::function<void(const std::string&)> prepare;
        const char* why;
    };
    const TCase cases[] = {
        {"read-only file", [](const std::string& file) { fs::permissions(file, fs::perms::owner_read); }, "read-only"},
        {"a 500 MB file", [](const std::string& file) { fs::resize_file(file, kHugeFile); }, "larger than 1 MiB"},
        {"a folder in its place",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "cannot be read"},
    };
    for (const TCase& c : cases) {
        TTestOptions options;
        options.settingsText = kChosen;
        options.prepareSettings = c.prepare;
        TTestProgram program(options);
        // A folder has no portable file size, so 0 stands for it and skips the size comparison
        // below. The 500 MB file is compared by size alone, without reading it.
        const auto before = fs::status(program.SettingsFile()).type() == fs::file_type::regular
                                ? fs::file_size(program.SettingsFile())
                                : 0;
        program.Form1().kahi = 1;
        testing::internal::CaptureStderr();
        program.End();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(SaysTheSettingsWereNotKept(said, c.why)) << c.name << ": " << said;
        if (before > 0) {
            EXPECT_EQ(fs::file_size(program.SettingsFile()), before) << c.name;
        }
        EXPECT_EQ(EntriesBeside(program.SettingsFile()), std::vector<std::string>{"lvt.ini"}) << c.name;
    }
}

TEST(SettingsFile, AWriteThatSucceedsSaysNothing)
{
    TTestProgram program;
    program.Form1().kahi = 2;
    testing::internal::CaptureStderr();
    program.End();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(program.SettingsText().find("kahi=2"), std::string::npos);
}

TEST(SettingsFile, ALinkedFileStaysALinkAndAReadOnlyOneStaysAsItIs)
{
    const std::string folder = MakeScratchFolder("lvt-dotfiles-");
    // An empty name would put target at "/lvt.ini".
    ASSERT_FALSE(folder.empty());
    const std::string target = folder + "/lvt.ini";
    std::ofstream(target, std::ios::binary) << kChosen;
    {
        TTestOptions options;
        // No settingsText here: create_symlink throws if the name is already taken.
        options.prepareSettings = [&](const std::string& file) { fs::create_symlink(target, file); };
        TTestProgram program(options);
        EXPECT_EQ(program.Form1().welche, 1);
        program.Form1().kahi = 1;
        program.End();
        // A new file renamed over the link would replace it with a regular file; is_symlink looks
        // at the link itself.
        EXPECT_TRUE(fs::is_symlink(program.SettingsFile()));
        EXPECT_EQ(program.SettingsText(), "[setup]\r\nkahi=1\r\nhigf=2\r\nweka=1\r\nton=0\r\nein=1\r\n");
    }
    {
        TTestOptions options;
        options.settingsText = kChosen;
        // Renaming needs write permission on the folder, not on the file, so the mode alone would
        // not prevent a replacement.
        options.prepareSettings = [](const std::string& file) { fs::permissions(file, fs::perms::owner_read); };
        TTestProgram program(options);
        EXPECT_EQ(program.Form1().kahi, 3);
        program.Form1().kahi = 1;
        program.End();
        EXPECT_EQ(program.SettingsText(), kChosen) << "the player made it read-only";
    }
    fs::remove_all(folder);
}

} // namespace
