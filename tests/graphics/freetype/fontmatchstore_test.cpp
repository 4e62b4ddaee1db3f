// The default family's matches kept between runs: read back only while nothing they were
// stamped with has changed, and never from a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/graphics/freetype/fontmatchstore.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

// Checks a small text file that keeps font matches between runs. Writing stamps the file with an
// environment string and the state of some places on disk; reading gives the matches back only if
// both still agree, and otherwise answers nothing. The fixture builds such places in a scratch
// folder and writes a valid store before each test, which then changes a place, the text or the
// values to be written. The last test covers the functions that derive the store's path, the
// user's configuration places and the environment string from variables.
constexpr const char* kEnvironment = "fontconfig 21401\tHOME=/home/player";

// The stream is a temporary and closes at the end of the statement, so the text is in the file
// before the caller goes on.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontMatchStore : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeScratchFolder("lvt-fontmatches-");
        ASSERT_FALSE(folder_.empty());
        conf_ = folder_ + "/fonts.conf";
        fonts_ = folder_ + "/fonts";
        // Stamp removes this folder and never creates it, yet lists it among the places: its
        // absence is recorded too, and creating it later must count as a change.
        missing_ = folder_ + "/conf.d";
        store_ = folder_ + "/cache/lorvanta/fontmatches";
        // The two entries differ in what could get lost: a path with a space and index 0, and a
        // collection index of 3 with the style flags set.
        matches_ = {{"arial", false, false, {"/usr/share/fonts/Sans Regular.ttf", 0, false, false, true}},
                    {"arial", true, true, {"/usr/share/fonts/Sans.ttc", 3, true, true, true}}};
        Stamp();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The places as a run found them, an hour ago, and the store written with their stamps:
    // a change now differs even where the file times are coarser than the test is quick.
    void Stamp()
    {
        // Clearing everything first lets Stamp be called repeatedly in one test, whatever the
        // previous change left behind. The cache folder goes as well, so writing has to create the
        // store's parent folders.
        for (const std::string& place : {conf_, fonts_, missing_, folder_ + "/cache"})
            fs::remove_all(place);
        WriteText(conf_, "<fontconfig/>");
        fs::create_directory(fonts_);
        for (const std::string& place : {conf_, fonts_})
            fs::last_write_time(place, fs::file_time_type::clock::now() - std::chrono::hours(1));
        ASSERT_TRUE(WriteStoredMatches(store_, kEnvironment, {conf_, fonts_, missing_}, matches_));
    }

    // The sizes are asserted first because the loop indexes both lists; a mismatch leaves the
    // helper before reading past the shorter one.
    static void ExpectSame(const std::vector<TStoredMatch>& read, const std::vector<TStoredMatch>& written)
    {
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].family, written[i].family);
            EXPECT_EQ(read[i].bold, written[i].bold);
            EXPECT_EQ(read[i].italic, written[i].italic);
            EXPECT_EQ(read[i].file.path, written[i].file.path);
            EXPECT_EQ(read[i].file.index, written[i].file.index);
            EXPECT_EQ(read[i].file.synthesizeBold, written[i].file.synthesizeBold);
            EXPECT_EQ(read[i].file.synthesizeItalic, written[i].file.synthesizeItalic);
            EXPECT_TRUE(read[i].file.found);
        }
    }

    std::string folder_, conf_, fonts_, missing_, store_;
    std::vector<TStoredMatch> matches_;
};

TEST_F(FontMatchStore, ReadsBackWhatWasWrittenWhileNothingChanged)
{
    const auto read = ReadStoredMatches(store_, kEnvironment);
    ASSERT_TRUE(read.has_value());
    ExpectSame(*read, matches_);
    // The store's folder is open to its owner alone, whatever permissions the process gives new
    // folders by default.
    EXPECT_EQ(fs::status(folder_ + "/cache/lorvanta").permissions() & fs::perms::all, fs::perms::owner_all);
    // Written again over the old one, as a later run does.
    matches_.pop_back();
    ASSERT_TRUE(WriteStoredMatches(store_, kEnvironment, {conf_}, matches_));
    // If nothing could be read, the empty list fails the size check, where calling value() would
    // throw.
    ExpectSame(ReadStoredMatches(store_, kEnvironment).value_or(std::vector<TStoredMatch>{}), matches_);
}

TEST_F(FontMatchStore, AnyChangeToWhatItWasStampedWithMakesItOutOfDate)
{
    // Each change touches one place in a different way: content, removal, a new entry in a folder,
    // a missing place appearing, and a folder whose path now names a file.
    const std::map<std::string, std::function<void()>> changes = {
        {"a configuration file rewritten", [&] { WriteText(conf_, "<fontconfig><dir>/x</dir></fontconfig>"); }},
        {"a configuration file gone", [&] { fs::remove(conf_); }},
        {"a font added to a folder", [&] { WriteText(fonts_ + "/new.ttf", "font"); }},
        {"a place made that was missing", [&] { fs::create_directory(missing_); }},
        {"a folder replaced by a file",
         [&] {
             fs::remove_all(fonts_);
             WriteText(fonts_, "");
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh stamp for each round, and the check that it reads back, tie the later refusal to
        // this one change.
        Stamp();
        ASSERT_TRUE(ReadStoredMatches(store_, kEnvironment).has_value());
        change();
        EXPECT_FALSE(ReadStoredMatches(store_, kEnvironment).has_value());
    }
    Stamp();
    // Places are unchanged here; a different environment string alone is enough to refuse, and an
    // empty one matches nothing.
    EXPECT_FALSE(ReadStoredMatches(store_, "fontconfig 21500\tHOME=/home/player").has_value());
    EXPECT_FALSE(ReadStoredMatches(store_, "").has_value());
    EXPECT_FALSE(ReadStoredMatches(folder_ + "/none", kEnvironment).has_value());
}

TEST_F(FontMatchStore, ADamagedFileIsNotRead)
{
    const std::string good = ReadText(store_);
    // The fields, parted by tabs, are family, bold, italic, index, two flags for styles made from
    // the face, and the path. The damaged lines below each break one of them.
    const std::string matchLine = "match\tarial\t0\t0\t0\t0\t0\t/usr/share/fonts/Sans Regular.ttf\n";
    // withMatch relies on this line being there: replacing at npos would throw.
    ASSERT_NE(good.find(matchLine), std::string::npos);
    const auto withMatch = [&](const std::string& replacement) {
        std::string text = good;
        text.replace(text.find(matchLine), matchLine.size(), replacement);
        return text;
    };
    std::string withoutMatches;
    // Copies the text line by line without the match lines. It relies on the text ending in a line
    // break: otherwise find would answer npos, adding 1 would give 0 and the walk would start
    // over.
    for (std::size_t at = 0, next = 0; at < good.size(); at = next) {
        next = good.find('\n', at) + 1;
        if (good.compare(at, 6, "match\t") != 0)
            withoutMatches += good.substr(at, next - at);
    }
    // Takes a valid file and spoils it in one respect per entry. Cutting five bytes removes the
    // closing "end" line and the break before it. The oversized text keeps that closing line and
    // grows by 2 << 20 = 2097152 bytes in between.
    const std::map<std::string, std::string> damaged = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"without its last line break", good.substr(0, good.size() - 1)},
        {"something after the end", good + "match\tarial\t0\t0\t0\t0\t0\t/x.ttf\n"},
        {"another format", "lorvanta font matches 2" + good.substr(good.find('\n'))},
        {"a flag that is no flag", withMatch("match\tarial\t2\t0\t0\t0\t0\t/x.ttf\n")},
        {"a negative index", withMatch("match\tarial\t0\t0\t-1\t0\t0\t/x.ttf\n")},
        {"an index that is no number", withMatch("match\tarial\t0\t0\t1x\t0\t0\t/x.ttf\n")},
        {"an index beyond an int", withMatch("match\tarial\t0\t0\t99999999999\t0\t0\t/x.ttf\n")},
        {"a field short", withMatch("match\tarial\t0\t0\t0\t0\t/x.ttf\n")},
        {"a field too many", withMatch("match\tarial\t0\t0\t0\t0\t0\t/x.ttf\textra\n")},
        {"an empty file name", withMatch("match\tarial\t0\t0\t0\t0\t0\t\n")},
        {"a file name not from the root", withMatch("match\tarial\t0\t0\t0\t0\t0\tfonts/x.ttf\n")},
        {"a carriage return in a name", withMatch("match\tarial\t0\t0\t0\t0\t0\t/x\r.ttf\n")},
        {"a line of another kind", withMatch("font\tarial\n")},
        {"no match at all", withoutMatches},
        {"far too large", good.substr(0, good.size() - 4) + std::string(2 << 20, 'x') + "\nend\n"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        // Only the store is overwritten; the stamped places stay as they were, so a refusal comes
        // from the text itself.
        WriteText(store_, text);
        EXPECT_FALSE(ReadStoredMatches(store_, kEnvironment).has_value());
    }
}

// Tabs part the fields and line breaks the lines, so a value containing one would be read back as
// something else. Writing has to refuse it, along with a match that was not found, an empty list,
// an empty environment and a relative store path.
TEST_F(FontMatchStore, ValuesTheFileCannotHoldAreNotWritten)
{
    const std::string before = ReadText(store_);
    std::vector<TStoredMatch> tab = matches_;
    tab[0].file.path = "/fonts/a\tb.ttf";
    std::vector<TStoredMatch> notFound = matches_;
    notFound[1].file.found = false;
    EXPECT_FALSE(WriteStoredMatches(store_, kEnvironment, {conf_}, tab));
    EXPECT_FALSE(WriteStoredMatches(store_, kEnvironment, {folder_ + "/line\nbreak"}, matches_));
    EXPECT_FALSE(WriteStoredMatches(store_, kEnvironment, {conf_}, notFound));
    EXPECT_FALSE(WriteStoredMatches(store_, kEnvironment, {conf_}, {}));
    EXPECT_FALSE(WriteStoredMatches(store_, "", {conf_}, matches_));
    EXPECT_FALSE(WriteStoredMatches("fontmatches", kEnvironment, {conf_}, matches_));
    // A refused write must leave the earlier store byte for byte.
    EXPECT_EQ(ReadText(store_), before);
    // Exactly one entry, the store itself, may be in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ + "/cache/lorvanta"), fs::directory_iterator()), 1)
        << "a part written was left behind";
}

TEST(FontMatchPlaces, TheCacheAndTheUsersConfigurationFollowTheXdgFolders)
{
    // Stands in for getenv: null for an unset variable, a pointer to the text otherwise. The
    // closure owns its map, so the pointers hold as long as the closure does.
    const auto lookupIn = [](std::map<std::string, std::string> env) {
        return [env = std::move(env)](const char* name) -> const char* {
            const auto it = env.find(name);
            return it != env.end() ? it->second.c_str() : nullptr;
        };
    };
    EXPECT_EQ(StoredMatchesPath(lookupIn({{"HOME", "/home/p"}})), "/home/p/.cache/lorvanta/fontmatches");
    EXPECT_EQ(StoredMatchesPath(lookupIn({{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "/c"}})), "/c/lorvanta/fontmatches");
    // A relative XDG_CACHE_HOME is passed over in favour of the home folder. If that is relative
    // or unset too, the path is empty, meaning there is no place for a store.
    EXPECT_EQ(StoredMatchesPath(lookupIn({{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "rel"}})),
              "/home/p/.cache/lorvanta/fontmatches");
    EXPECT_EQ(StoredMatchesPath(lookupIn({{"HOME", "rel"}})), "");
    EXPECT_EQ(StoredMatchesPath(lookupIn({})), "");

    const std::vector<std::string> places = UserFontConfigPlaces(lookupIn({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/x"}}));
    // Asks only whether these places are listed; their order and further entries are left open.
    for (const char* place : {"/x/fontconfig", "/x/fontconfig/fonts.conf", "/h/.fonts.conf", "/h/.fonts.conf.d"})
        EXPECT_NE(std::find(places.begin(), places.end(), place), places.end()) << place;

    const std::string environment = FontEnvironment(21401, lookupIn({{"LANG", "de_DE.UTF-8"}}));
    EXPECT_NE(environment.find("fontconfig 21401"), std::string::npos);
    EXPECT_NE(environment.find("LANG=de_DE.UTF-8"), std::string::npos);
    // Adding one variable that matters to the font choice must change the string, since that is
    // what makes a stored match out of date.
    EXPECT_NE(environment, FontEnvironment(21401, lookupIn({{"LANG", "de_DE.UTF-8"}, {"FC_LANG", "fr"}})));
    EXPECT_NE(FontEnvironment(21401, lookupIn({{"HOME", ""}})), FontEnvironment(21401, lookupIn({})))
        << "set but empty is not unset";
    // The store cannot hold a line break, so the whole string becomes empty, and with an empty one
    // nothing is written or read back.
    EXPECT_EQ(FontEnvironment(21401, lookupIn({{"HOME", "/h\n"}})), "");
}

} // namespace
