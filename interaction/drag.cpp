// Dragging cards with the mouse: the press lifts, the moves carry, the release drops.
#include <string>

#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "resources/pointers.h"

namespace {

// The area a dragged card may take, in window client pixels.
constexpr int kLeftmost = 6;
constexpr int kRightMargin = 6;
constexpr int kTopmost = 57;

TImage* CardImage(TObject* Sender) { return dynamic_cast<TImage*>(Sender); }

void ShowPointer(TForm1& form)
{
    if (!form.sc)
        Mouse->ShowPointer(true);
    form.sc = true;
}

void HidePointer(TForm1& form)
{
    Mouse->ShowPointer(false);
    form.sc = false;
}

} // namespace

void TForm1::festlegen(TControl* tco)
{
    const TPoint P = Mouse->CursorPos();
    diffw = P.X - tco->Left();
    diffs = P.Y - tco->Top();
    isdown = true;
}

void TForm1::verschieben(TControl* tco)
{
    const int w = Kartenmass()[0];
    const TPoint P = Mouse->CursorPos();
    int X = P.X - diffw;
    int Y = P.Y - diffs;
    if (X < kLeftmost)
        X = kLeftmost;
    else if (X + w > ClientWidth() - kRightMargin)
        X = ClientWidth() - kRightMargin - w;
    if (Y < kTopmost)
        Y = kTopmost;
    else if (Y > unten)
        Y = unten;
    tco->SetBounds(X, Y, tco->Width(), tco->Height());
    // The pointer stays on its grip point, so it cannot leave the card's area either.
    Mouse->SetCursorPos({X + diffw, Y + diffs});
}

void TForm1::myMouseDown(TObject* Sender, TMouseButton Button, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (akt)
        return;
    Label6->Hide();
    if (Button != TMouseButton::mbLeft || !XButton1->Enabled())
        return;
    TImage* card = CardImage(Sender);
    festlegen(card);
    merk = {card->Left(), card->Top()};
    // From the card's place, not the pointer's: the grip may lie anywhere on the card.
    reihe[0] = (merk.X - links) / (Kartenmass()[0] + abst);
    reihe[1] = (merk.Y - grenze) / Schritt(reihe[0]);
    ok = prf();

    if (ok) {
        sound("karte", wieStart);
        HidePointer(*this);
        const RH07& column = kolonne[static_cast<std::size_t>(reihe[0])];
        for (auto j = static_cast<std::size_t>(reihe[1]); j < column.size(); ++j)
            column[j]->BringToFront();
        LiftGroup({column.begin() + reihe[1], column.end()});
    } else {
        falsch();
        Screen->SetCursor(kRedPointer);
        kursor();
    }
}

void TForm1::myMouseMove(TObject* Sender, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (!ok || !isdown || akt)
        return;
    TImage* card = CardImage(Sender);
    verschieben(card);
    gruppe(card, reihe[0]);
}

void TForm1::myMouseUp(TObject* Sender, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (akt)
        return;
    // The lifted run is carried as one until its release has been dealt with.
    const TGroupDrop drop(*this);
    schluss();
    Screen->SetCursor(crDefault);
    kursor();
    if (!isdown)
        return;
    isdown = false;
    if (!ok)
        return;

    TImage* pressed = kolonne[static_cast<std::size_t>(reihe[0])][static_cast<std::size_t>(reihe[1])];
    // The foundation move lets messages through between its cards.
    akt = true;
    const TAblage B = ablegen(pressed);
    akt = false;

    int kln = 0;
    if (B != abRefused) {
        gelegt += mehrere + 1;
        Application->ProcessMessages();
        if (B == abCompleted)
            sound("blub", wieToEnd);
        Label5->SetCaption("Abgelegt: " + std::to_string(gelegt) + " / 96");
        ShowPointer(*this);
        kursor();
        if (gelegt == 96) {
            sound("ende", wieStart);
            Form2->wx = wxGame;
            Form3->Show();
        }
    } else if (anlegen(CardImage(Sender), kln)) {
        sound(kln != reihe[0] ? "ok" : "no", wieStart);
        zusammen(kln, true);
        ShowPointer(*this);
        kursor();
    } else {
        ShowPointer(*this);
        if (stopp->Visible()) {
            sound("fail", wieStart);
            Screen->SetCursor(kRedPointer);
        } else {
            sound("no", wieStart);
            Screen->SetCursor(kYellowPointer);
        }
        // Quiet from here, not only from the slide's start: a press, a deal or a new table
        // let in now would change the column whose card is about to slide back.
        akt = true;
        Application->ProcessMessages();
        kursor();
        rutsch(pressed, merk, kSlideBackStepMs, reihe[0], true);
        Screen->SetCursor(crDefault);
        kursor();
        schluss();
    }
}
