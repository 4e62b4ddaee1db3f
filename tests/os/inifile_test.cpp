/*
 * Checks how INI files are read and rewritten, down to the exact bytes. The integer rules are
 * tested on plain strings; the other tests put raw text into a file in a scratch folder, work on
 * it through TIniFile and compare the values or the whole file afterwards. Reading is lenient and
 * falls back to the caller's default, while writing changes one line and refuses whatever would
 * not read back as the same key.
 */
#include "platform/os/atomicfile.h"
#include "platform/os/inifile.h"
#include "platform/os/inisyntax.h"

#include <algorithm>
#include <functional>

#include "tests/os/scratch.h"

namespace {

TEST(IniInteger, ReadsDecimalAndBothHexForms)
{
    struct Case {
        std::string text;
        std::optional<int> expected;
    };
    // Decimal numbers must fit a signed int, so 2147483648 is refused. Hex digits are taken as a
    // 32-bit pattern instead, which makes $FFFFFFFF -1, and only a ninth significant digit is too
    // much. A sign goes with decimal numbers only. The smallest int is written as a subtraction
    // because 2147483648 itself is no int literal.
    const Case cases[] = {
        {"2", 2},
        {"+2", 2},
        {"-2", -2},
        {"0", 0},
        {"007", 7},
        {"0x2", 2},
        {"0X1f", 31},
        {"$2", 2},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"0x7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"0X", std::nullopt},
        {"$", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"abc", std::nullopt},
        {"true", std::nullopt},
        {"1.5", std::nullopt},
        {"2a", std::nullopt},
        {"- 2", std::nullopt},
        {"0xg", std::nullopt},
        {"-0x2", std::nullopt},
        {"$-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInteger(c.text), c.expected) << '"' << c.text << '"';
}

class IniFileTest : public ::testing::Test {
protected:
    // Must stay above path, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TScratchFolder folder;
    std::string path = folder / "lvt.ini";
};

TEST_F(IniFileTest, ReadsValuesByTheReadingRules)
{
    WriteText(path, "kahi=9\r\n" // before any section: belongs to none
                    "[Other]\r\nhigf=7\r\n"
                    "[ SETUP ]\r\n"
                    "  KAHI =  3 \t\r\n"
                    ";weka=2\r\n" // a comment, no key
                    "ton\r\n"     // no '=': no key
                    "name=a=b\r\n"
                    "kahi=1\r\n" // the first one counts
                    "empty=\r\n"
                    "[setup]\r\nweka=1\r\n" // a second section of that name is not read
                    "[last]\nlf=5");        // LF only, no final line end
    TIniFile ini(path);
    struct Case {
        std::string section, key, text;
        int number;
    };
    // number is -1, the default, wherever the text is no integer, as for "a=b". An empty value
    // differs from a missing key: ReadString returns the empty text, while ReadInteger still gives
    // the default. A leading semicolon merely belongs to the name, so ";weka" can be read although
    // "weka" is not found.
    const Case cases[] = {
        {"setup", "kahi", "3", 3},   {"Setup", "Kahi", "3", 3},      {"setup", "higf", "def", -1},
        {"other", "HIGF", "7", 7},   {"setup", "weka", "def", -1},   {"setup", ";weka", "2", 2},
        {"setup", "ton", "def", -1}, {"setup", "name", "a=b", -1},   {"setup", "empty", "", -1},
        {"last", "lf", "5", 5},      {"missing", "kahi", "def", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.text) << c.section << "/" << c.key;
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -1), c.number) << c.section << "/" << c.key;
    }
}

// A word such as "true" is no integer, so it gives the default, whichever that is.
TEST_F(IniFileTest, ReadBoolIsAnIntegerNotZero)
{
    WriteText(path, "[setup]\r\nzero=0\r\nfive=5\r\nword=true\r\nhex=$0\r\n");
    TIniFile ini(path);
    struct Case {
        std::string key;
        bool def, expected;
    };
    const Case cases[] = {
        {"zero", true, false}, {"five", false, true},   {"word", true, true},      {"word", false, false},
        {"hex", true, false},  {"missing", true, true}, {"missing", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadBool("setup", c.key, c.def), c.expected) << c.key << " default " << c.def;
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("setup", "kahi", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("setup", "kahi", 4), 4);
    // Reading alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, WriteChangesOnlyItsKey)
{
    struct Case {
        std::string name, before, key, value, after;
    };
    // 5005 characters, more than a line may have to be read as a key.
    const std::string longLine = "kahi=" + std::string(5000, '9');
    // The changed line is written anew with the caller's spelling of the key and a CR LF, even
    // among LF-only lines; all other bytes stay. A new key goes behind its section's last line but
    // before the blank lines that close it. The binary texts need explicit lengths because a zero
    // byte would end them early: 9 for the header line and 6 for the next make 15, and the 8 of
    // the new line make 23.
    const Case cases[] = {
        {"replaced in place, other lines kept", "[a]\r\nx=1\r\n[setup]\r\n; note\r\nkahi=3\r\nhigf=1\r\n", "kahi", "1",
         "[a]\r\nx=1\r\n[setup]\r\n; note\r\nkahi=1\r\nhigf=1\r\n"},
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
        // The object that wrote must also read the new value, which for the overlong line means
        // "1" and not the nines.
        EXPECT_EQ(ini.ReadString("setup", c.key, "def"), c.value) << c.name;
    }
}

TEST_F(IniFileTest, LoneCarriageReturnEndsALine)
{
    WriteText(path, "[fremd]\r\nzahl=5\r");
    ASSERT_TRUE(TIniFile(path).WriteString("setup", "kahi", "1"));
    TIniFile ini(path);
    // If the lone CR did not count as a line end, the section header written behind it would
    // become part of the value.
    EXPECT_EQ(ini.ReadInteger("fremd", "zahl", -1), 5) << "the value took a line end into it";
    // The file is replaced while ini exists, and ini must return the new contents, so it may not
    // hold on to what it read before.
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
    // The folder holds nothing else, so writing leaves no temporary file behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lvt.ini"});
}

// Each case would change the meaning of the file: a line break in the value starts a section of
// its own, "ka=hi" would read back as key "ka", and "[kahi" would look like a header. The last
// value has the full line length already, so the key and the '=' make it too long.
TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheFormat)
{
    const std::string before = "[setup]\r\nkahi=1\r\n";
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"setup", "kahi", "1\r\n[evil]"},
        {"setup", "ka\nhi", "1"},
        {"se\rtup", "kahi", "1"},
        {"set]up", "kahi", "1"},
        {"setup", "ka=hi", "1"},
        {"setup", "", "1"},
        {"", "kahi", "1"},
        {"setup", "[kahi", "1"},
        {"setup", "kahi", std::string(kLongestIniLine, '1')},
    };
    for (const Case& c : cases) {
        WriteText(path, before);
        EXPECT_FALSE(TIniFile(path).WriteString(c.section, c.key, c.value)) << c.section << "/" << c.key;
        // A refusal must leave the file as it was, byte for byte.
        EXPECT_EQ(ReadText(path), before);
    }
}

} // namespace
