// A running game on an arranged table: chosen cards at their places in the columns, without
// shuffling or dealing. For tests and benchmarks that need a particular table.
#pragma once

#include <string>
#include <vector>

#include "buttons/xbutton.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"

// The code of a card: suit digit and upper-case hexadecimal value (10 = "A", ace = "E").
inline std::string Code(int suit, int value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {static_cast<char>('0' + suit), kDigits[value]};
}

struct TCardSpec {
    int suit;
    int value;
};

// The set-up table of card set s with the running game's controls, the columns empty.
// False when the set's card library does not load.
inline bool ArrangeRunningGame(TForm1& f, int s)
{
    if (f.welche != s) {
        f.welche = s;
        if (!f.karten.Get(s))
            return false;
    }
    f.lauf = lfSetUp;
    f.anfang();
    f.lauf = lfRunning;
    f.Label4->Hide();
    f.Image3->Hide();
    f.XButton1->SetEnabled(true);
    f.stopp->Hide();
    return true;
}

// Puts the cards into column i below what it holds, at their places, face up, taking the
// card images from `used` on. False when the 96 images do not suffice.
inline bool LayCards(TForm1& f, int i, const std::vector<TCardSpec>& cards, int& used)
{
    RH07& column = f.kolonne[static_cast<std::size_t>(i)];
    for (const TCardSpec& spec : cards) {
        if (used >= 96)
            return false;
        TImage* card = f.img[static_cast<std::size_t>(used++)];
        const std::string code = Code(spec.suit, spec.value);
        TBitmap picture = f.karten.holbild(code);
        picture.Transparent = true;
        card->SetPicture(picture);
        card->Tag = KartenTag(code);
        const int j = static_cast<int>(column.size());
        card->SetBounds(f.klinks[static_cast<std::size_t>(i)], f.grenze + j * f.Schritt(i), card->Width(),
                        card->Height());
        card->BringToFront();
        card->Show();
        column.push_back(card);
    }
    return true;
}
