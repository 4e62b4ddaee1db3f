// The main window's life cycle: creation in its fixed order, showing and activation, the
// close request, closing and destruction, the keys of the window and unexpected errors.

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "platform/controls/screen.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/cursorfile.h"
#include "platform/os/envlookup.h"
#include "platform/os/paths.h"
#include "platform/os/versionrecord.h"
#include "resources/pictures.h"
#include "resources/pointers.h"
#include "resources/resources.h"
#include "table/hintwindow.h"

namespace {

// The busy pointer is read straight from the embedded bytes: no file is written anywhere.
void InstallBusyPointer()
{
    if (const auto cursor = ParseAnimatedCursor(FindResource("RCDATA", "ani")))
        Screen->RegisterCursor(kBusyPointer, *cursor);
}

} // namespace

// Controls come first, then the handlers, and SetVisible last, so that whatever showing sets off
// finds both in place.
TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    Cursor = kTablePointer;
    SetBounds(0, 0, 562, 651);
    CreateDesign();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    OnKeyPress = [this](TObject* s, char32_t& key) { FormKeyPress(s, key); };
    OnKeyUp = [this](TObject* s, int& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    SetVisible(true);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject* /*Sender*/)
{
    // Hooked before anything else, so that an error in a later step of the start ends in abfang.
    Application->OnException = [this](TObject* s, const std::exception& e) { abfang(s, e); };
    const int missing = karten.sindda();
    if (missing >= 0) {
        // Set before the message box opens: with dllfehlt true, FormDestroy and aufraeumen return
        // at once, and schreiben doesn't run after a start that never reached lesen.
        karten.dllfehlt = true;
        Application->MessageBox(startfehler(missing));
        Application->Terminate();
        return;
    }
    fc->SetLeft(3000);
    std::string version = "Vru-Software";
    if (const std::string v = GetVersion(ProgramFile()); !v.empty())
        version += " Version " + v;
    Label4->SetCaption(version);
    Kartum->SetHint(Label8->Caption());
    Higk->SetHint(Label9->Caption());
    farbe->SetHint(Label10->Caption());
    ein->SetHint(Label12->Caption());
    tonb->SetHint(Label11->Caption());
    Application->OnRestore = [this](TObject* s) { myrestore(s); };
    Application->OnMessage = [this](const TEvent& msg, bool& handled) { myMessage(msg, handled); };
    bm3 = std::make_unique<TBitmap>();
    InstallBusyPointer();
    RichEdit1->SetFormatRect(Rect(5, 5, RichEdit1->ClientWidth() - 4, RichEdit1->ClientHeight()));
    Application->SetHintWindowClass(HintWindowClassOf<TMyHintWindow>());
    Application->HintFont.Name = "Arial";
    Application->OnShowHint = [this](std::string& s, bool& canShow, THintInfo& info) { DisplayHint(s, canShow, info); };
    RegisterResourceCursor(kYellowPointer, "yellow");
    RegisterResourceCursor(kRedPointer, "red");
    Application->HintPause = 500;
    Application->HintHidePause = 1200;
    lesen();
    Image2->SetPicture(Image3->Picture());
    LayOutTitleBar();
    Mass = kKartenmasse;
    Image1->SetLeft(0);
    Image1->SetTop(0);
    bm = std::make_unique<TBitmap>();
    // Get must come first, as it puts the library in use that bilderda then asks. On Windows this
    // is the first time the library's picture function runs, because sindda only tries loading
    // there. Asked for 71 x 96, bilderda wants exactly that of the faces and backs, while the
    // stock edge \"00\" may have any usable size.
    if (!karten.Get(welche) || !karten.bilderda(Kartenmass()[0], Kartenmass()[1])) {
        // A set whose pictures cannot be made would fail the same way at every start.
        karten.dllfehlt = true;
        Application->MessageBox(startfehler(welche));
        Application->Terminate();
        return;
    }
    block->SetLeft(30);
    belegen();
    generator.SeedFrom(ProcessEnvironment("LORVANTA_SEED"));
    erzeugen();
    Leiste->SetLeft(0);
    Leiste->SetHeight(6);
    makegrund();
    oheight = ClientHeight();
    owidth = ClientWidth();
    vorn();
    Label13->SetTop(4);
    Screen->OnDisplayChange = [this](TObject*) { WMDisplayChange(); };
}

void TForm1::LayOutTitleBar()
{
    Kartum->SetTop(2);
    for (TPictBtn* button : {Higk, tonb, farbe, mini, aus, ein})
        button->SetTop(Kartum->Top());
    Kartum->SetLeft(30);
    Label1->SetTop(60);
    Label2->SetTop(Label1->Top());
    // The height is the button's plus its top margin twice: a button 20 high at top 2 gives 24.
    // The panel's lower edge is also the border that FormActivate and myMessage test presses
    // against, so a change here moves it for them too.
    Panel1->SetBounds(6, 6, Panel1->Width(), Kartum->Height() + 2 * Kartum->Top());
    TPictBtn* before = Kartum;
    // Each button starts one pixel after the one before it: with Kartum at 30 and 24 wide, Higk
    // lands at 55. The order of this list is the order on screen; mini and aus get only their top
    // here.
    for (TPictBtn* button : {Higk, farbe, ein, tonb}) {
        button->SetLeft(before->Left() + before->Width() + 1);
        before = button;
    }
}

void TForm1::FormShow(TObject* /*Sender*/) { rerand(); }

void TForm1::FormActivate(TObject* /*Sender*/)
{
    // A start that failed in FormCreate has already called Terminate; without this test Form5
    // would still open over a window about to go.
    if (Application->Terminated())
        return;
    if (nochnicht) {
        // Cleared before Form5 is shown, since showing it can move the activation and bring
        // control back here.
        nochnicht = false;
        Form5->SetBounds(Left(), Top(), Width(), Height());
        Form5->Show();
    }
    if (Form2 != nullptr && (Form2->Visible() || (Form3 != nullptr && Form3->Visible()))) {
        // A press into the title bar (to move the window) leaves the main window active.
        const TPoint p = Mouse->CursorPos();
        // CursorPos counts from the screen's top, hence the subtraction of Top(). With the window
        // at 100 and the panel reaching down to 30, a press at 130 still belongs to the title bar
        // and one at 131 gives the focus back to Form2.
        if (p.Y - Top() > Panel1->Top() + Panel1->Height() && Form2->Visible())
            Form2->SetFocus();
    }
}

// Handled stays as it came, because the same press must travel on to activate the main window
// again.
void TForm1::myMessage(const TEvent& Msg, bool& /*Handled*/)
{
    // The main window stays active after a press into its title bar; the next press below it
    // would otherwise never reach FormActivate. Handing the activation to the question first
    // lets the press activate the main window anew, and FormActivate gives the question back.
    if (Msg.kind != TEvent::Kind::MouseDown || Msg.Window != WindowId() || !Active())
        return;
    if (Form2 != nullptr && Form2->Visible() && Msg.Client.Y > Panel1->Top() + Panel1->Height())
        Form2->SetFocus();
}

void TForm1::FormCloseQuery(TObject* /*Sender*/, bool& CanClose)
{
    bool granted = false;
    if (!XButton1->Enabled()) {
        const bool dialogUp = Form2->Visible() || Form3->Visible();
        if (Form2->wx == wxGame && dialogUp) {
            // A question about the game is already open, so the close is granted outright; granted
            // keeps the block below from using Form2 for a second question.
            CanClose = true;
            granted = true;
        } else {
            CanClose = false;
        }
    }
    // With wieviel at 0 nothing is asked, and CanClose keeps the value it has by now.
    if (wieviel > 0 && !granted) {
        // wx tells which question Form2 is showing. It is set before abwarten, so a close request
        // arriving meanwhile doesn't take this question for one about the game.
        Form2->wx = wxProgram;
        Form2->Label2->SetCaption("Programm wirklich beenden?");
        Form2->abwarten();
        CanClose = !Form2->nein;
        Higk->SetEnabled(true);
    }
}

void TForm1::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) { sound("raus", wieToEnd); }

void TForm1::FormDestroy(TObject* /*Sender*/)
{
    if (karten.dllfehlt)
        return;
    bm3.reset();
    // The libraries may go before the bitmaps do: uebernehmen copies the pixels, so no TBitmap
    // made by it points into a library.
    aufraeumen();
    bm.reset();
    for (auto& image : img) {
        TComponent::Free(image);
        image = nullptr;
    }
    for (auto& column : kolonne)
        column.clear();
}

void TForm1::aufraeumen()
{
    if (karten.dllfehlt)
        return;
    schreiben();
    // Taken by reference because entladen empties the handle itself; the destructor of
    // TCardLibrary then finds nothing left to release.
    for (auto& handle : karten.DH)
        if (handle != nullptr)
            karten.entladen(handle);
}

void TForm1::FormKeyPress(TObject* /*Sender*/, char32_t& Key)
{
    if (Key != 13)
        return;
    // Enter is used up even while XButton1 is disabled.
    Key = 0;
    if (XButton1->Enabled())
        XButton1Click(XButton1);
}

void TForm1::FormKeyUp(TObject* /*Sender*/, int& Key, TShiftState /*Shift*/)
{
    if (Key == VK_ESCAPE)
        Close();
}

// Ends the program after an unexpected error, with one message however many errors follow. schon
// is never reset, since there is no way back from here.
void TForm1::abfang(TObject* /*Sender*/, const std::exception& /*Ex*/)
{
    // sc is false while the pointer is hidden; the message box needs it visible.
    if (!sc) {
        Mouse->ShowPointer(true);
        sc = true;
    }
    if (schon)
        return; // a second error while the message is on screen
    schon = true;
    // The handler is hooked at the very start of FormCreate, so an error can arrive while a
    // dialog's pointer is still null.
    for (TForm* dialog : std::initializer_list<TForm*>{Form2, Form3, Form4, Form5})
        if (dialog != nullptr)
            dialog->Close();
    Hide();
    Application->MessageBox("Unerwarteter Fehler\r\r\nProgramm wird abgebrochen.");
    Application->Terminate();
}

void TForm1::myrestore(TObject* /*Sender*/) { sound("Taste", wieStart); }
