// The plain table for the current card set: display state reset, window laid out, background
// painted, controls placed, rules text reloaded. Cards, frames and the title screen follow.
#include "buttons/pictbtn.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "table/layout.h"
#include "table/rulestext.h"

void TForm1::makegrund()
{
    const TRect workArea = Screen->WorkArea();

    for (auto& column : kabst)
        column = ka;
    wieviel = 0;
    ok = false;
    mehrere = 0;

    for (TImage* card : img)
        if (card != nullptr)
            card->Hide();
    Label1->Hide();
    Label2->Hide();
    block->Hide();
    Kante->Hide();

    const bool titleScreen = lauf == lfTitleScreen;
    Higk->SetEnabled(titleScreen);
    Kartum->SetEnabled(titleScreen);
    ein->SetEnabled(titleScreen);

    SizeAndPlaceWindow(*this, workArea);

    Image1->Picture().SetSize(ClientWidth(), ClientHeight());
    fuellen(Image1->Canvas(), grTable);

    PlaceTableControls(*this);
    hintfarbe();
    PlaceRulesBox(*this);
    LoadRulesText(*RichEdit1);
    maketxt();
    PlaceClockAndNote(*this);
}
