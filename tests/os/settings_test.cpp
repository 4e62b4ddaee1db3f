/*
 * Checks how the settings file is read and written, down to its exact bytes. Each test owns one
 * path in a scratch folder: raw text is put there, goes through ReadSettings or WriteSettings, and
 * the result is compared field by field or byte for byte. Expected values are positional, in the
 * order kahi, higf, welche, ton, doch; the file holds welche under the key weka and doch under
 * ein. A single replace of the file is also held against five separate key writes, which must
 * leave the same bytes.
 */
#include "shell/settings.h"

#include "platform/os/inifile.h"
#include "tests/os/scratch.h"

namespace {

void ExpectSettings(const TSettings& actual, const TSettings& expected, const std::string& what)
{
    EXPECT_EQ(actual.kahi, expected.kahi) << what;
    EXPECT_EQ(actual.higf, expected.higf) << what;
    EXPECT_EQ(actual.welche, expected.welche) << what;
    EXPECT_EQ(actual.ton, expected.ton) << what;
    EXPECT_EQ(actual.doch, expected.doch) << what;
}

class SettingsTest : public TSettingsFileTest {};

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndWritesSixLines)
{
    TSettings read = ReadSettings(path);
    ExpectSettings(read, TSettings{1, 0, 0, true, false}, "no file");
    EXPECT_TRUE(WriteSettings(path, read));
    EXPECT_EQ(ReadText(path), kDefaultFile);
}

TEST_F(SettingsTest, ReadsEachValueByItsRules)
{
    struct Case {
        std::string lines;
        TSettings expected;
    };
    // A key missing from the lines is expected at its default, so each row shows only its own
    // effect. 258 is 0x102 and -254 ends in the byte 0x02, so both read as 2, while 3 and 255 stay
    // out of range after the cut and fall back to 0. Since ton defaults to true, only ein=true
    // staying false shows that the word is not taken for a number.
    const Case cases[] = {
        {"kahi=3\r\nhigf=1\r\nweka=2\r\nton=0\r\nein=1", {3, 1, 2, false, true}},
        {"higf=0x2", {1, 2, 0, true, false}},
        {"higf=$2", {1, 2, 0, true, false}},
        {"kahi=abc", {1, 0, 0, true, false}},
        {"ton=true\r\nein=true", {1, 0, 0, true, false}},
        {"ton=0\r\nein=5", {1, 0, 0, false, true}},
        {"higf=258", {1, 2, 0, true, false}},  // low 8 bits
        {"higf=-254", {1, 2, 0, true, false}}, // low 8 bits of the two's complement
        {"higf=3", {1, 0, 0, true, false}},    // out of range
        {"higf=255", {1, 0, 0, true, false}},
        {"kahi=0\r\nweka=3", {1, 0, 0, true, false}},
        {"kahi=4\r\nweka=-1", {1, 0, 0, true, false}},
        {"KAHI = 2 \r\nWeka=\t1", {2, 0, 1, true, false}},
    };
    for (const Case& c : cases) {
        WriteText(path, "[setup]\r\n" + c.lines + "\r\n");
        ExpectSettings(ReadSettings(path), c.expected, c.lines);
    }
}

TEST_F(SettingsTest, ValueOfLowBitsIsWrittenBack)
{
    // The file keeps 258 until the write, which stores the value as read, 2, and not the original
    // text.
    WriteText(path, "[setup]\r\nkahi=1\r\nhigf=258\r\nweka=0\r\nton=1\r\nein=0\r\n");
    ASSERT_TRUE(WriteSettings(path, ReadSettings(path)));
    EXPECT_EQ(ReadText(path), "[setup]\r\nkahi=1\r\nhigf=2\r\nweka=0\r\nton=1\r\nein=0\r\n");
}

TEST_F(SettingsTest, WriteKeepsOtherSectionsAndComments)
{
    // kahi is replaced where it stands; the four missing keys go after the section's last
    // non-blank line, so the blank line before the next section stays.
    WriteText(path, "; Kommentar\r\n[vorher]\r\na=1\r\n[setup]\r\nkahi=2\r\n; mitten\r\n\r\n[nachher]\r\nb=2\r\n");
    ASSERT_TRUE(WriteSettings(path, TSettings{3, 1, 2, false, true}));
    EXPECT_EQ(ReadText(path), "; Kommentar\r\n[vorher]\r\na=1\r\n[setup]\r\nkahi=3\r\n; mitten\r\n"
                              "higf=1\r\nweka=2\r\nton=0\r\nein=1\r\n\r\n[nachher]\r\nb=2\r\n");
    ExpectSettings(ReadSettings(path), TSettings{3, 1, 2, false, true}, "read back");
}

// The five keys as five single writes would leave them, for comparison.
std::string FiveSingleWrites(const std::string& path, const TSettings& s)
{
    TIniFile ini(path);
    for (const auto& [key, value] : SettingsValues(s))
        EXPECT_TRUE(ini.WriteString("setup", key, value)) << key;
    // Read while ini still exists, so each WriteString must already have reached the disk.
    return ReadText(path);
}

TEST_F(SettingsTest, OneReplaceGivesTheBytesOfFiveSingleWrites)
{
    const TSettings chosen{2, 1, 2, false, true};
    const std::string befores[] = {
        "",
        "[setup]\r\nkahi=1\r\nhigf=0\r\nweka=0\r\nton=1\r\nein=0\r\n",
        "; mine\r\n[other]\r\nx=1",
        "[SETUP]\nein=0\nKAHI=3\n\n[b]\r\ny=2\r\n",
        "[setup]\rhigf=2\r",
        "[setup]\r\nton=0\r\n[setup]\r\nkahi=3\r\n",
    };
    for (const std::string& before : befores) {
        WriteText(path, before);
        const std::string single = FiveSingleWrites(path, chosen);
        // The single writes changed the file, so the same start is laid down again.
        WriteText(path, before);
        ASSERT_TRUE(WriteSettings(path, chosen));
        EXPECT_EQ(ReadText(path), single) << before;
    }
}

// The folder "missing" is not created, so the write has nowhere to put its file.
TEST_F(SettingsTest, UnwritableFileIsReported) { EXPECT_FALSE(WriteSettings(folder / "missing/lvt.ini", TSettings{})); }

} // namespace
