// The program's side of the card-image libraries: finding, loading, releasing, messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/cardlibrary.h"
#include "tests/cardsets/programfolder.h"

namespace fs = std::filesystem;

namespace {

// This path has no slash at its end; the tests add one, since the library class takes a folder
// ready for a file name to follow.
const fs::path binFolder = LV_BINARY_DIR "/bin";

using enum Datei;

// The states stand for the three libraries in order. The answer is the index of the first one that
// cannot be used, or -1 if all can.
struct SinddaCase {
    const char* name;
    std::array<Datei, 3> states;
    int expected;
};

// Being present is not enough: a file that is no library, a library without holkarte and a folder
// of that name count like a missing file. With {gut, ohneHolkarte, keineBibliothek} the answer is
// 1, the lower index.
const SinddaCase sinddaCases[] = {
    {"AllThere", {gut, gut, gut}, -1},
    {"FirstMissing", {fehlt, gut, gut}, 0},
    {"SecondMissing", {gut, fehlt, gut}, 1},
    {"ThirdMissing", {gut, gut, fehlt}, 2},
    {"FirstOfTwoMissing", {gut, fehlt, fehlt}, 1},
    {"AllMissing", {fehlt, fehlt, fehlt}, 0},
    {"NotALibrary", {keineBibliothek, gut, gut}, 0},
    {"WithoutHolkarte", {gut, gut, ohneHolkarte}, 2},
    {"UselessBeforeMissing", {gut, ohneHolkarte, keineBibliothek}, 1},
    {"Folder", {gut, gut, ordner}, 2},
};

class SinddaTest : public testing::TestWithParam<SinddaCase> {};

TEST_P(SinddaTest, AnswersTheFirstUnusableLibrary)
{
    // The free function, the class and the tries begun ahead must all agree on the same folder.
    ProgramFolder folder(GetParam().states);
    EXPECT_EQ(sindda(folder.pfd()), GetParam().expected);
    TCardLibrary library(folder.pfd());
    EXPECT_EQ(library.sindda(), GetParam().expected);
    sinddaVorab(folder.pfd());
    EXPECT_EQ(sindda(folder.pfd()), GetParam().expected) << "tried ahead";
}

// Tries begun for one folder answer only for that folder, and only once.
TEST(CardLibraryTest, TriesAheadAnswerForTheirOwnFolderOnly)
{
    ProgramFolder complete({gut, gut, gut});
    ProgramFolder broken({gut, fehlt, gut});
    sinddaVorab(complete.pfd());
    EXPECT_EQ(sindda(broken.pfd()), 1);
    sinddaVorab(broken.pfd());
    // The file is repaired after the tries began, so the next answer is still the old 1. That
    // answer is used up by the call, and the one after it looks at the folder afresh and gives -1.
    broken.put(1, gut);
    EXPECT_EQ(sindda(broken.pfd()), 1) << "the answer of the tries begun before";
    EXPECT_EQ(sindda(broken.pfd()), -1) << "tried again";
}

// The case names become part of the test names, for which GoogleTest wants unique names of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(CardLibrary, SinddaTest, testing::ValuesIn(sinddaCases),
                         [](const testing::TestParamInfo<SinddaCase>& info) { return info.param.name; });

TEST(CardLibraryTest, RelativeProgramFolderLoadsNothing)
{
    // Only the program's own folder, by absolute path, may supply the libraries.
    EXPECT_EQ(sindda("bin/"), 0);
    TCardLibrary library("bin/");
    EXPECT_FALSE(library.Get(0));
    EXPECT_EQ(library.DH[0], nullptr);
}

TEST(CardLibraryTest, GetLoadsOnceAndHolkarteGivesTheSetsCards)
{
    TCardLibrary library(binFolder.string() + "/");
    ASSERT_TRUE(library.Get(0));
    TModuleHandle first = library.DH[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(library.holkarte), library.Zeiger);
    // A second Get for a loaded set succeeds and keeps the same handle, so the library is not
    // opened twice.
    ASSERT_TRUE(library.Get(0));
    EXPECT_EQ(library.DH[0], first);
    const TBitmap ace = library.holbild("1E");
    EXPECT_EQ(ace.Width(), 54);
    EXPECT_EQ(ace.Height(), 72);
}

// The card-set switch: release the set in use, then load the next one.
TEST(CardLibraryTest, SwitchingSetsReleasesTheOldOne)
{
    TCardLibrary library(binFolder.string() + "/");
    ASSERT_TRUE(library.Get(0));
    // Releasing clears both the slot and the function pointer. holbild then answers with an empty
    // picture instead of calling into code that is gone, and a slot that is already empty makes
    // entladen return false.
    EXPECT_TRUE(library.entladen(library.DH[0]));
    EXPECT_EQ(library.DH[0], nullptr);
    EXPECT_EQ(library.holkarte, nullptr) << "must not point into a released library";
    EXPECT_TRUE(library.holbild("1E").Empty());
    ASSERT_TRUE(library.Get(1));
    EXPECT_EQ(library.holbild("1E").Width(), 71);
    EXPECT_FALSE(library.entladen(library.DH[2])) << "nothing loaded there";
}

TEST(CardLibraryTest, UselessFilesLeaveTheSetInUse)
{
    ProgramFolder folder({gut, keineBibliothek, ohneHolkarte});
    TCardLibrary library(folder.pfd());
    ASSERT_TRUE(library.Get(0));
    // The pointer is remembered to show that a failed Get neither clears nor replaces it; the
    // caller can go on drawing from set 0.
    const THolkarte inUse = library.holkarte;
    for (int w : {1, 2}) {
        SCOPED_TRACE(DS[static_cast<std::size_t>(w)]);
        EXPECT_FALSE(library.Get(w));
        EXPECT_EQ(library.DH[static_cast<std::size_t>(w)], nullptr);
        EXPECT_EQ(library.holkarte, inUse);
    }
    EXPECT_EQ(library.holbild("4D").Width(), 54);
}

TEST(CardLibraryTest, MissingFileLoadsNothing)
{
    ProgramFolder folder({fehlt, fehlt, fehlt});
    TCardLibrary library(folder.pfd());
    EXPECT_FALSE(library.Get(0));
    EXPECT_EQ(library.DH[0], nullptr);
    EXPECT_EQ(library.holkarte, nullptr);
    EXPECT_TRUE(library.holbild("1E").Empty());
}

TEST(CardLibraryTest, MessageTexts)
{
    EXPECT_EQ(startfehler(0), "Die Datei \"" + DS[0] + "\" wurde nicht gefunden.  \r\rDas Programm wird abgebrochen.");
    EXPECT_EQ(startfehler(2), "Die Datei \"" + DS[2] + "\" wurde nicht gefunden.  \r\rDas Programm wird abgebrochen.");
    // The two escapes are the UTF-8 bytes of an o umlaut. The second one ends before the g because
    // g is no hexadecimal digit.
    EXPECT_EQ(umschaltfehler(1),
              "Die Datei \"" + DS[1] + "\" wurde nicht gefunden.  \r\rUmschalten ist nicht m\xC3\xB6glich.");
}

// Pictures made here stand in for a library's, to pin down the copy and the release.
int releases = 0;
// It frees nothing, because the pictures given to it here are local or static objects; it just
// counts the calls.
void HOLKARTE_CALL countRelease(HolkarteBitmap*) { ++releases; }

TEST(CardLibraryTest, UebernehmenCopiesRowsAndReleasesOnce)
{
    // 2 x 2 pixels, rows padded to 8 bytes.
    const std::uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    // A row is 2 * 3 = 6 bytes plus 2 of padding, so the second row starts at byte 8 with 7, 8, 9.
    // The bytes come as blue, green, red, which makes the first pixel RGB(3, 2, 1). No 0xEE may
    // turn up in the result.
    HolkarteBitmap picture{2, 2, 8, pixels, countRelease};
    releases = 0;
    const TBitmap bitmap = uebernehmen(&picture);
    EXPECT_EQ(releases, 1);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(3, 2, 1));
    EXPECT_EQ(bitmap.Pixel(1, 0), RGB(6, 5, 4));
    EXPECT_EQ(bitmap.Pixel(0, 1), RGB(9, 8, 7));
    EXPECT_EQ(bitmap.Pixel(1, 1), RGB(12, 11, 10));
}

TEST(CardLibraryTest, UebernehmenRefusesNonsenseButStillReleases)
{
    const std::uint8_t pixels[12] = {};
    // The first four have no width, a negative height, rows of 5 bytes where 6 are needed, and no
    // pixels. Further down, 0x55555556 * 3 is 0x100000002, which 32 bits cut to 2, just what the
    // stride offers.
    const HolkarteBitmap nonsense[] = {
        {0, 2, 6, pixels, countRelease},
        {2, -1, 6, pixels, countRelease},
        {2, 2, 5, pixels, countRelease},
        {2, 2, 6, nullptr, countRelease},
        // width * 3 wraps in 32 bits: the stride would seem to be enough
        {0x40000000, 1, 6, pixels, countRelease},
        {0x55555556, 1, 2, pixels, countRelease},
        // far larger than any card, with a stride to match
        {100000, 1, 300000, pixels, countRelease},
        {2, 100000, 6, pixels, countRelease},
    };
    // Each case is copied, since the table is const and uebernehmen takes a pointer it may write
    // through. A refused picture still has to go back to its library exactly once.
    for (HolkarteBitmap picture : nonsense) {
        releases = 0;
        EXPECT_TRUE(uebernehmen(&picture).Empty());
        EXPECT_EQ(releases, 1);
    }
    EXPECT_TRUE(uebernehmen(nullptr).Empty());
}

// A library answering every code with a 2 x 3 picture, but for the codes a case changes.
struct TFakeAnswer {
    std::string Code;
    bool Answered; // false: holkarte gives nullptr
    HolkarteBitmap Picture;
};
const std::uint8_t fakePixels[18] = {};
// holkarte is a plain function pointer that gets nothing but the code, so the case under test has
// to reach it through globals. A null pointer means that no code is changed.
const TFakeAnswer* fakeChange = nullptr;
int fakeAnswers = 0;

HolkarteBitmap* HOLKARTE_CALL fakeHolkarte(const char16_t* code)
{
    // The picture is static because the caller reads it after the return. Each call fills it anew,
    // so it holds just the latest answer.
    static HolkarteBitmap picture;
    const std::string asked(code, code + std::char_traits<char16_t>::length(code));
    picture = {2, 3, 6, fakePixels, countRelease};
    if (fakeChange != nullptr && fakeChange->Code == asked) {
        if (!fakeChange->Answered)
            return nullptr;
        picture = fakeChange->Picture;
    }
    // Counted after the early return, so codes answered with nullptr do not add a release that
    // could never come.
    ++fakeAnswers;
    return &picture;
}

TEST(CardLibraryTest, BilderdaWantsEveryFaceAndBackAtTheCardSizeAndTheEdge)
{
    // A wrong height, a wrong width, short rows, missing pixels or no answer for one code each
    // spoil the whole set. The edge "00" must exist too, but its size is free.
    const TFakeAnswer changes[] = {
        {"", true, {}},
        {"3A", true, {2, 4, 6, fakePixels, countRelease}},
        {"1E", true, {3, 3, 9, fakePixels, countRelease}},
        {"4D", true, {2, 3, 5, fakePixels, countRelease}}, // rows shorter than the width
        {"2C", false, {}},
        {"02", false, {}},
        {"03", true, {2, 3, 6, nullptr, countRelease}},
        {"00", false, {}},
        {"00", true, {7, 1, 21, fakePixels, countRelease}}, // the edge may have any size
    };
    const bool expected[] = {true, false, false, false, false, false, false, false, true};
    TCardLibrary library(binFolder.string() + "/");
    // The fake is put in without a Get, so the check runs on its answers alone.
    library.holkarte = fakeHolkarte;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(changes[i].Code);
        fakeChange = &changes[i];
        fakeAnswers = 0;
        releases = 0;
        EXPECT_EQ(library.bilderda(2, 3), expected[i]);
        EXPECT_EQ(releases, fakeAnswers) << "every picture goes back";
    }
    fakeChange = nullptr;
    EXPECT_FALSE(library.bilderda(3, 2)) << "the card size is width x height";
    library.holkarte = nullptr;
    EXPECT_FALSE(library.bilderda(2, 3));
}

} // namespace
