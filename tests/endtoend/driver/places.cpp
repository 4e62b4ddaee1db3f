/*
 * Works out, from the running game's columns, foundations and layout, the points where a script
 * presses, drags and watches. A drag is two functions with shared state: From picks the card and
 * notes the choice or the grip, and To reads it back, so From has to be called first. The searches
 * go through the columns from the first and record a test failure when nothing matches.
 */
#include "tests/endtoend/driver/places.h"

#include <gtest/gtest.h>

#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "game/unit1.h"
#include "platform/controls/image.h"

namespace {

// Script places count from the main window's outer corner, so both client and screen positions end
// up here.
TPoint InMainWindow(const TForm1& f, TPoint screen) { return {screen.X - f.Left(), screen.Y - f.Top()}; }

TPoint CentreOf(const TForm1& f, const TControl& c)
{
    // Going through screen coordinates lets c sit in another window, as the dialogs' buttons do.
    return InMainWindow(f, c.ClientToScreen({c.Width() / 2, c.Height() / 2}));
}

// Where the pointer holding a card by grip puts the card's top-left at (left, top).
TPoint Holding(const TForm1& f, TPoint grip, int left, int top)
{
    // A card meant for (100, 200) and gripped at (35, 10) needs the pointer at client point (135,
    // 210).
    return InMainWindow(f, f.ClientToScreen({left + grip.X, top + grip.Y}));
}

TPoint Holding(const TForm1& f, int left, int top)
{
    // Half the card size is the grip, which matches a press at the centre of the card.
    return Holding(f, {f.Kartenmass()[0] / 2, f.Kartenmass()[1] / 2}, left, top);
}

// Where a column's end takes a card, as its top-left.
TPoint ColumnEnd(const TForm1& f, int column)
{
    const int n = static_cast<int>(f.kolonne[static_cast<std::size_t>(column)].size());
    // With 5 cards and a step of 20 the next card's top lies 100 below grenze; an empty column
    // takes it at grenze itself.
    return {f.klinks[static_cast<std::size_t>(column)], f.grenze + n * f.Schritt(column)};
}

// A card is held by its centre, a card with others below it by the strip of it that shows.
TPoint GripOf(const TForm1& f, int column, int index)
{
    const RH07& cards = f.kolonne[static_cast<std::size_t>(column)];
    const TImage& card = *cards[static_cast<std::size_t>(index)];
    // Only the last card shows whole; a press at the centre of a covered one could hit the card
    // lying on it.
    const bool last = static_cast<std::size_t>(index) + 1 == cards.size();
    return {card.Width() / 2, last ? card.Height() / 2 : f.Schritt(column) / 2};
}

// The cards from index on, gripped, to where onto puts their top-left.
TDragPlaces CardsTo(int from, int index, std::function<TPoint(const TForm1&)> onto)
{
    // Both functions need the same grip: with another one at the drop, the card's top-left would
    // miss the target by the difference.
    auto grip = std::make_shared<TPoint>();
    return {[=](const TForm1& f) {
                *grip = GripOf(f, from, index);
                const TImage& card = *f.kolonne[static_cast<std::size_t>(from)][static_cast<std::size_t>(index)];
                return InMainWindow(f, card.ClientToScreen(*grip));
            },
            [=](const TForm1& f) {
                // The target is worked out when To is called, from the columns as they stand then.
                const TPoint at = onto(f);
                return Holding(f, *grip, at.X, at.Y);
            }};
}

// The first pair of columns (from, onto) whose ends fit (or do not fit) together; with
// neighbours, onto is the column right of from.
std::pair<int, int> ColumnPair(const TForm1& f, bool fitting, bool neighbours = false)
{
    for (int from = 0; from < 8; ++from) {
        for (int onto = 0; onto < 8; ++onto) {
            // Column 7 has no right neighbour, so it never serves as from here.
            if (neighbours && onto != from + 1)
                continue;
            const RH07& a = f.kolonne[static_cast<std::size_t>(from)];
            const RH07& b = f.kolonne[static_cast<std::size_t>(onto)];
            // An empty column has no last card to compare, and back() on it would be undefined.
            if (from == onto || a.empty() || b.empty())
                continue;
            const TCard x = CardOf(*a.back());
            const TCard y = CardOf(*b.back());
            // nicht is true when the two cards refuse each other, so a result unlike fitting is
            // the wanted one: false for a fitting pair, true for a refusing one.
            if (TForm1::nicht(x.suit, y.suit, x.value, y.value) != fitting)
                return {from, onto};
        }
    }
    // The failure does not stop the test; the drag goes on with columns 0 and 1.
    ADD_FAILURE() << "the deal has no pair of columns that " << (fitting ? "fit" : "refuse");
    return {0, 1};
}

TDragPlaces ColumnDrag(bool fitting)
{
    // The pair is picked when From is called, not when the script is built, because the deal is
    // known only then.
    auto pair = std::make_shared<std::pair<int, int>>();
    return {[=](const TForm1& f) {
                *pair = ColumnPair(f, fitting);
                return CentreOf(f, *f.kolonne[static_cast<std::size_t>(pair->first)].back());
            },
            [=](const TForm1& f) {
                const TPoint end = ColumnEnd(f, pair->second);
                return Holding(f, end.X, end.Y);
            }};
}

// Two cards that lie together by the rules.
bool Fit(const TImage& a, const TImage& b)
{
    const TCard x = CardOf(a);
    const TCard y = CardOf(b);
    return !TForm1::nicht(x.suit, y.suit, x.value, y.value);
}

} // namespace

// The places in the dialogs are reached through the global forms, so the dialog must exist when
// its place is asked for; f serves only to convert to main window pixels.
TPoint PushButton(const TForm1& f) { return CentreOf(f, *f.XButton1); }
TPoint Stock(const TForm1& f) { return CentreOf(f, *f.zusatz); }
TPoint QuestionYes(const TForm1& f) { return CentreOf(f, *Form2->XButton1); }
TPoint QuestionNo(const TForm1& f) { return CentreOf(f, *Form2->XButton2); }
TPoint InformationOk(const TForm1& f) { return CentreOf(f, *Form4->XButton2); }
TPoint GameEndNew(const TForm1& f) { return CentreOf(f, *Form3->XButton1); }
TPoint GameEndEnd(const TForm1& f) { return CentreOf(f, *Form3->XButton2); }

TDragPlaces CardsOntoColumn(int from, int index, int to)
{
    return CardsTo(from, index, [to](const TForm1& f) { return ColumnEnd(f, to); });
}

TDragPlaces CardsOntoFoundation(int from, int index, int to)
{
    // Any card of the foundation lies at the same spot, so its height does not matter, unlike a
    // column's.
    return CardsTo(from, index, [to](const TForm1& f) {
        return TPoint{f.klinks[static_cast<std::size_t>(to)], TForm1::oben};
    });
}

TDragPlaces CardOntoColumn() { return ColumnDrag(true); }
TDragPlaces CardRefusedByColumn() { return ColumnDrag(false); }

TDragPlaces CardSidewaysOntoARefusingNeighbour(int pixels)
{
    auto from = std::make_shared<TPoint>();
    return {[=](const TForm1& f) {
                // The pair is asked for with neighbours, so the column just right of the card is
                // the one that refuses it.
                const int column = ColumnPair(f, false, true).first;
                *from = CentreOf(f, *f.kolonne[static_cast<std::size_t>(column)].back());
                return *from;
            },
            [=](const TForm1&) {
                // Same height as the press, so the card moves purely sideways.
                return TPoint{from->X + pixels, from->Y};
            }};
}

TDragPlaces CardOntoFoundation()
{
    // Keeps the foundation found by From for To, which aims at its top-left.
    auto foundation = std::make_shared<int>(0);
    return {[=](const TForm1& f) {
                // The aces' foundations (0 to 3) go down to the two, the twos' (4 to 7) up to the ace.
                for (int from = 0; from < 8; ++from) {
                    const RH07& column = f.kolonne[static_cast<std::size_t>(from)];
                    if (column.empty())
                        continue;
                    const TCard card = CardOf(*column.back());
                    for (int i = 0; i < 8; ++i) {
                        const auto& top = f.ass2[static_cast<std::size_t>(i)];
                        // On foundation 2 a top card of 9 calls for an 8; on foundation 5 it calls
                        // for a 10.
                        const int next = i < 4 ? top[1] - 1 : top[1] + 1;
                        // Suit and value must both match. A foundation whose top is already 2 (0
                        // to 3) or 14 (4 to 7) is complete and is passed over.
                        if (top[0] == card.suit && card.value == next && top[1] != (i < 4 ? 2 : 14)) {
                            *foundation = i;
                            return CentreOf(f, *column.back());
                        }
                    }
                }
                ADD_FAILURE() << "the deal has no card for a foundation";
                return TPoint{};
            },
            [=](const TForm1& f) { return Holding(f, f.klinks[static_cast<std::size_t>(*foundation)], TForm1::oben); }};
}

TDragPlaces RunOntoColumn()
{
    // A first of -1 means no run found yet, which also ends the outer loop as soon as one is.
    auto pair = std::make_shared<std::pair<int, int>>(-1, -1);
    auto grip = std::make_shared<TPoint>();
    return {[=](const TForm1& f) {
                for (std::size_t from = 0; from < 8 && pair->first < 0; ++from) {
                    const RH07& a = f.kolonne[from];
                    // The last two cards must fit each other to move together; the size check
                    // comes first because a[a.size() - 2] needs two cards.
                    if (a.size() < 2 || !Fit(*a[a.size() - 2], *a.back()))
                        continue;
                    // Only the upper card of the run has to fit the target, as it is the one that
                    // will touch it. The loop runs on after a match, so the rightmost fitting
                    // column is kept.
                    for (std::size_t onto = 0; onto < 8; ++onto)
                        if (onto != from && !f.kolonne[onto].empty() && Fit(*a[a.size() - 2], *f.kolonne[onto].back()))
                            *pair = {static_cast<int>(from), static_cast<int>(onto)};
                }
                if (pair->first < 0) {
                    ADD_FAILURE() << "the deal has no run of two cards that another column takes";
                    *pair = {0, 1};
                }
                // The upper card of the run is held by the strip of it that shows.
                const TImage& upper = *f.kolonne[static_cast<std::size_t>(pair->first)].end()[-2];
                *grip = {upper.Width() / 2, f.Schritt(pair->first) / 2};
                return InMainWindow(f, upper.ClientToScreen(*grip));
            },
            [=](const TForm1& f) {
                const TPoint end = ColumnEnd(f, pair->second);
                // The grip lies in the upper card, so it is that card's top-left that lands on the
                // column's end, with the last card following below.
                return Holding(f, *grip, end.X, end.Y);
            }};
}

// Works from the layout alone and touches no card, so the strips can be asked for before the cards
// are dealt, as TheDealCardByCard does.
std::vector<TRect> TopStripsOfTheFirstRows(const TForm1& f)
{
    std::vector<TRect> strips;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 8; ++i) {
            // The step is both the distance between rows and the height of the strip: with 20, the
            // rows start 0, 20 and 40 below grenze and the strips do not overlap.
            const int step = f.Schritt(i);
            const TPoint at =
                InMainWindow(f, f.ClientToScreen({f.klinks[static_cast<std::size_t>(i)], f.grenze + row * step}));
            strips.push_back(Bounds(at.X, at.Y, f.Kartenmass()[0], step));
        }
    return strips;
}
