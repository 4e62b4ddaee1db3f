/*
 * Draws a blind of slats with the product name in front and rolls it up from a timer. FormShow
 * paints the pictures and starts the timer; the first event adds a sound and a pause, and each
 * event shortens the window and either moves the contents or finishes. The slat height m is shared
 * by the drawing and the movement and shrinks as the blind rises. At the end the same timer is
 * handed to the main window as its clock, so this form, which owns the timer, has to live as long
 * as the clock runs.
 */
#include "dialogs/unit5.h"

#include <exception>

#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "platform/controls/timer.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "platform/os/paths.h"
#include "shell/lorvanta.h"
#include "shell/settings.h"

namespace {

constexpr TColor kSplashColour = 0x9D9DB3;
constexpr TColor kSlatLine = 0x006080;
constexpr TColor kSlatFace = 0xD0E0EF;
constexpr TColor kNameFace = 0xC8D8E8;
constexpr TColor kNameOutline = 0x8D8DA3;
constexpr TColor kLabelColour = 0xAABDD9;
constexpr int kShrink = 50;
constexpr int kSmallest = 26;

TImage* NewSplashImage(TForm& form)
{
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->Cursor = crNone; // no pointer over the splash
    return image;
}

} // namespace

void OutlineTextOut(TCanvas& Cnv, int x, int y, const std::string& Txt, TColor Rand, TColor Flaeche)
{
    Cnv.Font.Color = Rand;
    Cnv.Brush.Style = TBrushStyle::bsClear;
    // Nine copies, shifted by -1 to 1 in both directions, form the outline. The face must come
    // last, as it covers their middle. The canvas keeps the changed font colour and clear brush
    // afterwards.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            Cnv.TextOut(x + i, y + j, Txt);
    Cnv.Font.Color = Flaeche;
    Cnv.TextOut(x, y, Txt);
}

TForm5::TForm5(TComponent* owner) : TForm(owner)
{
    SetVisible(false);
    SetBounds(Left(), Top(), 521, 421);
    SetCaption("Lorvanta");
    SetColor(kSplashColour);

    Image2 = NewSplashImage(*this);
    Image1 = NewSplashImage(*this);
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    TFont font;
    font.Name = "Arial";
    font.Height = 16;
    font.Style = fsBold;
    font.Color = kLabelColour;
    Label1->SetFont(font);
    Label1->SetCaption("Vru-Software");
    Timer1 = new TTimer(this);
    // No events until FormShow has laid everything out and sets the first interval.
    Timer1->SetInterval(0);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    OnShow = [this](TObject* s) { FormShow(s); };

    // The paths are worked out before the main window exists.
    pfd = ProgramFolder();
    datei = SpezialOrdner(5) + "lvt.ini";
}

int TForm5::abstand() const { return Form1->welche != 0 ? 25 : 37; }

void TForm5::lamellen(int width)
{
    TCanvas& canvas = Image2->Canvas();
    canvas.Pen.Color = kSlatLine;
    canvas.Brush = TBrush{kSlatFace, TBrushStyle::bsSolid};
    // Each slat is m + 1 high and shares its border line with the next.
    for (int i = 0; i <= ClientHeight() / m; ++i)
        canvas.Rectangle(0, i * m, width, i * m + m + 1);
}

void TForm5::FormShow(TObject* /*Sender*/)
{
    Image2->SetBounds(0, 0, ClientWidth(), ClientHeight());
    Image2->Picture().SetSize(ClientWidth(), ClientHeight());
    lamellen(Image2->Picture().Width());

    // Answers false, leaving the font anti-aliased, when it cannot be had without.
    auto SetFontAlias = [](TFont& f) {
        try {
            // The font is looked up as it is and then as a copy without anti-aliasing; f is
            // replaced only when both are found. A failed lookup, thrown or returned, thus costs
            // the look of the name but not the splash.
            if (FindFontFace(f) == nullptr)
                return false;
            TFont alias = f;
            alias.Quality = TFontQuality::fqNonAntialiased;
            if (FindFontFace(alias) == nullptr)
                return false;
            f = alias;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    TBitmap& name = Image1->Picture();
    TCanvas& canvas = name.Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(44, Screen->PixelsPerInch());
    SetFontAlias(canvas.Font);
    const TSize extent = canvas.TextExtent("Lorvanta");
    // Two pixels more each way hold the outline, which is why the text is drawn at 1, 1 and not at
    // the corner.
    name.SetSize(extent.cx + 2, extent.cy + 2);
    OutlineTextOut(canvas, 1, 1, "Lorvanta", kNameOutline, kNameFace);

    // From now on the name is stretched to the image, which the roll-up squeezes.
    Image1->SetStretch(true);
    Image1->SetBounds((ClientWidth() - name.Width()) / 2, (ClientHeight() - name.Height()) / 2, name.Width(),
                      name.Height());
    Image1->SetTransparent(true);

    Label1->SetLeft((ClientWidth() - Label1->Width()) / 2);
    Label1->SetTop(Image1->Top() + Image1->Height() + abstand());
    Timer1->SetInterval(kBlindStartMs);
}

void TForm5::Timer1Timer(TObject* /*Sender*/)
{
    // Runs at the first event only: the sound starts without waiting, a pause follows, and the
    // timer changes from the starting delay to the pace of the steps.
    if (rll) {
        Form1->sound("rollo", wieStart);
        Form1->pause(kBlindSoundMs);
        rll = false;
        Timer1->SetInterval(kBlindStepMs);
    }
    // From a height of 421 the eighth event reaches 21, which is below kSmallest. The seven events
    // before it each run schritt, so m falls from 25 to 18.
    SetHeight(Height() - kShrink);
    if (Height() < kSmallest)
        ende();
    else
        schritt();
}

void TForm5::schritt()
{
    // The name rises by one slat plus a share of the remaining height: with m = 25 and a client
    // height of 371 that is 25 + 6 = 31 pixels.
    Image1->SetTop(Image1->Top() - m - ClientHeight() / 55);
    Image1->SetHeight(Image1->Height() - 1);
    Label1->SetTop(Image1->Top() + Image1->Height() + abstand() - m);
    // Lowered after both positions have used the old value and before the slats are redrawn with
    // the new one.
    --m;
    lamellen(Width());
}

void TForm5::ende()
{
    // The timer is stopped while its handler is exchanged. The direct call to myTimer brings the
    // clock up to date at once instead of one interval later.
    Timer1->SetInterval(0);
    TForm1* main = Form1;
    Timer1->OnTimer = [main](TObject* s) { main->myTimer(s); };
    main->myTimer(Timer1);
    Timer1->SetInterval(kClockMs);
    Hide();
    // The blind's window-sized pictures are drawn again whenever it is shown.
    Image1->Picture() = TBitmap();
    Image2->Picture() = TBitmap();
    // Lets the main window repaint the area the splash covered before the pause begins.
    Application->ProcessMessages();
    main->pause(kBlindGoneMs);
    main->sound(nullptr, wieToEnd);
    Close();
}
