/*
 * Checks the folder lookups on POSIX by giving each one a prepared environment and file tree and
 * comparing the returned path as a string. TEnvironment swaps the variables and restores them when
 * it goes out of scope, and TScratchFolder supplies real folders to point them at. Accepted
 * folders come back with one trailing slash, while EnsurePrivateFolder and RuntimeFolder report
 * refusal as an empty string. The variables belong to the whole process, so these tests cannot run
 * side by side in threads.
 */
#include "platform/os/paths.h"
#include "platform/os/posix/userfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include "tests/os/scratch.h"

namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningFile) { EXPECT_EQ(ProgramFolder(), std::string(LV_BINARY_DIR) + "/bin/"); }

TEST(TemporaryFolder, FollowsTmpdir)
{
    struct Case {
        std::optional<std::string> tmpdir;
        std::string expected;
    };
    // An empty TMPDIR counts as unset, and a slash already at the end is not doubled: both
    // /var/tmp and /var/tmp/ give /var/tmp/.
    const Case cases[] = {
        {"/var/tmp", "/var/tmp/"},
        {"/var/tmp/", "/var/tmp/"},
        {"", "/tmp/"},
        {std::nullopt, "/tmp/"},
    };
    for (const Case& c : cases) {
        TEnvironment env;
        env.Set("TMPDIR", c.tmpdir);
        EXPECT_EQ(TemporaryFolder(), c.expected) << c.tmpdir.value_or("(unset)");
    }
}

// A fake home with its own XDG configuration.
class DocumentsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.Set("HOME", home.Path());
        // Without this a configuration folder set on the machine would win over the .config folder
        // of the fake home.
        env.Set("XDG_CONFIG_HOME", std::nullopt);
        std::filesystem::create_directories(home / ".config");
    }

    void WriteUserDirs(const std::string& folder, const std::string& line)
    {
        WriteText(folder + "/user-dirs.dirs", "# written by the XDG tools\n" + line + "\n");
    }

    // Declared before env, so it is destroyed after it: HOME is restored before the folder it
    // named is deleted.
    TScratchFolder home;
    TEnvironment env;
};

TEST_F(DocumentsFolderTest, ReadsTheDocumentsEntry)
{
    std::filesystem::create_directories(home / "Dokumente");
    std::filesystem::create_directories(home / "elsewhere");
    struct Case {
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", home / "Dokumente/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"", home / "Dokumente/"},
        {"  XDG_DOCUMENTS_DIR=\"" + (home / "elsewhere") + "\"  ", home / "elsewhere/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", home.Path() + "/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Fehlt\"", home.Path() + "/"},    // folder missing
        {"XDG_DOCUMENTS_DIR=\"$HOMEDokumente\"", home.Path() + "/"}, // not $HOME
        {"XDG_DOCUMENTS_DIR=\"Dokumente\"", home.Path() + "/"},      // relative
        {"XDG_DOCUMENTS_DIR=$HOME/Dokumente", home.Path() + "/"},    // not quoted
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", home.Path() + "/"},
        {"XDG_MUSIC_DIR=\"$HOME/Dokumente\"", home.Path() + "/"},
    };
    for (const Case& c : cases) {
        // WriteText truncates the file, so each pass sees its own line and nothing of the case
        // before.
        WriteUserDirs(home / ".config", c.line);
        EXPECT_EQ(DocumentsFolder(), c.expected) << c.line;
    }
}

TEST_F(DocumentsFolderTest, UsesXdgConfigHomeWhenAbsolute)
{
    TScratchFolder config;
    std::filesystem::create_directories(home / "Dokumente");
    std::filesystem::create_directories(home / "Andere");
    // The two files name different folders, both present, so the result shows which file was read.
    WriteUserDirs(home / ".config", "XDG_DOCUMENTS_DIR=\"$HOME/Andere\"");
    WriteUserDirs(config.Path(), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"");

    env.Set("XDG_CONFIG_HOME", config.Path());
    EXPECT_EQ(DocumentsFolder(), home / "Dokumente/");
    env.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(DocumentsFolder(), home / "Andere/");
}

TEST_F(DocumentsFolderTest, IsTheHomeWithoutUserDirs) { EXPECT_EQ(DocumentsFolder(), home.Path() + "/"); }

TEST(EnsurePrivateFolder, AcceptsOnlyOwnRealFoldersWithMode0700)
{
    TScratchFolder scratch;
    std::filesystem::create_directory(scratch / "open");
    chmod((scratch / "open").c_str(), 0755);
    std::filesystem::create_directory(scratch / "private");
    chmod((scratch / "private").c_str(), 0700);
    // The link leads to the folder that is accepted by its own name, so being a link is what gets
    // it refused.
    std::filesystem::create_directory_symlink(scratch / "private", scratch / "link");
    WriteText(scratch / "file", "x");

    struct Case {
        std::string name;
        bool accepted;
    };
    // A missing last level is made, but missing-parent/child is refused, as its parent is not made
    // along the way.
    const Case cases[] = {
        {"missing", true}, // created
        {"private", true}, {"open", false}, {"link", false}, {"file", false}, {"missing-parent/child", false},
    };
    for (const Case& c : cases) {
        std::string path = scratch / c.name;
        EXPECT_EQ(EnsurePrivateFolder(path), c.accepted ? path + "/" : "") << c.name;
    }
    // Relies on the loop above having created the folder. The mask 07777 takes in the set-id and
    // sticky bits too, so the mode must be 0700 exactly.
    struct stat st {};
    ASSERT_EQ(stat((scratch / "missing").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(RuntimeFolder, TakesXdgRuntimeDirOnlyWhenPrivate)
{
    TScratchFolder scratch;
    std::filesystem::create_directory(scratch / "private");
    chmod((scratch / "private").c_str(), 0700);
    std::filesystem::create_directory(scratch / "open");
    chmod((scratch / "open").c_str(), 0755);
    TEnvironment env;
    env.Set("XDG_RUNTIME_DIR", scratch / "private");
    EXPECT_EQ(RuntimeFolder(), scratch / "private/");
    env.Set("XDG_RUNTIME_DIR", scratch / "open");
    EXPECT_EQ(RuntimeFolder(), "") << "no shared folder such as /tmp stands in";
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(RuntimeFolder(), "");
}

} // namespace
