// The folders and the version record on Windows.
#include "platform/os/windows/systemapi.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/os/paths.h"
#include "platform/os/versionrecord.h"
#include "platform/os/windows/widestring.h"
#include "shell/settings.h"
#include "tests/os/scratch.h"
#include "programversion.h"

namespace {

// A path for std::filesystem: its narrow strings are not UTF-8 on this system.
std::filesystem::path FsPath(const std::string& utf8) { return Utf16FromUtf8(utf8); }

// ProgramFolder must be an exact prefix of ProgramFile, backslash included, so the rest is the
// bare file name. That name is the test program's own; renaming the program means changing it
// here.
TEST(PathsWindows, TheProgramFolderHoldsTheProgramsOwnFile)
{
    const std::string file = ProgramFile();
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(file.substr(0, folder.size()), folder);
    EXPECT_EQ(file.substr(folder.size()), "test_os.exe");
    EXPECT_TRUE(std::filesystem::exists(FsPath(file)));
}

TEST(PathsWindows, TheTemporaryFolderExistsAndEndsWithABackslash)
{
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(FsPath(folder)));
}

// The documents folder moved to a folder with a name beyond ASCII, put back afterwards: the
// user's shell-folder entry, which the known-folder API reads (Wine has no setter for it).
class MovedDocuments {
public:
    // Saves the current entry before overwriting it. RRF_NOEXPAND returns variables such as
    // %USERPROFILE% as written, so the destructor puts back the same text and not its expansion;
    // type_ keeps the kind of string with it. If nothing can be read, old_ stays empty.
    explicit MovedDocuments(const std::string& folder)
    {
        wchar_t old[MAX_PATH * 4] = {};
        DWORD size = sizeof old;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                         &type_, old, &size)
            == ERROR_SUCCESS)
            old_ = old;
        const std::wstring wide = Utf16FromUtf8(folder);
        // The registry takes sizes in bytes with the terminating zero included, hence the + 1: ten
        // characters take 22 bytes.
        moved_ = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Personal", REG_EXPAND_SZ, wide.c_str(),
                                 static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)))
                 == ERROR_SUCCESS;
    }
    ~MovedDocuments()
    {
        if (!moved_)
            return;
        // An empty old_ is taken to mean that there was no entry, so the value is deleted and not
        // written back as an empty path.
        if (old_.empty())
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Personal");
        else
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Personal", type_, old_.c_str(),
                            static_cast<DWORD>((old_.size() + 1) * sizeof(wchar_t)));
    }
    bool Moved() const { return moved_; }

private:
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    std::wstring old_;
    DWORD type_ = REG_EXPAND_SZ;
    bool moved_ = false;
};

TEST(PathsWindows, TheDocumentsFolderComesWholeThroughANonAsciiName)
{
    TScratchFolder scratch;
    // UTF-8 bytes as escapes, with two-byte letters and a three-byte dash. A hex escape runs on
    // over following hex digits, so the character after one must not be 0 to 9 or a to f.
    const std::string folder = scratch / "J\xC3\xBCrgen \xC3\x96zt\xC3\xBCrk \xE2\x80\x93 Dokumente";
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    std::string windowsFolder = folder;
    // TScratchFolder joins with a slash, while the expected result has backslashes throughout.
    std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
    // Declared after scratch, so the registry entry is restored before the folder is deleted.
    MovedDocuments moved(windowsFolder);
    ASSERT_TRUE(moved.Moved());
    EXPECT_EQ(DocumentsFolder(), windowsFolder + "\\");
}

TEST(PathsWindows, SpezialOrdnerFiveIsTheDocumentsFolder)
{
    const std::string documents = SpezialOrdner(5);
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents, DocumentsFolder());
    EXPECT_EQ(documents.back(), '\\');
    for (int other : {0, 4, 6, -1})
        EXPECT_EQ(SpezialOrdner(other), "") << other;
}

TEST(VersionRecordWindows, TheVersionResourceReadsBackAsMajorAndMinor)
{
    EXPECT_EQ(GetVersion(ProgramFile()), LV_VERSION_SHORT);
    EXPECT_EQ(GetVersion(LV_TEST_MODULE), "") << "a library without a version resource";
    EXPECT_EQ(GetVersion(ProgramFolder() + "no such file.exe"), "");
}

} // namespace
