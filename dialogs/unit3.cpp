/*
 * Builds and runs the dialog that follows a finished game. The constructor creates the controls
 * and binds the events, FormCreate lays them out, and the pictures wait for the first FormShow.
 * FormShow also takes the main window's push button out of use, so the choice is made here. "Neu"
 * runs that button's own handler and then gives the button back; "Ende" closes the main window.
 */
#include "dialogs/unit3.h"
#include "resources/pointers.h"

#include "buttons/pictbtn.h"
#include "dialogs/dialogdesign.h"
#include "dialogs/unit2.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "resources/pictures.h"

namespace {

constexpr TColor kDialogColour = 0x669FD9;
constexpr TColor kLightCopy = 0xA9EAFA;
constexpr int kFaceTop = 85;
constexpr int kButtonsAboveBottom = 33;
constexpr int kBelowCentre = 5;

} // namespace

TForm3::TForm3(TComponent* owner) : TForm(owner)
{
    SetVisible(false);
    SetCaption("Lorvanta");
    SetColor(kDialogColour);
    Cursor = kYellowPointer;
    PopupParent = Form1;

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image2 = new TImage(this);
    Image2->SetParent(this);
    Image2->SetAutoSize(true);
    Image2->SetTransparent(true);
    Label1 = NewDialogLine(*this, "Alles klar!", 21, clBlack, 0);
    Label2 = NewDialogLine(*this, "Alles klar!", 21, kLightCopy, 0);
    XButton1 = NewDialogButton(*this, "Neu", xbtnBrown, 0);
    XButton2 = NewDialogButton(*this, "Ende", xbtnBrown, 0);
    for (TXButton* button : {XButton1, XButton2})
        button->SetColor(kDialogColour);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    XButton1->OnClick = [this](TObject* s) { XButton1Click(s); };
    XButton2->OnClick = [this](TObject* s) { XButton2Click(s); };
}

void TForm3::FormCreate(TObject* /*Sender*/)
{
    SetClientHeight(350);
    SetClientWidth(290);
    Image1->SetBounds(0, 0, ClientWidth(), ClientHeight());
    Label1->SetTop(19);
    Label2->SetTop(21);
    CentreHorizontally(*this, *Label1);
    Label2->SetLeft(Label1->Left() + 2);
    Image2->SetTop(kFaceTop);
    // Leaves 33 pixels under the buttons: their lower edge lies at 350 - 33 = 317, whatever their
    // height.
    const int buttonTop = ClientHeight() - XButton1->Height() - kButtonsAboveBottom;
    XButton1->SetTop(buttonTop);
    XButton2->SetTop(buttonTop);
}

// Made when the dialog is first shown: most games never end in it.
void TForm3::MakePictures()
{
    // The tiling also colours the question's window, which keeps the colour it has.
    const TColor question = Form2 != nullptr ? Form2->Color() : clNone;
    // The canvas needs its size before fuellen paints on it. FormShow tests this same picture for
    // emptiness, so later showings skip this method.
    Image1->Picture().SetSize(ClientWidth(), ClientHeight());
    Form1->fuellen(Image1->Canvas(), grGameEnd);
    if (Form2 != nullptr)
        Form2->SetColor(question);
    Image2->SetPicture(ResourceBitmap("LACHEN"));
    // Centred only now, because the autosized image gets its width from the picture.
    CentreHorizontally(*this, *Image2);
}

void TForm3::FormShow(TObject* /*Sender*/)
{
    if (Image1->Picture().Empty())
        MakePictures();
    SpreadButtons(*this, *XButton1, *XButton2);
    Form1->zusatz->Cursor = kTablePointer;
    Form1->block->Cursor = kTablePointer;
    // aufdecken enables Higk again once the next deal has ended.
    Form1->Higk->SetEnabled(false);
    Form1->XButton1->SetEnabled(false);
    SetBounds(Form1->Left() + (Form1->Width() - Width()) / 2,
              Form1->Top() + (Form1->Height() - Height()) / 2 + kBelowCentre, Width(), Height());
    ChooseDialogLayer(*this);
    Form1->XButton1->Hide();
    Form1->Panel1->SetCaption("Spiel-Ende");
    Form1->Label14->Hide();
}

void TForm3::XButton1Click(TObject* /*Sender*/)
{
    // Must run before Close: the handler skips the quit question only while this dialog is
    // visible, then returns to the set-up table.
    Form1->XButton1Click(Form1->XButton1);
    // Undoes what FormShow did to the button, which now reads "Start".
    Form1->XButton1->Show();
    Form1->XButton1->SetEnabled(true);
    Close();
}

void TForm3::XButton2Click(TObject* /*Sender*/)
{
    // Waits until the click has sounded, before closing begins.
    Form1->sound("taste", wieToEnd);
    Form1->Close();
}
