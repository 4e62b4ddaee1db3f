// The deal deck, its shuffle and the rule of neighbouring cards.
#include <algorithm>
#include <map>
#include <numeric>

#include <gtest/gtest.h>

#include "game/random.h"
#include "game/unit1.h"
#include "tests/os/scratch.h"
#include "tests/support/program.h"

namespace {

std::map<std::string, int> Counts(const arr& deck)
{
    std::map<std::string, int> counts;
    for (const auto& code : deck)
        ++counts[code];
    return counts;
}

// Sequences of draws that favour equal neighbours: all zeros keep the deck's order.
void ExpectSeparated(const arr& deck)
{
    for (int k = 0; k <= 93; ++k)
        EXPECT_NE(deck[k], deck[k + 1]) << "equal codes at " << k << " and " << k + 1;
}

class Deck : public testing::Test {
protected:
    TTestProgram program;
    TForm1& form = program.Form1();
};

TEST_F(Deck, BelegenHoldsTwoDecksWithoutTheBases)
{
    form.belegen();
    const auto counts = Counts(form.bild);
    EXPECT_EQ(counts.size(), 52u);
    for (const auto& [code, n] : counts) {
        ASSERT_EQ(code.size(), 2u);
        const bool base = code[1] == '2' || code[1] == 'E';
        EXPECT_EQ(n, base ? 1 : 2) << code;
    }
    EXPECT_EQ(form.bild[0], "13");
    EXPECT_EQ(form.bild[10], "1D");
    EXPECT_EQ(form.bild[11], "23");
    EXPECT_EQ(form.bild[43], "4D");
    EXPECT_EQ(form.bild[44], "13");
    EXPECT_EQ(form.bild[87], "4D");
    EXPECT_EQ((std::vector<std::string>(form.bild.begin() + 88, form.bild.end())),
              (std::vector<std::string>{"1E", "2E", "3E", "4E", "12", "22", "32", "42"}));
}

TEST_F(Deck, ZufallDrawsTheRanges96DownTo1)
{
    form.belegen();
    std::vector<std::uint32_t> ranges;
    form.generator.Script([&](std::uint32_t n) {
        ranges.push_back(n);
        return 0u;
    });
    form.zufall(form.bild);
    std::vector<std::uint32_t> expected(96);
    std::iota(expected.rbegin(), expected.rend(), 1u);
    EXPECT_EQ(ranges, expected);
}

TEST_F(Deck, ZufallKeepsTheCardsAndSeparatesEqualNeighbours)
{
    form.belegen();
    const auto before = Counts(form.bild);
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        form.generator.Seed(seed);
        form.zufall(form.bild); // each game shuffles what the last one left
        ASSERT_EQ(Counts(form.bild), before) << "seed " << seed;
        ExpectSeparated(form.bild);
    }
}

TEST_F(Deck, ZufallSeparatesPairsThatTheMixingLeftSideBySide)
{
    // Identity draws (j = i) leave the mixing pass a no-op, so the deck arrives at the
    // separating pass with pairs that were arranged next to each other on purpose.
    arr deck;
    for (int i = 0; i < 48; ++i)
        deck[2 * i] = deck[2 * i + 1] = std::string{char('1' + i / 12), "3456789ABCDE"[i % 12]};
    form.generator.Script([](std::uint32_t) { return 0u; });
    form.zufall(deck);
    ExpectSeparated(deck);
}

TEST_F(Deck, ZufallNeverComparesTheLastPair)
{
    arr deck;
    for (int i = 0; i < 94; ++i)
        deck[i] = std::string{char('1' + i % 4), "3456789ABCD"[i / 4 % 11]};
    deck[94] = deck[95] = "4D";
    deck[93] = "12"; // differs from its neighbours, so nothing moves before position 94
    form.generator.Script([](std::uint32_t) { return 0u; });
    const arr before = deck;
    form.zufall(deck);
    EXPECT_EQ(deck[94], "4D");
    EXPECT_EQ(deck[95], "4D");
    EXPECT_EQ(deck, before);
}

// The deck that a started program's first "Start" deals, with LORVANTA_SEED set or unset.
arr FirstDeal(const std::optional<std::string>& seed)
{
    TEnvironment env;
    env.Set("LORVANTA_SEED", seed);
    TTestProgram program;
    TForm1& form = program.Form1();
    form.belegen();
    form.zufall(form.bild);
    return form.bild;
}

TEST(PlayerSeed, TheSameSeedDealsTheSameDeckAtEveryStartAndNoSeedTheClocks)
{
    EXPECT_EQ(FirstDeal("12345"), FirstDeal("12345"));
    EXPECT_NE(FirstDeal("12345"), FirstDeal("12346"));
    EXPECT_NE(FirstDeal(std::nullopt), FirstDeal(std::nullopt));
    // A seed that is not a number is no replay: the clock shuffles.
    EXPECT_NE(FirstDeal("12345x"), FirstDeal("12345x"));
}

TEST(PlayerSeed, OnlyAPlainDecimalNumberIsASeed)
{
    struct Case {
        const char* value;
        std::optional<std::uint64_t> seed;
    };
    for (const Case c : {Case{"0", 0u}, Case{"42", 42u}, Case{"007", 7u},
                         Case{"18446744073709551615", UINT64_MAX}, Case{nullptr, std::nullopt},
                         Case{"", std::nullopt}, Case{"18446744073709551616", std::nullopt},
                         Case{"-1", std::nullopt}, Case{"+1", std::nullopt}, Case{" 1", std::nullopt},
                         Case{"1 ", std::nullopt}, Case{"0x10", std::nullopt}, Case{"seed", std::nullopt}})
        EXPECT_EQ(SeedOverride(c.value), c.seed) << (c.value != nullptr ? c.value : "(unset)");
}

TEST(Rules, WerteSplitsTheTag)
{
    struct Case {
        int tag, suit, value;
    };
    for (const Case c : {Case{30, 1, 14}, Case{66, 4, 2}, Case{0x3A, 3, 10}, Case{0x2B, 2, 11}}) {
        int wf = -1, ww = -1;
        TForm1::werte(c.tag, wf, ww);
        EXPECT_EQ(wf, c.suit) << c.tag;
        EXPECT_EQ(ww, c.value) << c.tag;
    }
}

TEST(Rules, KartenTagReadsTheCodeAsHex)
{
    EXPECT_EQ(KartenTag("1E"), 30);
    EXPECT_EQ(KartenTag("42"), 66);
    EXPECT_EQ(KartenTag("3A"), 0x3A);
    EXPECT_EQ(KartenTag("X5"), 5); // a character that is no number counts 0
    EXPECT_EQ(KartenTag(""), 0);
}

TEST(Rules, NichtFollowsTheColourAndTheValueRule)
{
    struct Case {
        int f, f2, w, w2;
        bool refused;
    };
    const Case cases[] = {
        {1, 3, 7, 8, false},                         // black pair, one higher
        {1, 2, 7, 7, true},                          // colour rule
        {2, 4, 7, 9, true},                          // value rule
        {3, 3, 14, 2, false},                        // ace next to two
        {3, 1, 2, 14, false}, {1, 1, 13, 14, false}, // king next to ace
        {1, 1, 13, 2, true},  {1, 4, 5, 5, true},    // suit difference 3
        {2, 2, 9, 9, false},                         // equal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TForm1::nicht(c.f, c.f2, c.w, c.w2), c.refused) << c.f << c.f2 << ' ' << c.w << ',' << c.w2;
        EXPECT_EQ(TForm1::nicht(c.f2, c.f, c.w2, c.w), c.refused) << "symmetry";
    }
}

} // namespace
