// The rules of a drag: which cards may be lifted together, and taking a drop onto a
// foundation or at the end of a column.
#include <cstdlib>

#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"

namespace {

constexpr int kTolerance = 30;         // sideways slack of a drop over a foundation or column
constexpr int kFoundationLowest = 110; // lowest Top that still counts as a foundation drop
constexpr int kAboveColumns = 30;      // how far above grenze a column drop may start
constexpr int kIntoEmptyColumn = 60;   // how far below grenze an empty column still takes a card
constexpr int kStopSignDistance = 40;  // sideways carry beyond which a broken rule shows the stop sign

// How a foundation grows: the laid card's value is the top's minus step.
enum TBuild : int { buDown = 1, buUp = -1 };
constexpr int kTwo = 2;  // the last card of a foundation built downward
constexpr int kAce = 14; // the last card of one built upward

bool Over(int left, int place) { return std::abs(left - place) <= kTolerance; }

// True when every two neighbours of the run obey the colour and the value rule.
bool Fits(const RH07& column, std::size_t from)
{
    for (std::size_t j = from; j + 1 < column.size(); ++j) {
        const TCard upper = CardOf(*column[j]);
        const TCard lower = CardOf(*column[j + 1]);
        if (TForm1::nicht(upper.suit, lower.suit, upper.value, lower.value))
            return false;
    }
    return true;
}

bool OneSuit(const RH07& column, std::size_t from)
{
    for (std::size_t j = from; j + 1 < column.size(); ++j)
        if (CardOf(*column[j]).suit != CardOf(*column[j + 1]).suit)
            return false;
    return true;
}

// True when every card is `step` above the one below it (1 falling, -1 rising).
bool Steps(const RH07& column, std::size_t from, int step)
{
    for (std::size_t j = from; j + 1 < column.size(); ++j)
        if (CardOf(*column[j]).value - CardOf(*column[j + 1]).value != step)
            return false;
    return true;
}

// A copy of an image's picture that leaves out its background when drawn.
TBitmap TransparentCopy(const TImage& image)
{
    TBitmap picture = image.Picture();
    picture.Transparent = true;
    return picture;
}

} // namespace

bool TForm1::prf()
{
    const RH07& column = kolonne[static_cast<std::size_t>(reihe[0])];
    const auto p = static_cast<std::size_t>(reihe[1]);
    serie = srNone;
    mehrere = static_cast<int>(column.size()) - 1 - reihe[1];
    if (mehrere == 0)
        return true;
    if (!Fits(column, p))
        return false;
    if (!OneSuit(column, p))
        return true;
    if (Steps(column, p, 1))
        serie = srFalling;
    else if (Steps(column, p, -1))
        serie = srRising;
    return true;
}

TAblage TForm1::ablegen(TImage* Sender)
{
    if (Sender->Top() > kFoundationLowest)
        return abRefused;
    if (mehrere > 0 && (serie == srNone || !doch)) {
        falsch();
        return abRefused;
    }
    const TCard dropped = CardOf(*Sender);
    const int sf = dropped.suit;
    int sw = dropped.value;
    // Plain names, not a structured binding: the lambdas below capture them.
    const int w = Kartenmass()[0];
    const int h = Kartenmass()[1];
    RH07& column = kolonne[static_cast<std::size_t>(reihe[0])];
    const auto p = static_cast<std::size_t>(reihe[1]);
    std::size_t i = 0;

    // The origin column loses the pressed card and every card below it.
    auto kurz = [&] { column.resize(p); };

    // Lays the pressed card and the cards below it onto foundation i, one after the other.
    auto anzeige = [&] {
        auto lay = [&](TImage& card) {
            Image1->Canvas().Draw(klinks[i], oben, TransparentCopy(card));
            card.Hide();
            Application->ProcessMessages();
            sound("ok", wieToEnd);
        };
        lay(*Sender);
        if (mehrere == 0) {
            ass2[i][1] = sw;
        } else {
            for (std::size_t j = p + 1; j < column.size(); ++j)
                lay(*column[j]);
            sw = CardOf(*column.back()).value;
            ass2[i][1] = sw;
        }
        kurz();
    };

    // Marks a completed foundation with the tick disc, centred on it.
    auto okbild = [&] {
        const TBitmap disc = TransparentCopy(*stern);
        Image1->Canvas().Draw(klinks[i] + (w - disc.Width()) / 2, oben + (h - disc.Height()) / 2, disc);
    };

    // The ace foundations are built downward, the two foundations upward.
    auto legen = [&](TBuild step, TSerie against, int last) -> TAblage {
        if (ass2[i][1] != sw + step || ass2[i][0] != sf || serie == against) {
            falsch();
            return abRefused;
        }
        anzeige();
        if (sw != last)
            return abLaid;
        okbild();
        return abCompleted;
    };

    for (i = 0; i < 4; ++i)
        if (Over(Sender->Left(), klinks[i]))
            return legen(buDown, srRising, kTwo);
    for (i = 4; i < 8; ++i)
        if (Over(Sender->Left(), klinks[i]))
            return legen(buUp, srFalling, kAce);
    return abRefused;
}

bool TForm1::anlegen(TImage* Sender, int& kln)
{
    if (Sender->Top() < grenze - kAboveColumns)
        return false;
    const int h = Kartenmass()[1];

    for (std::size_t i = 0; i < kolonne.size(); ++i) {
        if (!Over(Sender->Left(), klinks[i]))
            continue;
        RH07& target = kolonne[i];
        const int n = static_cast<int>(target.size());
        const int step = kabst[i][Satz()];
        const int u = grenze + (n - 1) * step;
        if (Sender->Top() > u + h)
            return false;
        if (n == 0 && Sender->Top() > grenze + kIntoEmptyColumn)
            return false;
        if (n > 0) {
            const TCard dropped = CardOf(*Sender);
            const TCard end = CardOf(*target.back());
            if (nicht(dropped.suit, end.suit, dropped.value, end.value)) {
                if (std::abs(Sender->Left() - merk.X) > kStopSignDistance)
                    stopp->Show();
                return false;
            }
        }

        const bool own = static_cast<int>(i) == reihe[0];
        Sender->SetLeft(klinks[i]);
        Sender->SetTop(own ? merk.Y : grenze + n * step);
        gruppe(Sender, static_cast<int>(i));
        if (!own) {
            RH07& origin = kolonne[static_cast<std::size_t>(reihe[0])];
            const auto p = static_cast<std::ptrdiff_t>(reihe[1]);
            target.insert(target.end(), origin.begin() + p, origin.end());
            origin.resize(static_cast<std::size_t>(p));
        }
        kln = static_cast<int>(i);
        return true;
    }
    return false;
}

void TForm1::falsch()
{
    sound("fail", wieStart);
    stopp->Show();
}

void TForm1::schluss() { stopp->Hide(); }
