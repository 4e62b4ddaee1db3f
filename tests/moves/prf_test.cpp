// Which cards may be lifted together, and what kind of run they form.
#include "tests/moves/movesfixture.h"

namespace {

// mehrere is the number of cards below the pressed one, and it is expected even when the lift is
// refused. serie names a direction only if every step of the run goes the same way in one suit; a
// single card, equal values or a change of suit or direction give srNone.
struct TLiftCase {
    const char* what;
    std::vector<TCardSpec> column;
    int pressed;
    bool lifts;
    int mehrere;
    TSerie serie;
};

const TLiftCase kLiftCases[] = {
    {"last card alone", {{1, 9}, {2, 5}}, 1, true, 0, srNone},
    {"falling run of one suit", {{3, 9}, {3, 8}, {3, 7}}, 0, true, 2, srFalling},
    {"rising run of one suit", {{3, 5}, {3, 6}, {3, 7}}, 0, true, 2, srRising},
    {"equal values of one suit", {{3, 7}, {3, 7}}, 0, true, 1, srNone},
    {"falling over two suits of a colour", {{1, 9}, {3, 8}}, 0, true, 1, srNone},
    {"two above the ace of its suit", {{2, 2}, {2, 14}}, 0, true, 1, srNone},
    {"ace above the two of its suit", {{2, 14}, {2, 2}}, 0, true, 1, srNone},
    {"run below a card that breaks the rules", {{2, 13}, {4, 9}, {4, 8}, {4, 7}}, 1, true, 2, srFalling},
    {"rising then falling", {{4, 6}, {4, 7}, {4, 6}}, 0, true, 2, srNone},
    {"colour rule broken", {{1, 9}, {2, 9}}, 0, false, 1, srNone},
    {"value rule broken", {{1, 7}, {1, 9}}, 0, false, 1, srNone},
    {"rule broken at the run's end", {{3, 9}, {3, 8}, {4, 7}}, 0, false, 2, srNone},
    {"pressed above a broken pair lower down", {{3, 10}, {3, 9}, {3, 5}}, 0, false, 2, srNone},
};

} // namespace

TEST_F(TMovesTest, PrfLiftsRunsThatObeyTheRulesAndNamesTheirKind)
{
    for (const TLiftCase& c : kLiftCases) {
        SCOPED_TRACE(c.what);
        SetUpGame(0);
        Lay(4, c.column);
        // prf has to overwrite this value on every path, also when it refuses.
        f().serie = static_cast<TSerie>(7); // left over from an earlier press
        // Pick sets reihe and merk as a press would and then calls prf, so mehrere and serie must
        // be read after it.
        EXPECT_EQ(Pick(4, c.pressed), c.lifts);
        EXPECT_EQ(f().mehrere, c.mehrere);
        EXPECT_EQ(f().serie, c.serie);
    }
}
