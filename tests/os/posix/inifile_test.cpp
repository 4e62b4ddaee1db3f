// The INI file's writes where POSIX files differ: permission bits, links, FIFOs, read-only
// folders, a file-size limit.
#include "platform/os/atomicfile.h"
#include "platform/os/inifile.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/os/scratch.h"

namespace {

// The file lvt.ini does not exist until a test writes it. path is built from folder, so folder has
// to stay declared first.
class IniFilePosixTest : public ::testing::Test {
protected:
    TScratchFolder folder;
    std::string path = folder / "lvt.ini";
};

TEST_F(IniFilePosixTest, WriteKeepsThePermissionBits)
{
    WriteText(path, "[setup]\r\n");
    // 0640 is neither the 0600 that mkstemp gives a new file nor the 0644 that a plain create
    // gives under the common umask 022, so a replacement that did not copy the mode would show.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniFilePosixTest, WriteGoesThroughALinkToItsTarget)
{
    TScratchFolder dotfiles;
    const std::string target = dotfiles / "lvt.ini";
    // The first link is absolute, the second relative. The relative one counts from the folder
    // that holds the link, so it leads to the target because both scratch folders sit side by
    // side.
    for (const std::string& link :
         {target, std::string("../") + std::filesystem::path(dotfiles.Path()).filename().string() + "/lvt.ini"}) {
        WriteText(target, "[setup]\r\nkahi=3\r\n");
        std::filesystem::remove(path);
        std::filesystem::create_symlink(link, path);
        ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "2")) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << link << ": the link was replaced by a file";
        EXPECT_EQ(ReadText(target), "[setup]\r\nkahi=2\r\n") << link;
        // Looks for leftover temporaries at both ends: next to the target and next to the link.
        EXPECT_EQ(dotfiles.Entries(), std::vector<std::string>{"lvt.ini"}) << link;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"}) << link;
    }
    // A link to a file not made yet: the file is made where the link leads.
    std::filesystem::remove(target);
    // path is still the relative link of the loop's last round, now dangling.
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(target), "[setup]\r\nkahi=1\r\n");
    // A loop of links is no file to write.
    std::filesystem::remove(target);
    // path leads to target and target back to path, so following them never ends at a file.
    std::filesystem::create_symlink(path, target);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(IniFilePosixTest, AReadOnlyFileIsReadButNeverWritten)
{
    const std::string before = "[setup]\r\nkahi=3\r\n";
    WriteText(path, before);
    // The folder stays writable, so replacing the file by a rename would get past its 0400. Under
    // root even a plain open for writing would succeed, so the refusal has to come from the mode
    // bits.
    chmod(path.c_str(), 0400);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("setup", "kahi", 1), 3);
    EXPECT_FALSE(ini.WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(path), before);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0400u);
}

TEST_F(IniFilePosixTest, StaleTemporariesOfOursAreRemoved)
{
    WriteText(path, "[setup]\r\n");
    // These have six letters or digits after the file's name and a dot, and below they get content
    // that breaks off inside a key, as an interrupted write leaves it.
    const std::vector<std::string> ours = {"lvt.ini.a1B2c3", "lvt.ini.ZZZZZZ", "lvt.ini.000000"};
    // lvt.ini.backup also has six letters after the dot, so a match on length and alphabet alone
    // would delete a user's file. The others miss by length, by a character, by the name in front,
    // or by not being a regular file.
    const std::vector<std::string> kept = {
        "lvt.ini",        "lvt.ini.backup", "lvt.ini.abc", "lvt.ini.a1B2c3d", "lvt.ini.a1-2c3", "other.a1B2c3",
        "lvt.ini.Q1w2E3", // a folder
        "lvt.ini.Z9y8X7", // a link
    };
    for (const std::string& name : ours)
        WriteText(folder / name, "[setup]\r\nka");
    // lvt.ini is already there and is skipped here, so that it is not overwritten with "mine".
    for (const std::string& name : kept) {
        if (name == "lvt.ini.Q1w2E3")
            std::filesystem::create_directory(folder / name);
        else if (name == "lvt.ini.Z9y8X7")
            std::filesystem::create_symlink(path, folder / name);
        else if (name != "lvt.ini")
            WriteText(folder / name, "mine");
    }
    RemoveStaleTemporaries(path);
    std::vector<std::string> left = folder.Entries();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST_F(IniFilePosixTest, HugeBinaryAndSpecialFilesReadAsDefaults)
{
    // The 17 bytes in front push the file over the cap. They hold a valid kahi=3, so reading just
    // the beginning would answer 3 instead of the default 1.
    std::string huge = "[setup]\r\nkahi=3\r\n" + std::string(TIniFile::kLargestFile, 'x');
    std::string binary;
    // 7919 is odd, so any 256 bytes in a row hold every byte value once, zero included, and the
    // content is the same on each run.
    for (int i = 0; i < 200000; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    // A number of 100000 digits fits no int; the default has to come back, not a cut-off value.
    std::string longLine = "[setup]\r\nkahi=" + std::string(100000, '3') + "\r\n";
    for (const std::string& content : {huge, binary, longLine}) {
        WriteText(path, content);
        EXPECT_EQ(TIniFile(path).ReadInteger("setup", "kahi", 1), 1);
    }
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); // would block a plain open for reading
    EXPECT_EQ(TIniFile(path).ReadInteger("setup", "kahi", 1), 1);
}

TEST_F(IniFilePosixTest, DoesNotRewriteWhatItCannotReadWhole)
{
    const std::string huge = "[setup]\r\n" + std::string(TIniFile::kLargestFile, 'x');
    WriteText(path, huge);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(path), huge);

    // 9 bytes of header and kLargestFile - 12 bytes of filler make a file 3 bytes under the cap,
    // so it can be read whole. The new line kahi=1 with its line end needs 8 more, which is at
    // least 5 too many.
    const std::string almostFull = "[setup]\r\n" + std::string(TIniFile::kLargestFile - 12, 'x');
    WriteText(path, almostFull);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1")) << "the result would be over the cap";
    EXPECT_EQ(ReadText(path), almostFull);

    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
}

// The first three travel as the child's exit status and are cast back by the parent, so they must
// stay within 0 to 255. kCrashed stands for a child that did not exit by itself.
enum TChildResult { kWritten = 0, kRefused = 1, kNotPrepared = 2, kCrashed = 3 };

// Runs `write` in a child process. `prepare` runs in the child first (to drop privileges
// or limit the file size) and answers false when it could not.
TChildResult WriteInChild(const std::function<bool()>& prepare, const std::function<bool()>& write)
{
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be printed twice. The callbacks may capture by reference, since the child
    // has its own copy of the memory.
    pid_t child = fork();
    if (child == 0)
        _exit(!prepare() ? kNotPrepared : write() ? kWritten : kRefused);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? static_cast<TChildResult>(WEXITSTATUS(status)) : kCrashed;
}

// Serves as user and group id. The group is changed first, because after setuid the process may no
// longer change it.
constexpr uid_t kNobody = 65534;

// Root ignores permission bits, so such writes run as an ordinary user.
bool AsOrdinaryUser() { return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0); }

// Makes the folder read-only (and, under root, the folder and file the ordinary user's).
void MakeFolderReadOnly(const TScratchFolder& folder, const std::string& path)
{
    // The child gives up root later, so the folder and the file must belong to the user it
    // becomes. A failed ASSERT leaves just this helper, not the test that called it.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    // 0555 still lets the file be found and opened, but nothing can be created, renamed or removed
    // in the folder.
    chmod(folder.Path().c_str(), 0555);
}

TEST_F(IniFilePosixTest, AFileInAFolderWithoutRoomForATemporaryIsRewrittenInPlace)
{
    // The first content shrinks from 29 to 25 bytes, so without a truncation 4 old bytes would
    // stay at the end. The second grows from 9 to 17.
    for (const std::string before : {"[setup]\r\nkahi=3\r\nhigf=12345\r\n", "[setup]\r\n"}) {
        WriteText(path, before);
        MakeFolderReadOnly(folder, path);
        auto write = [&] { return static_cast<bool>(TIniFile(path).WriteString("setup", "higf", "0")); };
        EXPECT_EQ(WriteInChild(AsOrdinaryUser, write), kWritten) << before;
        // Gives the write permission back, so that the folder's entries can be removed again.
        chmod(folder.Path().c_str(), 0700);
        const std::string after = before.size() > 12 ? "[setup]\r\nkahi=3\r\nhigf=0\r\n" : "[setup]\r\nhigf=0\r\n";
        EXPECT_EQ(ReadText(path), after) << "longer and shorter than before";
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"});
    }
}

TEST_F(IniFilePosixTest, FailedWriteLeavesTheOldFile)
{
    const std::string before = "[setup]\r\nkahi=3\r\n";
    auto write = [&] { return static_cast<bool>(TIniFile(path).WriteString("setup", "higf", "0")); };
    struct Case {
        std::string name;
        std::function<bool()> prepare;
    };
    const Case cases[] = {
        {"read-only folder, no file yet", AsOrdinaryUser},
        {"disk full",
         [] {
             signal(SIGXFSZ, SIG_IGN); // so the write fails instead of the process
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // The limit holds for the child alone. At 20 bytes the 17 old ones fit, but the new
             // content breaks off partway, which is where a half-written file could take the old
             // one's place.
             limit.rlim_cur = 20; // the new content needs 25 bytes
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         }},
    };
    for (const Case& c : cases) {
        WriteText(path, before);
        const bool noFile = c.name == "read-only folder, no file yet";
        if (noFile) {
            std::filesystem::remove(path);
            // There is no file to hand over in this case, so the folder is passed for both
            // arguments; a chown of the missing file would fail under root.
            MakeFolderReadOnly(folder, folder.Path());
        }
        EXPECT_EQ(WriteInChild(c.prepare, write), kRefused) << c.name;
        chmod(folder.Path().c_str(), 0700);
        if (noFile) {
            EXPECT_TRUE(folder.Entries().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(ReadText(path), before) << c.name;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"}) << c.name << ": a temporary was left";
    }
}

} // namespace
