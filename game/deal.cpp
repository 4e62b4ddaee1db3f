// Dealing rows from the stock onto the columns, and the columns' vertical re-spacing.
#include <cmath>
#include <string>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "resources/pointers.h"

namespace {

// Halves go to the even neighbour, so 21.5 gives 22 and 22.5 gives 22.
int RoundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction > 0.5)
        return static_cast<int>(below) + 1;
    if (fraction < 0.5)
        return static_cast<int>(below);
    const int even = static_cast<int>(below);
    return even % 2 == 0 ? even : even + 1;
}

} // namespace

void TForm1::aufdecken(int X)
{
    sound("zsch", wieRepeat);
    XButton1->SetEnabled(false);
    for (TPictBtn* button : {Kartum, farbe, Higk, tonb, ein})
        button->SetEnabled(false);
    Screen->SetCursor(kBusyPointer);
    Label6->Hide();

    // The card in hand slides in front of all others.
    LiftGroup({zusatz});
    const TGroupDrop drop(*this);
    for (int row = 0; row <= X; ++row) {
        for (std::size_t i = 0; i < kolonne.size(); ++i) {
            const int count = static_cast<int>(kolonne[i].size());
            const TPoint target{klinks[i], grenze + count * kabst[i][Satz()]};
            zusatz->BringToFront();
            // The pile has become thinner.
            if (wieviel == 47)
                Kante->SetBounds(Kante->Left() - 2, Kante->Top() - 2, Kante->Width(), Kante->Height());
            rutsch(zusatz, target, kDealStepMs, static_cast<int>(i), false);
            Label3->SetCaption("Aufgedeckt: " + std::to_string(wieviel + 9) + " / 104");

            TImage* card = img[static_cast<std::size_t>(wieviel)];
            card->SetBounds(target.X, target.Y, card->Width(), card->Height());
            card->BringToFront();
            card->Show();
            if (wieviel < 95)
                zusatz->SetBounds(block->Left(), block->Top(), zusatz->Width(), zusatz->Height());
            if (wieviel == 79)
                Kante->Hide();
            if (wieviel == 95) {
                block->Hide();
                klick->Hide();
                pfeil->Hide();
                zusatz->Hide();
            }
            kolonne[i].push_back(card);
            ++wieviel;
            zusammen(static_cast<int>(i), false);
            // The deal stops after the card in hand; buttons and pointer stay as they are.
            if (Application->Terminated())
                return;
        }
    }

    sound(nullptr, wieStart);
    Screen->SetCursor(crDefault);
    zusatz->Cursor = kYellowPointer;
    block->Cursor = kYellowPointer;
    kursor();
    XButton1->SetEnabled(true);
    Higk->SetEnabled(true);
    tonb->SetEnabled(true);
}

void TForm1::zusammen(int X, bool lr)
{
    const int h = Kartenmass()[1];

    // Squeezes column k so that its end card's bottom stays one standard step above the
    // stock's top, and spreads it out again to the standard step when there is room.
    auto go2 = [&](int k) {
        RH07& column = kolonne[static_cast<std::size_t>(k)];
        int& step = Schritt(k);
        const int n = static_cast<int>(column.size());
        const int s = ka[Satz()];
        const int T = block->Top();

        if (T - step > (n - 1) * s + h + grenze)
            step = s;
        else
            step = RoundHalfEven(static_cast<double>(T - grenze - h - s) / (n - 1));
        for (int j = 0; j < n; ++j)
            column[static_cast<std::size_t>(j)]->SetTop(grenze + j * step);
    };

    go2(X);
    if (lr)
        go2(reihe[0]);
}
