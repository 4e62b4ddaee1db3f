// The painted table: the tinted stone tile repeated edge to edge, a dark border, and the
// colours that follow the background colour.
#include <array>

#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "resources/pictures.h"
#include "resources/pointers.h"
#include "table/palette.h"

namespace {

// The two dialog modes: tile tint, pen and the quit window's colour.
struct TDialogColours {
    TTint tile;
    TColor pen;
    TColor quitWindow;
};

constexpr TDialogColours kGameEndColours{{255, 128, 0}, 0x005A90, 0x0099E0};
constexpr TDialogColours kQuitColours{{255, 0, 0}, 0x2066EE, 0x6060E0};

void Tint(TBitmap& bmp, const TTint& t) { TForm1::frb(bmp, t.r, t.g, t.b); }

constexpr int kBorderPen = 6;

} // namespace

void TForm1::frb(TBitmap& bmp, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const int W = bmp.Width();
    const int H = bmp.Height();
    for (int y = 0; y < H; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < W; ++x, row += 3) {
            row[0] = static_cast<std::uint8_t>((row[0] + b) / 2);
            row[1] = static_cast<std::uint8_t>((row[1] + g) / 2);
            row[2] = static_cast<std::uint8_t>((row[2] + r) / 2);
        }
    }
}

void TForm1::makehig(TCanvas& Cnv, TGrund f2)
{
    if (f2 > grQuit)
        return;
    // Every call starts from the untinted pictures, so tints never pile up.
    *bm = hig->Picture();
    bm->Transparent = false;
    if (f2 != grTable) {
        const TDialogColours& c = f2 == grGameEnd ? kGameEndColours : kQuitColours;
        Tint(*bm, c.tile);
        Cnv.Pen.Color = c.pen;
        if (Form2 != nullptr)
            Form2->SetColor(c.quitWindow);
    }
    TBitmap logo;
    if (f2 == grTable) {
        logo = Image2->Picture();
        *bm3 = Image4->Picture();
        bm3->Transparent = true;
        const TTableColours& c = TableColours(higf);
        SetColor(c.window);
        Tint(*bm, c.tile);
        Tint(logo, c.tile);
        Tint(*bm3, c.tile);
        Cnv.Pen.Color = c.pen;
        TFont version = Label4->Font();
        version.Color = c.version;
        Label4->SetFont(version);
        RegisterResourceCursor(kTablePointer, c.pointer);
        tx = c.shading;
    }
    Application->ProcessMessages();
    // Only the table's painting colours the main window: a dialog's background leaves its
    // push button as it was (red in a running game, also after "NEIN").
    if (f2 == grTable) {
        XButton1->SetColor(Cnv.Pen.Color);
        Leiste->SetColor(Cnv.Pen.Color);
        Panel1->SetColor(Color());
        Image3->SetPicture(logo);
        // "Weiter" is yellow in every colour; from the set-up table on the button takes the
        // table's.
        XButton1->SetShading(lauf == lfTitleScreen ? xbtnYellow : tx);
    }
}

void TForm1::fuellen(TCanvas& Cnv, TGrund f2)
{
    Cnv.Pen.Width = kBorderPen;
    makehig(Cnv, f2);
    // Counted from the main window, so any of the program's canvases up to its size is covered.
    const int tileWidth = hig->Picture().Width();
    const int tileHeight = hig->Picture().Height();
    const int nx = ClientWidth() / tileWidth + 1;
    const int ny = ClientHeight() / tileHeight + 1;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            Cnv.Draw(tileWidth * x, tileHeight * y, *bm);
    // The pen is centred on the outline: (3, 3) puts a full 6-pixel border inside the picture.
    Cnv.Brush.Style = TBrushStyle::bsClear;
    const TRect clip = Cnv.ClipRect();
    Cnv.Rectangle(3, 3, clip.Right - 2, clip.Bottom - 2);
}

void TForm1::rahmen()
{
    static constexpr std::array<const char*, 3> kFrames{"ra1", "ra2", "ra3"};
    *bm = ResourceBitmap(kFrames[Satz()]);
    bm->Transparent = true;
    bm->TransparentMode = TTransparentMode::tmAuto;
    Tint(*bm, TableColours(higf).frame);
    const int w = Kartenmass()[0];
    TCanvas& canvas = Image1->Canvas();
    for (int i = 0; i < 8; ++i)
        canvas.Draw(i * (w + abst) + 29, grenze - 1, *bm);
}
