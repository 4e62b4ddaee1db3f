// The game's phases (title screen, set-up table, running game) driven by the push button,
// and the clicks on the stock.
#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "platform/controls/screen.h"
#include "resources/pointers.h"

void TForm1::XButton1Click(TObject* /*Sender*/)
{
    // A slide or foundation move lets messages through; a new set-up under it would leave the
    // moving cards on a table that no longer holds them.
    if (akt)
        return;
    if (!sc)
        Mouse->ShowPointer(true);
    sc = true;
    sound("taste", wieToEnd);
    stopp->Hide();
    Label14->Hide();

    switch (lauf) {
    case lfTitleScreen:
        lauf = lfSetUp;
        XButton1->SetCaption("Start");
        XButton1->SetShading(tx);
        anfang();
        Label4->Show();
        Image3->Show();
        Panel1->SetCaption("");
        RichEdit1->Hide();
        pfno->Hide();
        for (TLabel* legend : {Label7, Label8, Label9, Label10, Label11, Label12})
            legend->Hide();
        for (TPictBtn* button : {Kartum, Higk, farbe, tonb, ein})
            button->SetShowHint(true);
        break;
    case lfSetUp:
        lauf = lfRunning;
        bilder();
        Panel1->SetCaption("Spiel l\u00E4uft");
        XButton1->SetShading(xbtnRed);
        Label4->Hide();
        Image3->Hide();
        aufdecken(2);
        XButton1->SetCaption("Beenden");
        pfeil->Show();
        klick->Show();
        Label6->Show();
        break;
    default:
        // After a won game "Neu" comes here and needs no question.
        if (!Form3->Visible()) {
            Form2->Label2->SetCaption("Spiel wirklich beenden?");
            Form2->wx = wxGame;
            if (!Form2->abwarten() || Form2->nein)
                return;
        }
        block->Cursor = kTablePointer;
        zusatz->Cursor = kTablePointer;
        Panel1->SetCaption("");
        lauf = lfSetUp;
        XButton1->SetCaption("Start");
        XButton1->SetShading(tx);
        klick->Hide();
        pfeil->Hide();
        Label6->Hide();
        anfang();
        Image3->Show();
        break;
    }
}

void TForm1::zusatzMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (lauf == lfRunning)
        return;
    Screen->SetCursor(kRedPointer);
    stopp->Show();
    Application->ProcessMessages();
    sound("fail", wieStart);
    Label14->Hide();
    Application->ProcessMessages();
    Application->Backend().Delay(kRefusalHoldMs);
}

void TForm1::zusatzMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (lauf == lfRunning) {
        if (XButton1->Enabled() && !akt) {
            Screen->SetCursor(kBusyPointer);
            sound("taste", wieToEnd);
            aufdecken(0);
        }
        return;
    }
    Label14->Show();
    stopp->Hide();
    Screen->SetCursor(crDefault);
}
