// The main window's controls as designed: created owned by and placed on the form, with
// their pictures, fonts, colours, pointers, captions and event handlers.
#include "buttons/gamestyle.h"
#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "resources/pictures.h"
#include "resources/pointers.h"

namespace {

constexpr TColor kLegendGrey = 0xEBEBEB;
constexpr TColor kTitleBarGrey = 0xE4E4E4;

// The defaults describe a hidden, opaque image without a picture, so an entry names only what
// differs: {"hig"} loads a picture that stays hidden, and {} creates an empty image.
struct TImageDesign {
    const char* picture = nullptr; // BITMAP resource; nullptr = none
    bool visible = false;
    bool transparent = false;
};

// The form is both owner and parent. With a null picture name the resource lookup is skipped and
// the image starts empty, to be painted or given a picture later, as rahmen draws on Image1's
// canvas.
TImage* NewImage(TForm1& form, const TImageDesign& d)
{
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetAutoSize(true);
    image->SetTransparent(d.transparent);
    if (d.picture != nullptr)
        image->SetPicture(ResourceBitmap(d.picture));
    image->SetVisible(d.visible);
    return image;
}

// Owner and parent are separate here because a label may sit on a panel while the form still owns
// it, as Label13 does on Panel1. No font is set, so callers that need a particular one use the
// overload below.
TLabel* NewLabel(TWinControl& parent, TForm1& form, const std::string& caption, bool visible)
{
    auto* label = new TLabel(&form);
    label->SetParent(&parent);
    label->SetTransparent(true); // the table's picture shows behind the text
    label->SetCaption(caption);
    label->SetVisible(visible);
    return label;
}

TLabel* NewLabel(TForm1& form, const std::string& caption, const TFont& font, bool visible)
{
    TLabel* label = NewLabel(form, form, caption, visible);
    label->SetFont(font);
    return label;
}

// Sets neither bounds nor visibility. Panel1 gets its bounds in CreateTitleBar; Leiste and fc get
// none in this design.
TPanel* NewPanel(TForm1& form, const std::string& caption, TColor color)
{
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetCaption(caption);
    panel->SetColor(color);
    return panel;
}

struct TButtonDesign {
    const char* up;
    const char* down; // nullptr: no down picture
    TPicts type;
};

// Gives the title bar's buttons their common settings; only the pictures and the type vary. Hints
// are switched off here, so a button that wants one must turn it on after this call, as mini and
// aus do.
TPictBtn* NewPictBtn(TForm1& form, TPanel& bar, const TButtonDesign& d)
{
    auto* button = new TPictBtn(&form);
    button->SetParent(&bar);
    button->SetPictType(d.type);
    button->SetPictUp(ResourceBitmap(d.up));
    if (d.down != nullptr)
        button->SetPictDown(ResourceBitmap(d.down));
    button->Cursor = kYellowPointer;
    button->SetTransparency(true);
    button->SetShowAccelChar(true);
    button->SetCaptionMove(true);
    button->TabStop = true;
    button->SetDisabledFont(clGray);
    button->SetAllowUp(false);
    button->SetDown(false);
    button->SetSnap(false);
    button->SetAlterPictUp(false);
    button->SetGroup(0);
    button->SetShowHint(false);
    return button;
}

using TMouseHandler = void (TForm1::*)(TObject*, TMouseButton, TShiftState, int, int);

// Wraps a member function of the form as an event handler. The form is captured by reference, so
// the handler must not be called once the form is gone. Mouse moves carry no button and do not fit
// this signature, hence the separate lambda for OnMouseMove.
void Bind(TForm1& f, TMouseEvent& event, TMouseHandler handler)
{
    event = [&f, handler](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { (f.*handler)(s, b, sh, x, y); };
}

void CreateTitleBar(TForm1& f)
{
    // The grey lasts only until makehig first paints the table, which gives the panel the form's
    // own colour.
    f.Panel1 = NewPanel(f, "Lorvanta", kTitleBarGrey);
    // Leaves the 6-pixel border that fuellen draws free at the top, left and right: a client width
    // of 698 gives a bar 686 wide, covering x 6 to 691. The width is taken once, at creation.
    f.Panel1->SetBounds(6, 6, f.ClientWidth() - 12, 27);
    f.Panel1->SetShowHint(true);
    f.Panel1->Cursor = kTablePointer;
    // Has to be bound before Label13 takes over this handler below, since the assignment there
    // uses what the panel holds at that moment.
    Bind(f, f.Panel1->OnMouseDown, &TForm1::Panel1MouseDown);
    f.Panel1->OnMouseMove = [&f](TObject* s, TShiftState sh, int x, int y) { f.Panel1MouseMove(s, sh, x, y); };

    f.Label13 = NewLabel(*f.Panel1, f, "", true);
    f.Label13->SetAlignment(TAlignment::taRightJustify);
    // The clock is part of the title bar: a press on it moves the window too.
    f.Label13->OnMouseDown = f.Panel1->OnMouseDown;
    f.WindowDragArea = [&f](TPoint p) { return f.MovesWindowAt(p); };

    f.Kartum = NewPictBtn(f, *f.Panel1, {"kartumo", "kartumu", pbNotEnabled});
    // The one button without a down picture; NewPictBtn then leaves SetPictDown uncalled.
    f.Higk = NewPictBtn(f, *f.Panel1, {"higko", nullptr, pbNotEnabled});
    f.farbe = NewPictBtn(f, *f.Panel1, {"farbeo", "farbeu", pbNotEnabled});
    f.ein = NewPictBtn(f, *f.Panel1, {"eino", "einu", pbNotEnabled});
    f.tonb = NewPictBtn(f, *f.Panel1, {"tonbo", "tonbu", pbNotEnabled});
    f.mini = NewPictBtn(f, *f.Panel1, {"minio", "miniu", pbOne});
    f.aus = NewPictBtn(f, *f.Panel1, {"auso", "ausu", pbOne});
    f.mini->SetHint("Minimieren");
    f.mini->SetShowHint(true);
    f.aus->SetHint("Programm beenden");
    f.aus->SetShowHint(true);

    Bind(f, f.Kartum->OnMouseUp, &TForm1::KartumMouseUp);
    Bind(f, f.Higk->OnMouseUp, &TForm1::HigkMouseUp);
    Bind(f, f.farbe->OnMouseUp, &TForm1::farbeMouseUp);
    // ein and tonb handle the press as well as the release; the other buttons are bound to the
    // release alone.
    Bind(f, f.ein->OnMouseDown, &TForm1::einMouseDown);
    Bind(f, f.ein->OnMouseUp, &TForm1::einMouseUp);
    Bind(f, f.tonb->OnMouseDown, &TForm1::tonbMouseDown);
    Bind(f, f.tonb->OnMouseUp, &TForm1::tonbMouseUp);
    Bind(f, f.mini->OnMouseUp, &TForm1::miniMouseUp);
    Bind(f, f.aus->OnMouseUp, &TForm1::ausMouseUp);
}

} // namespace

// Must run before makehig, fuellen or rahmen, which use these controls without a null check. The
// form owns each control created here, so the member pointers are plain references and must not be
// used to delete twice.
void TForm1::CreateDesign()
{
    SetFont(Arial(19, clBlack));

    Image1 = NewImage(*this, {nullptr, true, false});
    // Holds the untinted stone tile. makehig copies it before each tinting, and fuellen divides
    // the client size by its width and height, so this picture must never be empty when the table
    // is painted.
    hig = NewImage(*this, {"hig"});
    Image2 = NewImage(*this, {});
    // Shows the logo, but the picture loaded here is replaced at each table painting: makehig
    // tints a copy of Image2's picture and puts that in.
    Image3 = NewImage(*this, {"logo"});
    Image3->SetTop(296);
    // Source picture for bm3: makehig tints the copy and leaves this one as loaded, so a change of
    // colour starts afresh.
    Image4 = NewImage(*this, {"herz", false, true});
    // The stock's edge lies under the pile, so only its right and bottom strip shows.
    Kante = NewImage(*this, {"kante", false, true});
    block = NewImage(*this, {nullptr, false, true});
    block->Cursor = kTablePointer;
    zusatz = NewImage(*this, {nullptr, false, true});
    zusatz->Cursor = kTablePointer;
    Bind(*this, zusatz->OnMouseDown, &TForm1::zusatzMouseDown);
    Bind(*this, zusatz->OnMouseUp, &TForm1::zusatzMouseUp);
    pfeil = NewImage(*this, {"pfeil", false, true});
    // The only image with a picture loaded here that starts visible.
    pfno = NewImage(*this, {"pfno", true, true});
    stern = NewImage(*this, {"stern", false, true});
    grau = NewImage(*this, {"grau", false, true});
    stopp = NewImage(*this, {"stopp", false, true});
    tono = NewImage(*this, {"tono", false, true});
    tonu = NewImage(*this, {"tonu", false, true});
    tonol = NewImage(*this, {"tonol", false, true});
    tonul = NewImage(*this, {"tonul", false, true});
    m1o = NewImage(*this, {"m1o", false, true});
    m1u = NewImage(*this, {"m1u", false, true});
    mmo = NewImage(*this, {"mmo", false, true});
    mmu = NewImage(*this, {"mmu", false, true});

    Label1 = NewLabel(*this, "absteigend", Arial(15, kLegendGrey, fsBold), false);
    Label2 = NewLabel(*this, "aufsteigend", Arial(15, kLegendGrey, fsBold), false);
    Label3 = NewLabel(*this, "Aufgedeckt: ", Arial(17, clWhite), false);
    Label5 = NewLabel(*this, "Abgelegt: ", Arial(17, clWhite), false);
    // makehig later changes only the colour of this font to suit the background; size and bold
    // stay as set here.
    Label4 = NewLabel(*this, "", Arial(20, clBlack, fsBold), false);
    Label4->SetTop(382);
    Label6 = NewLabel(*this, *this, "Karten mit der linken Maustaste verschieben", false);
    klick = NewLabel(*this, *this, "Klick", false);
    Label7 = NewLabel(*this, "Einstellungen", Arial(19, kLegendGrey, fsBold), true);
    Label8 = NewLabel(*this, "3 verschiedene Kartenbilder ", Arial(15, kLegendGrey), true);
    Label9 = NewLabel(*this, "3 verschiedene R\u00FCckenmuster", Arial(15, kLegendGrey), true);
    Label10 = NewLabel(*this, "3 verschiedene Untergrundfarben", Arial(15, kLegendGrey), true);
    Label12 = NewLabel(*this, "eine oder mehrere Karten ablegen", Arial(15, kLegendGrey), true);
    Label11 = NewLabel(*this, "Ton an / aus", Arial(15, kLegendGrey), true);
    Label14 = NewLabel(*this, "Bitte zuerst auf \"Start\" klicken!", Arial(19, clYellow), false);

    CreateTitleBar(*this);

    XButton1 = new TXButton(this);
    XButton1->SetParent(this);
    XButton1->SetBounds(0, 0, 93, 32);
    XButton1->SetCaption("Weiter");
    XButton1->SetFont(Arial(17, clBlack));
    // A starting colour only: painting the table sets the button to the border pen's colour, while
    // the dialog backgrounds leave it alone.
    XButton1->SetColor(clSilver);
    // Matches what makehig chooses while lauf is lfTitleScreen; in any other state a table
    // painting switches to the table's shading.
    XButton1->SetShading(xbtnYellow);
    GameButtonStyle(*XButton1);
    XButton1->OnClick = [this](TObject* s) { XButton1Click(s); };

    // Yellow is likewise temporary, as makehig gives this panel the border pen's colour together
    // with XButton1.
    Leiste = NewPanel(*this, "", clYellow);
    Leiste->Cursor = kTablePointer;

    RichEdit1 = new TRichEdit(this);
    RichEdit1->SetParent(this);
    RichEdit1->SetBounds(0, 0, 358, 164);
    RichEdit1->SetColor(clWhite);
    RichEdit1->SetFont(Arial(17, clBlack));
    RichEdit1->Cursor = kTablePointer;
    RichEdit1->OnEnter = [this](TObject* s) { RichEdit1Enter(s); };

    fc = NewPanel(*this, "fc", clBtnFace);
}
