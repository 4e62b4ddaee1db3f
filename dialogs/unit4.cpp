#include "dialogs/unit4.h"

#include "buttons/xbutton.h"
#include "dialogs/dialogdesign.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/screen.h"
#include "resources/pictures.h"

namespace {

constexpr TColor kDialogColour = 0x8992DC;

} // namespace

TForm4::TForm4(TComponent* owner) : TForm(owner)
{
    SetVisible(false);
    SetBounds(Left(), Top(), 335, 185);
    SetCaption("Lorvanta");
    SetColor(kDialogColour);
    SetFormStyle(TFormStyle::fsStayOnTop);

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 335, 185);
    XButton2 = NewDialogButton(*this, "OK", xbtnPurple, 140);
    XButton2->SetWidth(60);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    XButton2->OnClick = [this](TObject* s) { XButton2Click(s); };
}

void TForm4::FormCreate(TObject* /*Sender*/)
{
    XButton2->SetLeft((ClientWidth() - XButton2->Width()) / 2);
    XButton2->SetColor(Color());
}

// The message is decoded when it is first needed: only a change of the display shows it.
void TForm4::FormShow(TObject* /*Sender*/)
{
    if (Image1->Picture().Empty())
        Image1->SetPicture(ResourceBitmap("info"));
}

void TForm4::XButton2Click(TObject* /*Sender*/)
{
    Form1->sound("taste", wieStart);
    // The close request decides whether the quit question comes first.
    Form1->Close();
}

void TForm4::mitte()
{
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}
