#include "dialogs/unit2.h"
#include "resources/pointers.h"

#include "buttons/pictbtn.h"
#include "dialogs/dialogdesign.h"
#include "dialogs/unit4.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"

namespace {

constexpr int kButtonTop = 128;

void SetStockCursor(TCursor cursor)
{
    Form1->zusatz->Cursor = cursor;
    Form1->block->Cursor = cursor;
}

} // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner)
{
    SetVisible(false);
    SetBounds(Left(), Top(), 335, 185);
    SetCaption("Lorvanta");
    Cursor = kYellowPointer;
    // The form itself must see the keys, whichever button has the focus, for Enter and Escape to
    // work.
    KeyPreview = true;
    PopupParent = Form1;

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Label1 = NewDialogLine(*this, "Wollen Sie das laufende", 19, clWhite, 24);
    Label2 = NewDialogLine(*this, "Spiel wirklich beenden?", 19, clWhite, 52);
    XButton1 = NewDialogButton(*this, "JA", xbtnPurple, kButtonTop);
    XButton2 = NewDialogButton(*this, "NEIN", xbtnPurple, kButtonTop);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyPress = [this](TObject* s, char32_t& key) { FormKeyPress(s, key); };
    OnKeyUp = [this](TObject* s, int& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    XButton1->OnClick = [this](TObject* s) { XButton1Click(s); };
    XButton2->OnClick = [this](TObject* s) { XButton2Click(s); };
}

void TForm2::FormCreate(TObject* /*Sender*/)
{
    Image1->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TForm2::FormShow(TObject* /*Sender*/)
{
    SetStockCursor(kTablePointer);
    nein = true;
    // The button clicked last time would keep the focus, and Enter would press it: every
    // question comes up as the first did, the focus on "JA", so that Enter answers yes.
    SetActiveControl(nullptr);
    // The picture is drawn anew at every showing; until the first it takes no memory.
    Image1->Picture().SetSize(ClientWidth(), ClientHeight());
    Form1->fuellen(Image1->Canvas(), wx == wxGame ? grGameEnd : grQuit);
    knopfFrei_ = Form1->XButton1->Enabled();
    Form1->Higk->SetEnabled(false);
    Form1->XButton1->SetEnabled(false);
    mitte();
    ChooseDialogLayer(*this);
    SpreadButtons(*this, *XButton1, *XButton2);
    CentreHorizontally(*this, *Label1);
    CentreHorizontally(*this, *Label2);
    XButton1->SetColor(Color());
    XButton2->SetColor(Color());
}

void TForm2::mitte()
{
    // The information dialog hides the main window, whose place may lie off a smaller new
    // screen: the question then comes up over the dialog, centred on the screen as it is.
    const bool informationUp = !Form1->Visible() && Form4 != nullptr && Form4->Visible();
    const TForm& over = informationUp ? static_cast<const TForm&>(*Form4) : *Form1;
    // Half the difference in size is added to the other window's corner: over a window 800 wide at
    // left 100, this one, 335 wide, starts at 100 + 232 = 332. The information dialog is designed
    // in the same size, so the question covers it exactly.
    SetBounds(over.Left() + (over.Width() - Width()) / 2, over.Top() + (over.Height() - Height()) / 2, Width(),
              Height());
}

void TForm2::FormKeyPress(TObject* /*Sender*/, char32_t& Key)
{
    if (Key != U'\r')
        return;
    Key = 0;
    XButton1Click(this);
}

void TForm2::FormKeyUp(TObject* /*Sender*/, int& Key, TShiftState /*Shift*/)
{
    if (Key == VK_ESCAPE)
        Close();
}

void TForm2::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/)
{
    Form1->XButton1->SetEnabled(knopfFrei_);
    SetStockCursor(kYellowPointer);
}

void TForm2::XButton1Click(TObject* /*Sender*/)
{
    // Set before the dialog closes, since the caller reads nein as soon as the wait is over.
    nein = false;
    Form1->sound("taste", wieToEnd);
    Application->ProcessMessages();
    Close();
}

void TForm2::XButton2Click(TObject* /*Sender*/)
{
    Form1->sound("taste", wieStart);
    Form1->Higk->SetEnabled(true);
    Close();
}

bool TForm2::abwarten()
{
    Show();
    while (Visible() && !Application->Terminated())
        Application->HandleMessage();
    // The loop ends for either of two reasons, so the end of the program is tested again to tell
    // them apart.
    return !Application->Terminated();
}
