// The title screen: the formatted rules, the ace and back with the heart, the settings
// legend, and the border around the rules box.
#include <array>

#include "buttons/pictbtn.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"

namespace {

// Points for the card set at screen scale S percent, nearest integer with halves to even,
// so the text keeps about the same height in pixels at every scale.
int RulesPoints(int welche, int S)
{
    static constexpr std::array<int, 3> kHundredths{1300, 1500, 1400};
    const int n = kHundredths[static_cast<std::size_t>(welche < 2 ? welche : 2)];
    const int q = n / S;
    const int twiceRest = 2 * (n % S);
    if (twiceRest > S || (twiceRest == S && q % 2 != 0))
        return q + 1;
    return q;
}

void faerben(TRichEdit& box, int points)
{
    box.SetSelStart(0);
    box.SetSelLength(box.TextLength());
    box.SelAttributes().SetColor(Application->HintFont.Color);
    box.SelAttributes().SetStyle(0);
    box.SelAttributes().SetSize(points);
    box.SetSelLength(0);
}

// Emphasises the word found at i, from its start to the next word break.
void doit(TRichEdit& box, int i, TFontStyles tf)
{
    const int start = box.WordBreakLeft(i + 1);
    box.SetSelStart(start);
    box.SetSelLength(box.WordBreakRight(start) - start);
    box.SelAttributes().SetStyle(tf);
}

struct TEmphasis {
    const char* word;
    TFontStyles style;
};

constexpr std::array<TEmphasis, 4> kEmphasis{{
    {"Ziel", fsBold | fsUnderline},
    {"Farbregel", fsBold | fsUnderline},
    {"Wertregel", fsBold | fsUnderline},
    {"gleichzeitig", fsItalic | fsUnderline},
}};

int RightEdge(const TControl& c) { return c.Left() + c.Width(); }

} // namespace

void TForm1::maketxt()
{
    TRichEdit& box = *RichEdit1;
    faerben(box, RulesPoints(welche, Skalierung()));
    box.Cursor = 100;
    // A word not found ends the formatting: the later words stay plain.
    for (const TEmphasis& e : kEmphasis) {
        const int i = box.FindText(e.word, 0, box.TextLength(), stWholeWord);
        if (i < 0)
            break;
        doit(box, i, e.style);
    }
}

void TForm1::vorn()
{
    *bm = karten.holbild("1E");
    bm->Transparent = true;
    TBitmap back = karten.holbild(RueckenCode(kahi));
    back.Transparent = true;

    const int x0 = RightEdge(*RichEdit1) - back.Width();
    const int aceLeft = x0 - bm->Width();
    TCanvas& canvas = Image1->Canvas();
    canvas.Draw(x0, 55, back);
    canvas.Draw(aceLeft, 55, *bm);

    anpassen();

    pfno->SetLeft(Kartum->Left() + 5);
    pfno->SetTop(Panel1->Top() + Panel1->Height() + 3);
    Label7->SetLeft(RightEdge(*pfno) + 7);
    Label7->SetTop(pfno->Top());
    Label8->SetTop(Label7->Top() + 20);
    Label9->SetTop(Label8->Top() + 17);
    Label10->SetTop(Label9->Top() + 17);
    Label12->SetTop(Label10->Top() + 17);
    Label11->SetTop(Label12->Top() + 17);
    for (TLabel* line : {Label8, Label9, Label10, Label12, Label11})
        line->SetLeft(Label7->Left());

    // The heart in the middle of the free width between the legend and the cards.
    const int g = aceLeft - RightEdge(*Label10);
    canvas.Draw(RightEdge(*Label10) - 10 + (g - bm3->Width()) / 2, 55, *bm3);
}

void TForm1::rerand()
{
    // The pen of the last background painting is 6 wide and centred on the outline: the box
    // hides its inner half, 3 pixels show around it.
    TCanvas& canvas = Image1->Canvas();
    const TRect box = RichEdit1->BoundsRect();
    canvas.Rectangle(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
}

void TForm1::RichEdit1Enter(TObject* /*Sender*/)
{
    if (!Application->Terminated())
        fc->SetFocus();
}
