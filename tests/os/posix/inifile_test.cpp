#include "platform/os/atomicfile.h"
#include "platform/os/inifile.h"
#include "platform/os/inisyntax.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/os/scratch.h"

namespace {

TEST(IniInteger, ReadsDecimalAndBothHexForms)
{
    struct Case {
        std::string text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"2", 2}, {"+2", 2}, {"-2", -2}, {"0", 0}, {"007", 7},
        {"0x2", 2}, {"0X1f", 31}, {"$2", 2}, {"$ff", 255}, {"$FFFFFFFF", -1}, {"0x7FFFFFFF", 2147483647},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"0x100000000", std::nullopt},
        {"0x", std::nullopt}, {"0X", std::nullopt}, {"$", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
        {"abc", std::nullopt}, {"true", std::nullopt}, {"1.5", std::nullopt}, {"2a", std::nullopt},
        {"- 2", std::nullopt}, {"0xg", std::nullopt}, {"-0x2", std::nullopt}, {"$-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInteger(c.text), c.expected) << '"' << c.text << '"';
}

class IniFileTest : public ::testing::Test {
protected:
    TScratchFolder folder;
    std::string path = folder / "lvt.ini";
};

TEST_F(IniFileTest, ReadsValuesByTheReadingRules)
{
    WriteText(path, "kahi=9\r\n"                 // before any section: belongs to none
                    "[Other]\r\nhigf=7\r\n"
                    "[ SETUP ]\r\n"
                    "  KAHI =  3 \t\r\n"
                    ";weka=2\r\n"                // a comment, no key
                    "ton\r\n"                     // no '=': no key
                    "name=a=b\r\n"
                    "kahi=1\r\n"                 // the first one counts
                    "empty=\r\n"
                    "[setup]\r\nweka=1\r\n"      // a second section of that name is not read
                    "[last]\nlf=5");             // LF only, no final line end
    TIniFile ini(path);
    struct Case {
        std::string section, key, text;
        int number;
    };
    const Case cases[] = {
        {"setup", "kahi", "3", 3},
        {"Setup", "Kahi", "3", 3},
        {"setup", "higf", "def", -1},
        {"other", "HIGF", "7", 7},
        {"setup", "weka", "def", -1},
        {"setup", ";weka", "2", 2},
        {"setup", "ton", "def", -1},
        {"setup", "name", "a=b", -1},
        {"setup", "empty", "", -1},
        {"last", "lf", "5", 5},
        {"missing", "kahi", "def", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.text) << c.section << "/" << c.key;
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -1), c.number) << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, ReadBoolIsAnIntegerNotZero)
{
    WriteText(path, "[setup]\r\nzero=0\r\nfive=5\r\nword=true\r\nhex=$0\r\n");
    TIniFile ini(path);
    struct Case {
        std::string key;
        bool def, expected;
    };
    const Case cases[] = {
        {"zero", true, false}, {"five", false, true}, {"word", true, true}, {"word", false, false},
        {"hex", true, false}, {"missing", true, true}, {"missing", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadBool("setup", c.key, c.def), c.expected) << c.key << " default " << c.def;
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("setup", "kahi", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("setup", "kahi", 4), 4);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, WriteChangesOnlyItsKey)
{
    struct Case {
        std::string name, before, key, value, after;
    };
    const std::string longLine = "kahi=" + std::string(5000, '9');
    const Case cases[] = {
        {"replaced in place, other lines kept", "[a]\r\nx=1\r\n[setup]\r\n; note\r\nkahi=3\r\nhigf=1\r\n",
         "kahi", "1", "[a]\r\nx=1\r\n[setup]\r\n; note\r\nkahi=1\r\nhigf=1\r\n"},
        {"case-insensitive names", "[SETUP]\r\nKAHI=3\r\n", "kahi", "2", "[SETUP]\r\nkahi=2\r\n"},
        {"LF-only neighbours kept", "[setup]\nkahi=3\nhigf=1\n", "kahi", "1", "[setup]\nkahi=1\r\nhigf=1\n"},
        {"appended at the end of its section", "[setup]\r\nkahi=1\r\n\r\n[other]\r\nx=1\r\n", "higf", "0",
         "[setup]\r\nkahi=1\r\nhigf=0\r\n\r\n[other]\r\nx=1\r\n"},
        {"section without keys", "[setup]\r\n[other]\r\n", "kahi", "1", "[setup]\r\nkahi=1\r\n[other]\r\n"},
        {"header without line end", "[setup]", "kahi", "1", "[setup]\r\nkahi=1\r\n"},
        {"comment is no key", "[setup]\r\n;kahi=5\r\n", "kahi", "1", "[setup]\r\n;kahi=5\r\nkahi=1\r\n"},
        {"missing section at the end", "; mine\r\n[other]\r\nx=1\r\n", "kahi", "1",
         "; mine\r\n[other]\r\nx=1\r\n[setup]\r\nkahi=1\r\n"},
        {"last line without line end", "[other]\r\nx=1", "kahi", "1", "[other]\r\nx=1\r\n[setup]\r\nkahi=1\r\n"},
        {"empty file", "", "kahi", "1", "[setup]\r\nkahi=1\r\n"},
        {"lone CR at the end ends the last line", "[fremd]\r\nzahl=5\r", "kahi", "1",
         "[fremd]\r\nzahl=5\r[setup]\r\nkahi=1\r\n"},
        {"lone CR ends a line within the file", "[setup]\rkahi=3\rhigf=1\r", "kahi", "1",
         "[setup]\rkahi=1\r\nhigf=1\r"},
        {"binary bytes kept", std::string("[setup]\r\n\x01\xff\0z\r\n", 15), "kahi", "1",
         std::string("[setup]\r\n\x01\xff\0z\r\nkahi=1\r\n", 23)},
        {"overlong line kept, not taken as the key", "[setup]\r\n" + longLine + "\r\n", "kahi", "1",
         "[setup]\r\n" + longLine + "\r\nkahi=1\r\n"},
    };
    for (const Case& c : cases) {
        WriteText(path, c.before);
        TIniFile ini(path);
        EXPECT_TRUE(ini.WriteString("setup", c.key, c.value)) << c.name;
        EXPECT_EQ(ReadText(path), c.after) << c.name;
        EXPECT_EQ(ini.ReadString("setup", c.key, "def"), c.value) << c.name;
    }
}

TEST_F(IniFileTest, LoneCarriageReturnEndsALine)
{
    WriteText(path, "[fremd]\r\nzahl=5\r");
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("fremd", "zahl", -1), 5) << "the value took a line end into it";
    WriteText(path, "[setup]\rkahi=3\rhigf=2");
    EXPECT_EQ(ini.ReadInteger("setup", "kahi", -1), 3);
    EXPECT_EQ(ini.ReadInteger("setup", "higf", -1), 2);
}

TEST_F(IniFileTest, WriteCreatesAMissingFile)
{
    TIniFile ini(path);
    EXPECT_TRUE(ini.WriteInteger("setup", "kahi", -3));
    EXPECT_TRUE(ini.WriteBool("setup", "ton", true));
    EXPECT_TRUE(ini.WriteBool("setup", "ein", false));
    EXPECT_EQ(ReadText(path), "[setup]\r\nkahi=-3\r\nton=1\r\nein=0\r\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"});
}

TEST_F(IniFileTest, WriteKeepsThePermissionBits)
{
    WriteText(path, "[setup]\r\n");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniFileTest, WriteGoesThroughALinkToItsTarget)
{
    TScratchFolder dotfiles;
    const std::string target = dotfiles / "lvt.ini";
    for (const std::string& link : {target, std::string("../") + std::filesystem::path(dotfiles.Path()).filename().string() + "/lvt.ini"}) {
        WriteText(target, "[setup]\r\nkahi=3\r\n");
        std::filesystem::remove(path);
        std::filesystem::create_symlink(link, path);
        ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "2")) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << link << ": the link was replaced by a file";
        EXPECT_EQ(ReadText(target), "[setup]\r\nkahi=2\r\n") << link;
        EXPECT_EQ(dotfiles.Entries(), std::vector<std::string>{"lvt.ini"}) << link;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"}) << link;
    }
    // A link to a file not made yet: the file is made where the link leads.
    std::filesystem::remove(target);
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(target), "[setup]\r\nkahi=1\r\n");
    // A loop of links is no file to write.
    std::filesystem::remove(target);
    std::filesystem::create_symlink(path, target);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(IniFileTest, AReadOnlyFileIsReadButNeverWritten)
{
    const std::string before = "[setup]\r\nkahi=3\r\n";
    WriteText(path, before);
    chmod(path.c_str(), 0400);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("setup", "kahi", 1), 3);
    EXPECT_FALSE(ini.WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(path), before);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0400u);
}

TEST_F(IniFileTest, StaleTemporariesOfOursAreRemoved)
{
    WriteText(path, "[setup]\r\n");
    const std::vector<std::string> ours = {"lvt.ini.a1B2c3", "lvt.ini.ZZZZZZ", "lvt.ini.000000"};
    const std::vector<std::string> kept = {
        "lvt.ini", "lvt.ini.backup", "lvt.ini.abc", "lvt.ini.a1B2c3d", "lvt.ini.a1-2c3", "other.a1B2c3",
        "lvt.ini.Q1w2E3", // a folder
        "lvt.ini.Z9y8X7", // a link
    };
    for (const std::string& name : ours)
        WriteText(folder / name, "[setup]\r\nka");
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

TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheFormat)
{
    const std::string before = "[setup]\r\nkahi=1\r\n";
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"setup", "kahi", "1\r\n[evil]"}, {"setup", "ka\nhi", "1"}, {"se\rtup", "kahi", "1"},
        {"set]up", "kahi", "1"}, {"setup", "ka=hi", "1"}, {"setup", "", "1"}, {"", "kahi", "1"},
        {"setup", "[kahi", "1"}, {"setup", "kahi", std::string(kLongestIniLine, '1')},
    };
    for (const Case& c : cases) {
        WriteText(path, before);
        EXPECT_FALSE(TIniFile(path).WriteString(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(ReadText(path), before);
    }
}

TEST_F(IniFileTest, HugeBinaryAndSpecialFilesReadAsDefaults)
{
    std::string huge = "[setup]\r\nkahi=3\r\n" + std::string(TIniFile::kLargestFile, 'x');
    std::string binary;
    for (int i = 0; i < 200000; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    std::string longLine = "[setup]\r\nkahi=" + std::string(100000, '3') + "\r\n";
    for (const std::string& content : {huge, binary, longLine}) {
        WriteText(path, content);
        EXPECT_EQ(TIniFile(path).ReadInteger("setup", "kahi", 1), 1);
    }
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); // would block a plain open for reading
    EXPECT_EQ(TIniFile(path).ReadInteger("setup", "kahi", 1), 1);
}

TEST_F(IniFileTest, DoesNotRewriteWhatItCannotReadWhole)
{
    const std::string huge = "[setup]\r\n" + std::string(TIniFile::kLargestFile, 'x');
    WriteText(path, huge);
    EXPECT_FALSE(TIniFile(path).WriteString("setup", "kahi", "1"));
    EXPECT_EQ(ReadText(path), huge);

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

enum TChildResult { kWritten = 0, kRefused = 1, kNotPrepared = 2, kCrashed = 3 };

// Runs `write` in a child process. `prepare` runs in the child first (to drop privileges
// or limit the file size) and answers false when it could not.
TChildResult WriteInChild(const std::function<bool()>& prepare, const std::function<bool()>& write)
{
    pid_t child = fork();
    if (child == 0)
        _exit(!prepare() ? kNotPrepared : write() ? kWritten : kRefused);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? static_cast<TChildResult>(WEXITSTATUS(status)) : kCrashed;
}

constexpr uid_t kNobody = 65534;

// Root ignores permission bits, so such writes run as an ordinary user.
bool AsOrdinaryUser()
{
    return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

// Makes the folder read-only (and, under root, the folder and file the ordinary user's).
void MakeFolderReadOnly(const TScratchFolder& folder, const std::string& path)
{
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    chmod(folder.Path().c_str(), 0555);
}

TEST_F(IniFileTest, AFileInAFolderWithoutRoomForATemporaryIsRewrittenInPlace)
{
    for (const std::string before : {"[setup]\r\nkahi=3\r\nhigf=12345\r\n", "[setup]\r\n"}) {
        WriteText(path, before);
        MakeFolderReadOnly(folder, path);
        auto write = [&] { return TIniFile(path).WriteString("setup", "higf", "0"); };
        EXPECT_EQ(WriteInChild(AsOrdinaryUser, write), kWritten) << before;
        chmod(folder.Path().c_str(), 0700);
        const std::string after = before.size() > 12 ? "[setup]\r\nkahi=3\r\nhigf=0\r\n" : "[setup]\r\nhigf=0\r\n";
        EXPECT_EQ(ReadText(path), after) << "longer and shorter than before";
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"});
    }
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFile)
{
    const std::string before = "[setup]\r\nkahi=3\r\n";
    auto write = [&] { return TIniFile(path).WriteString("setup", "higf", "0"); };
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
             limit.rlim_cur = 20; // the new content needs 25 bytes
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         }},
    };
    for (const Case& c : cases) {
        WriteText(path, before);
        const bool noFile = c.name == "read-only folder, no file yet";
        if (noFile) {
            std::filesystem::remove(path);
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
