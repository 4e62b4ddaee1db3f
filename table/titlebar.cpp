// The title bar: moving the window, its hint, the settings buttons and their pictures.
#include "buttons/pictbtn.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/screen.h"
#include "resources/pictures.h"
#include "resources/pointers.h"

namespace {

void SetFaces(TPictBtn& button, const TBitmap& up, const TBitmap& down)
{
    button.SetPictUp(up);
    button.SetPictDown(down);
}

} // namespace

void TForm1::anpassen()
{
    static constexpr const char* kUp[] = {"hbo", "hro", "hgo"};
    static constexpr const char* kDown[] = {"hbu", "hru", "hgu"};
    const int k = kahi == 1 ? 0 : kahi == 2 ? 1 : 2;
    SetFaces(*Higk, ResourceBitmap(kUp[k]), ResourceBitmap(kDown[k]));
}

void TForm1::tonbild(bool g)
{
    if (ton) {
        if (g)
            sound("taste", wieStart);
        SetFaces(*tonb, tono->Picture(), tonu->Picture());
    } else {
        SetFaces(*tonb, tonol->Picture(), tonul->Picture());
    }
}

void TForm1::einbild(bool g)
{
    if (g)
        sound("taste", wieStart);
    if (doch)
        SetFaces(*ein, mmo->Picture(), mmu->Picture());
    else
        SetFaces(*ein, m1o->Picture(), m1u->Picture());
}

// ---- Moving the window and the title bar's hint -------------------------------------

void TForm1::Panel1MouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    if (Button != TMouseButton::mbLeft)
        return;
    if ((Form2 != nullptr && Form2->Visible()) || (Form3 != nullptr && Form3->Visible()))
        return;
    Mouse->ReleaseCapture();
    BeginWindowDrag();
}

bool TForm1::MovesWindowAt(TPoint p)
{
    if ((Form2 != nullptr && Form2->Visible()) || (Form3 != nullptr && Form3->Visible()))
        return false;
    // Where a press reaches the title bar or its clock: disabled buttons pass it on.
    const TControl* target = ControlAtPos(p, false);
    return target == Panel1 || target == Label13;
}

void TForm1::Panel1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X, int Y)
{
    auto hnt = [this](const std::string& s) { Panel1->SetHint(s); };
    // A disabled button passes the pointer on to the title bar, which explains the refusal.
    auto mh = [&](const TPictBtn* pb) {
        const bool over =
            X >= pb->Left() && X < pb->Left() + pb->Width() && Y >= pb->Top() && Y < pb->Top() + pb->Height();
        if (pb->Enabled() || !over)
            return false;
        hnt("zur Zeit nicht erlaubt");
        return true;
    };
    if (akt) {
        hnt("");
        return;
    }
    for (const TPictBtn* pb : {Kartum, Higk, farbe, ein, tonb})
        if (mh(pb))
            return;
    hnt("");
}

// ---- The settings buttons -----------------------------------------------------------

void TForm1::KartumMouseUp(TObject* /*Sender*/, TMouseButton, TShiftState, int, int)
{
    sound("taste", wieStart);
    const int i = karten.sindda();
    if (i >= 0) {
        // All three files are tested, not only the next one; the current set stays.
        karten.dllfehlt = true;
        Application->MessageBox(umschaltfehler(i));
        return;
    }
    Screen->SetCursor(kBusyPointer);
    pause(kCardSetSwitchMs);
    const int bisher = welche;
    karten.entladen(karten.DH[Satz()]);
    welche = welche >= 2 ? 0 : welche + 1;
    if (!karten.Get(welche) || !karten.bilderda(Kartenmass()[0], Kartenmass()[1])) {
        // The set whose pictures cannot be made is not taken (nor saved); the one before stays.
        const int fehlt = welche;
        karten.entladen(karten.DH[Satz()]);
        welche = bisher;
        karten.Get(welche);
        karten.dllfehlt = true;
        Screen->SetCursor(crDefault);
        Application->MessageBox(umschaltfehler(fehlt));
        return;
    }
    if (lauf == lfTitleScreen) {
        makegrund();
        vorn();
        rerand();
    } else {
        anfang();
    }
    // The window changed its size and place: put the pointer back onto the button.
    Mouse->SetCursorPos({Left() + Kartum->Left() + 15, Top() + Kartum->Top() + 15});
    Screen->SetCursor(crDefault);
}

void TForm1::HigkMouseUp(TObject* /*Sender*/, TMouseButton, TShiftState, int, int)
{
    sound("taste", wieStart);
    kahi = kahi >= 3 ? 1 : kahi + 1;
    if (lauf == lfTitleScreen) {
        vorn();
        return;
    }
    anpassen();
    const TBitmap back = karten.holbild(RueckenCode(kahi));
    block->SetPicture(back);
    zusatz->SetPicture(back);
}

void TForm1::farbeMouseUp(TObject* /*Sender*/, TMouseButton, TShiftState, int, int)
{
    sound("taste", wieStart);
    higf = higf >= 2 ? 0 : static_cast<std::uint8_t>(higf + 1);
    hintfarbe();
    maketxt();
    if (lauf == lfTitleScreen) {
        fuellen(Image1->Canvas(), grTable);
        vorn();
        rerand();
    } else {
        anfang();
    }
}

// ton and doch flip at the press; the pictures follow at the release.
void TForm1::tonbMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ton = !ton; }
void TForm1::tonbMouseUp(TObject*, TMouseButton, TShiftState, int, int) { tonbild(true); }
void TForm1::einMouseDown(TObject*, TMouseButton, TShiftState, int, int) { doch = !doch; }
void TForm1::einMouseUp(TObject*, TMouseButton, TShiftState, int, int) { einbild(true); }

void TForm1::miniMouseUp(TObject* /*Sender*/, TMouseButton, TShiftState, int, int)
{
    sound("taste", wieStart);
    Application->ProcessMessages();
    pause(kMinimiseMs);
    Application->Minimize();
}

void TForm1::ausMouseUp(TObject* /*Sender*/, TMouseButton, TShiftState, int, int)
{
    Application->ProcessMessages();
    if (akt)
        return;
    sound("taste", wieToEnd);
    Close();
}
