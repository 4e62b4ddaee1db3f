#include "shell/settings.h"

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

constexpr const char* kDefaultFile = "[setup]\r\nkahi=1\r\nhigf=0\r\nweka=0\r\nton=1\r\nein=0\r\n";

class SettingsTest : public ::testing::Test {
protected:
    TScratchFolder folder;
    std::string path = folder / "lvt.ini";
};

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
    const Case cases[] = {
        {"kahi=3\r\nhigf=1\r\nweka=2\r\nton=0\r\nein=1", {3, 1, 2, false, true}},
        {"higf=0x2", {1, 2, 0, true, false}},
        {"higf=$2", {1, 2, 0, true, false}},
        {"kahi=abc", {1, 0, 0, true, false}},
        {"ton=true\r\nein=true", {1, 0, 0, true, false}},
        {"ton=0\r\nein=5", {1, 0, 0, false, true}},
        {"higf=258", {1, 2, 0, true, false}},   // low 8 bits
        {"higf=-254", {1, 2, 0, true, false}},  // low 8 bits of the two's complement
        {"higf=3", {1, 0, 0, true, false}},     // out of range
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
    WriteText(path, "[setup]\r\nkahi=1\r\nhigf=258\r\nweka=0\r\nton=1\r\nein=0\r\n");
    ASSERT_TRUE(WriteSettings(path, ReadSettings(path)));
    EXPECT_EQ(ReadText(path), "[setup]\r\nkahi=1\r\nhigf=2\r\nweka=0\r\nton=1\r\nein=0\r\n");
}

TEST_F(SettingsTest, WriteKeepsOtherSectionsAndComments)
{
    WriteText(path, "; Kommentar\r\n[vorher]\r\na=1\r\n[setup]\r\nkahi=2\r\n; mitten\r\n\r\n[nachher]\r\nb=2\r\n");
    ASSERT_TRUE(WriteSettings(path, TSettings{3, 1, 2, false, true}));
    EXPECT_EQ(ReadText(path), "; Kommentar\r\n[vorher]\r\na=1\r\n[setup]\r\nkahi=3\r\n; mitten\r\n"
                              "higf=1\r\nweka=2\r\nton=0\r\nein=1\r\n\r\n[nachher]\r\nb=2\r\n");
    ExpectSettings(ReadSettings(path), TSettings{3, 1, 2, false, true}, "read back");
}

TEST_F(SettingsTest, UnwritableFileIsReported)
{
    EXPECT_FALSE(WriteSettings(folder / "missing/lvt.ini", TSettings{}));
}

TEST(SpezialOrdner, DocumentsFolderEndsWithSlash)
{
    TScratchFolder home;
    TEnvironment env;
    env.Set("HOME", home.Path());
    env.Set("XDG_CONFIG_HOME", home.Path());
    EXPECT_EQ(SpezialOrdner(5), home.Path() + "/");
    for (int other : {0, 4, 6, -1})
        EXPECT_EQ(SpezialOrdner(other), "") << other;
}

} // namespace
