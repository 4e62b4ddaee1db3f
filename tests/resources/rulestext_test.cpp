// The rules text: Windows-1252 bytes with CR LF line ends, as the rules box loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// Loads the text resource as raw bytes and pins its size, its line structure and its encoding.
// Each test fetches the text anew through Text, and Lines cuts it up where single lines are looked
// at by index. Comparisons are byte by byte, so expected strings spell characters outside ASCII as
// hex escapes.
std::string Text()
{
    auto bytes = FindResource("RCDATA", "TXT");
    return {bytes.begin(), bytes.end()};
}

// Only text followed by CR LF counts as a line; a remainder fails the check below and is not
// returned. "a\r\n\r\n" gives "a" and "", with start ending at 5, the text's size.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

TEST(RulesText, Is785BytesWithCrLfLineEnds)
{
    const std::string text = Text();
    EXPECT_EQ(text.size(), 785u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The index is tested before the neighbour is read, so a lone LF at the start or a lone CR
        // at the end fails without reading outside the text.
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
}

TEST(RulesText, HasThirteenLinesEndingInAnEmptyOne)
{
    const std::vector<std::string> lines = Lines(Text());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.front(), "Ziel:");
    EXPECT_EQ(lines[5], "Farbregel:");
    EXPECT_EQ(lines[8], "Wertregel:");
    // The literal is split after \xFC because a hex escape swallows every hex digit that follows,
    // and the c of "ck" is one.
    EXPECT_EQ(lines[11], "Es gibt keine M\xF6glichkeit einen Zug zur\xFC"
                         "ckzunehmen. Gelegt ist gelegt. Das Spiel "
                         "ist beendet, wenn alle 104 Karten in der obersten Reihe versammelt sind.");
    for (std::size_t empty : {2u, 4u, 7u, 10u, 12u})
        EXPECT_TRUE(lines[empty].empty()) << "line " << empty + 1;
}

TEST(RulesText, IsWindows1252)
{
    const std::string text = Text();
    // The ellipsis is the single byte 0x85, twice in the second line; umlauts and sharp s
    // are single Latin-1 bytes; no UTF-8 sequences remain.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x85'), 2);
    EXPECT_NE(text.find("(K\xF6nig, Dame, Bube \x85)"), std::string::npos);
    EXPECT_NE(text.find("(3, 4, 5 \x85)"), std::string::npos);
    EXPECT_NE(text.find("au\xDF"
                        "erdem"),
              std::string::npos);
    EXPECT_NE(text.find("n\xE4"
                        "chsten"),
              std::string::npos);
    // In UTF-8, 0xC3 leads the umlauts and sharp s, and 0xE2 leads the ellipsis.
    EXPECT_EQ(text.find('\xC3'), std::string::npos);
    EXPECT_EQ(text.find('\xE2'), std::string::npos);
}

} // namespace
