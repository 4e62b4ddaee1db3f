// Replacing the settings file on Windows: UTF-16 paths, a target another process holds
// open, the temporaries of a killed run.
#include "tests/os/windows/peerprocess.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/os/atomicfile.h"
#include "tests/os/scratch.h"

namespace {

// A path for std::filesystem: its narrow strings are not UTF-8 on this system.
std::filesystem::path FsPath(const std::string& utf8) { return Utf16FromUtf8(utf8); }

// A folder named as a German user's might be, below the scratch folder.
std::string NonAsciiFolder(const TScratchFolder& scratch)
{
    // The name is spelled as UTF-8 bytes, so the source file's encoding plays no part. The check
    // mark at its end is not in the Western code page, so a detour through narrow Windows calls
    // would lose it.
    const std::string folder = scratch / "Dokumente \xC3\x84rger \xC3\x9F \xE2\x9C\x93";
    std::filesystem::create_directory(FsPath(folder));
    return folder;
}

// Goes through UTF-16 both ways, so names beyond ASCII survive. Directory order is unspecified,
// hence the sort before lists are compared.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder)))
        names.push_back(Utf8FromUtf16(entry.path().filename().wstring()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFileWindows, WritesAndReadsBelowANonAsciiFolder)
{
    TScratchFolder scratch;
    const std::string folder = NonAsciiFolder(scratch);
    const std::string path = folder + "\\lvt.ini";
    ASSERT_TRUE(ReplaceFile(path, "[setup]\r\nkahi=1\r\n"));
    // The first call creates the file, the second has to replace an existing one.
    ASSERT_TRUE(ReplaceFile(path, "[setup]\r\nkahi=2\r\n"));
    const TFileContent read = ReadFileCapped(path, 1024);
    EXPECT_EQ(read.state, TFileState::Read);
    EXPECT_EQ(read.bytes, "[setup]\r\nkahi=2\r\n");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"lvt.ini"}) << "no temporary is left";
}

TEST(ReplaceFileWindows, ATargetHeldOpenByAnotherProcessStaysWholeAndNoTemporaryIsLeft)
{
    TScratchFolder scratch;
    const std::string folder = NonAsciiFolder(scratch);
    const std::string path = folder + "\\lvt.ini";
    ASSERT_TRUE(ReplaceFile(path, "old"));
    {
        TPeerProcess holder("open \"" + path + "\"");
        // Without waiting for "ready", the replace could run before the peer has opened the file
        // and succeed.
        ASSERT_TRUE(holder.Ready());
        EXPECT_FALSE(ReplaceFile(path, "new content"));
        EXPECT_EQ(ReadFileCapped(path, 1024).bytes, "old");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"lvt.ini"});
    }
    // Leaving the block destroyed the holder, which closes the peer's input and waits for its end,
    // so the handle is gone by now.
    EXPECT_TRUE(ReplaceFile(path, "new content")) << "once the other process has let go";
    EXPECT_EQ(ReadFileCapped(path, 1024).bytes, "new content");
}

TEST(ReplaceFileWindows, AReadOnlyFileOrAFolderIsNeverWritten)
{
    TScratchFolder scratch;
    const std::string path = scratch / "lvt.ini";
    ASSERT_TRUE(ReplaceFile(path, "kept"));
    const std::wstring wide = Utf16FromUtf8(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ReplaceFile(path, "changed"));
    // Made writable again before the scratch folder is removed, as Windows' plain file deletion
    // refuses a read-only file.
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileCapped(path, 1024).bytes, "kept");
    EXPECT_FALSE(ReplaceFile(scratch.Path(), "x"));
    EXPECT_EQ(ReadFileCapped(scratch.Path(), 1024).state, TFileState::Unreadable);
}

TEST(ReplaceFileWindows, StaleTemporariesGoAndNamesAPersonGaveStay)
{
    TScratchFolder scratch;
    const std::string path = scratch / "lvt.ini";
    // Ab12Cd and XYZ789 must go. Ab12Cde is one character too long, and "backup" has six
    // characters too yet stays, so length alone does not decide.
    for (const char* name : {"lvt.ini", "lvt.ini.Ab12Cd", "lvt.ini.XYZ789", "lvt.ini.backup", "lvt.ini.Ab12Cde"})
        WriteText(scratch / name, "x");
    // The suffix looks like a temporary's, but this is a folder and must stay.
    std::filesystem::create_directory(scratch / "lvt.ini.QW12er");
    RemoveStaleTemporaries(path);
    // Byte order puts capitals before small letters, so "lvt.ini.backup" comes last.
    EXPECT_EQ(Entries(scratch.Path()),
              (std::vector<std::string>{"lvt.ini", "lvt.ini.Ab12Cde", "lvt.ini.QW12er", "lvt.ini.backup"}));
}

} // namespace
