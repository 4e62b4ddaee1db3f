// The card images and the set-up table: empty columns, the foundations' base cards drawn
// into the table picture, the full stock, the counters and the brackets over the foundations.
#include <string>

#include "buttons/pictbtn.h"
#include "game/unit1.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "resources/pointers.h"
#include "table/palette.h"

namespace {

void SetFontColor(TControl& control, TColor color)
{
    // Font() is read into a local copy, so the colour takes effect only once SetFont hands it
    // back; the font's other attributes stay as they were.
    TFont font = control.Font();
    font.Color = color;
    control.SetFont(font);
}

// Keeps the window from showing the table half built, also when a step throws.
class TRepaintSuspension {
public:
    explicit TRepaintSuspension(TForm& form) : form_(form) { form_.SuspendRepaint(); }
    ~TRepaintSuspension() { form_.ResumeRepaint(); }
    // A copy would resume repainting a second time for a single suspension.
    TRepaintSuspension(const TRepaintSuspension&) = delete;
    TRepaintSuspension& operator=(const TRepaintSuspension&) = delete;

private:
    TForm& form_;
};

} // namespace

void TForm1::erzeugen()
{
    // Bound by reference, so each new image lands in its img slot.
    for (TImage*& card : img) {
        card = new TImage(this);
        card->SetParent(this);
        // Stays hidden until a slide shows it: rutsch calls Show at each step.
        card->Hide();
        card->SetAutoSize(true);
        card->SetTransparent(true);
        card->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            myMouseDown(s, b, sh, x, y);
        };
        card->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { myMouseMove(s, sh, x, y); };
        card->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            myMouseUp(s, b, sh, x, y);
        };
        card->Cursor = kYellowPointer;
    }
}

// Needs the images from erzeugen. Image k and code bild[k] belong together; the tag carries suit
// and value for CardOf, e.g. "1E" gives 1 * 16 + 14 = 30.
void TForm1::bilder()
{
    zufall(bild);
    for (std::size_t k = 0; k < img.size(); ++k) {
        img[k]->SetPicture(karten.holbild(bild[k]));
        img[k]->Tag = KartenTag(bild[k]);
    }
}

void TForm1::anfang()
{
    TRepaintSuspension suspended(*this);
    const auto [w, h] = Kartenmass();

    // Only the pointers go; the images stay in img and are used again.
    for (auto& column : kolonne)
        column.clear();
    makegrund();
    rahmen();
    gelegt = 0;
    Label1->Show();
    Label2->Show();

    // Foundations 0..3 start on the aces and go down, 4..7 start on the twos and go up.
    for (int i = 0; i < 8; ++i) {
        // Both halves run through suits 1 to 4: i = 2 gives suit 3 and code "3E", i = 5 gives suit
        // 2 and code "22".
        const int suit = i < 4 ? i + 1 : i - 3;
        const char value = i < 4 ? 'E' : '2';
        klinks[static_cast<std::size_t>(i)] = links + i * (w + abst);
        *bm = karten.holbild(std::string{static_cast<char>('0' + suit), value});
        bm->Transparent = true;
        // Painted into the table picture, so a base card is no control and gets no mouse events of
        // its own.
        Image1->Canvas().Draw(klinks[static_cast<std::size_t>(i)], oben, *bm);
        // 14 is the hexadecimal digit E of the ace's code.
        ass2[static_cast<std::size_t>(i)] = {suit, i < 4 ? 14 : 2};
    }

    const std::string back = RueckenCode(kahi);
    block->SetPicture(karten.holbild(back));
    zusatz->SetPicture(karten.holbild(back));
    block->SetTop(ClientHeight() - block->Height() - 30);

    // Each position builds on the one before: block, then pfeil centred on its height, then klick
    // beside pfeil.
    pfeil->SetTop(block->Top() + (block->Height() - pfeil->Height()) / 2);
    klick->SetTop(pfeil->Top() + 4);
    pfeil->SetLeft(block->Left() + block->Width() + 15);
    klick->SetLeft(pfeil->Left() + pfeil->Width() + 5);

    Kante->SetPicture(karten.holbild("00"));
    zusatz->SetBounds(block->Left(), block->Top(), zusatz->Width(), zusatz->Height());
    Kante->SetBounds(block->Left() + 4, block->Top() + 4, Kante->Width(), Kante->Height());
    Label14->SetTop(block->Top() - 10 - Label14->Height());

    block->Show();
    zusatz->Show();
    Kante->Show();
    Kartum->SetEnabled(true);
    farbe->SetEnabled(true);
    Higk->SetEnabled(true);
    ein->SetEnabled(true);

    klammer();
    // Unlike the SetBounds above, this takes over the stock's size as well as its place.
    zusatz->SetBoundsRect(block->BoundsRect());

    // The eight base cards count as uncovered from the start; the other 96 are the deal deck.
    Label3->SetCaption("Aufgedeckt: 8 / 104");
    Label3->Show();
    Label5->SetCaption("Abgelegt: 0 / 96");
    Label5->SetLeft(Label3->Left());
    Label5->Show();
    // Just under the third card of a column after the first deal.
    Label6->SetTop(2 * Schritt(0) + grenze + h + 10);
}

void TForm1::klammer()
{
    // Plain names, not a structured binding: the lambdas below capture them.
    const int w = Kartenmass()[0];
    const int h = Kartenmass()[1];
    const TTableColours& colours = TableColours(higf);

    // One bracket with its left end at x = d; the first one also marks the stop sign's place.
    auto doit = [&](int d) {
        const int B = Panel1->Top() + Panel1->Height();
        // Four cards and three gaps take 4 * w + 30, so the first bracket ends 5 pixels past
        // foundation 3.
        const int e = d + 4 * w + 35;
        // The first bracket's right stroke runs down past the card height and divides the two
        // groups; the other strokes stay short.
        const int a = d == 30 ? h + 45 : 41;

        TBitmap disc = grau->Picture();
        disc.Transparent = true;
        disc.Canvas().Brush.Style = TBrushStyle::bsClear;

        TCanvas& table = Image1->Canvas();
        table.Pen.Width = 2;
        table.Pen.Color = colours.bracket;
        SetFontColor(*Label1, colours.descending);
        SetFontColor(*Label3, colours.uncovered);
        frb(disc, colours.tile.r, colours.tile.g, colours.tile.b);

        table.MoveTo(d, B + 25);
        table.LineTo(d, B + 41);
        table.MoveTo(e, B + 25);
        table.LineTo(e, B + a);
        table.MoveTo(d - 1, B + 26);
        table.LineTo(e - 1, B + 25);

        // Only sets the brush; the flood fill after both brackets uses it.
        pfeil->Canvas().Brush.Color = table.Pen.Color;
        SetFontColor(*klick, Label1->Font().Color);

        if (d == 30) {
            disc.Canvas().Pen.Color = table.Pen.Color;
            disc.Canvas().Ellipse(0, 0, disc.Width(), disc.Height());
            table.Draw(stopp->Left(), stopp->Top(), disc);
        }
    };

    doit(30);
    // Starts exactly where the first bracket ends: with w = 71 both give x = 349.
    doit(4 * (w + abst) + 25);

    // Label1 and Label3 got their colours in doit, so these copies must follow it.
    SetFontColor(*Label2, Label1->Font().Color);
    SetFontColor(*Label5, Label3->Font().Color);

    TCanvas& arrow = pfeil->Canvas();
    // Recolours the connected area around (1, 12). Reading the pixel's present colour lets this
    // work again after an earlier call has already filled it.
    arrow.FloodFill(1, 12, arrow.Pixel(1, 12), TFillStyle::fsSurface);

    SetFontColor(*Label6, Label3->Font().Color);
    Label6->SetLeft((ClientWidth() - Label6->Width()) / 2);
}
