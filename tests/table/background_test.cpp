/*
 * Checks the painting of the background: frb averages a bitmap with a tint, fuellen tiles a canvas
 * with the tinted stucco and frames it in the pen colour, and the colour switch steps higf through
 * 0, 1 and 2 and recolours what depends on it. The tile bm serves table and dialog paintings
 * alike, so a test reads it directly after the fuellen call it belongs to. Pictures to be compared
 * later are kept as bitmaps before the test acts. TTableTest starts a new program for each test,
 * so a switched colour does not carry over.
 */
#include <array>

#include "dialogs/unit2.h"
#include "resources/pictures.h"
#include "tests/table/tablefixture.h"

namespace {

// One call of frb and its result: each channel becomes (before + tint) / 2 in whole numbers, so
// 157 with a tint of 170 gives 327 / 2 = 163.
struct TTintCase {
    TColor before;
    std::array<std::uint8_t, 3> tint; // r, g, b
    TColor after;
};

// Also pins the channel order: the tint's red goes to the red byte.
constexpr std::array<TTintCase, 4> kTints{{
    {RGB(255, 255, 255), {75, 75, 255}, RGB(165, 165, 255)},
    {RGB(157, 157, 157), {0, 0, 170}, RGB(78, 78, 163)},
    {RGB(0, 0, 0), {255, 128, 0}, RGB(127, 64, 0)},
    {RGB(10, 200, 31), {150, 50, 0}, RGB(80, 125, 15)},
}};

// Border colours indexed by higf. Red is the lowest byte of a TColor, so 0x770000 is a blue.
constexpr std::array<TColor, 3> kPenByColour{0x770000, 0x008000, 0x005068};

// Compares colour bytes row by row. It answers only yes or no, unlike the template of the same
// name in the support headers, which reports the first difference.
bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    // Must come first: the rows of b are read with a's width and height, which would run past a
    // smaller b.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Three bytes a pixel are compared; whatever a row may hold after its last pixel does not
    // count.
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.ScanLine(y), a.ScanLine(y) + 3 * a.Width(), b.ScanLine(y)))
            return false;
    return true;
}

} // namespace

TEST(Frb, AveragesEveryChannelWithTheTintRoundingDown)
{
    for (const TTintCase& c : kTints) {
        TBitmap bmp(3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                bmp.SetPixel(x, y, c.before);
        // frb changes the bitmap in place, hence a freshly filled one for each case.
        TForm1::frb(bmp, c.tint[0], c.tint[1], c.tint[2]);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(bmp.Pixel(x, y), c.after) << std::hex << c.before << " at " << x << "," << y;
    }
}

TEST_F(TTableTest, ThreeColourSwitchesGiveTheSamePixels)
{
    // bm is shared: it holds the tile only right after a painting.
    const auto tintedTile = [this] {
        // The scratch canvas is only a means to make fuellen tint bm again; the lambda returns a
        // bitmap by value, so later paintings into bm do not alter the result.
        TBitmap scratch(80, 80);
        f().fuellen(scratch.Canvas(), grTable);
        return *f().bm;
    };
    const TBitmap tile = tintedTile();
    const TBitmap logo = f().Image3->Picture();
    const TBitmap heart = *f().bm3;
    const TBitmap table = Table();
    for (int i = 0; i < 3; ++i)
        SwitchColour();
    // Three switches must end at the starting colour; with another higf the comparisons below
    // would set two different colours against each other.
    ASSERT_EQ(f().higf, 0);
    EXPECT_TRUE(SamePixels(Table(), table));
    EXPECT_TRUE(SamePixels(tintedTile(), tile));
    EXPECT_TRUE(SamePixels(f().Image3->Picture(), logo));
    EXPECT_TRUE(SamePixels(*f().bm3, heart));
}

TEST_F(TTableTest, ColourSwitchRecoloursWindowButtonStripAndPointer)
{
    struct TExpected {
        TColor window, pen, version;
        TXShading shading;
    };
    const std::array<TExpected, 3> expected{{
        {0xFFAAAA, 0x770000, 0xBF6666, xbtnBlue},
        {0x80E480, 0x008000, 0x55BF55, xbtnGreen},
        {0xA0C0F0, 0x005068, 0x5D7AB0, xbtnBrown},
    }};
    // Each pass checks the colour first and switches afterwards, so pass 0 sees the state the
    // program started with.
    for (int higf = 0; higf < 3; ++higf) {
        const TExpected& e = expected[static_cast<std::size_t>(higf)];
        SCOPED_TRACE(higf);
        // Stops the test when the switch leaves the order 0, 1, 2, since e would then belong to
        // another colour.
        ASSERT_EQ(f().higf, higf);
        EXPECT_EQ(f().Color(), e.window);
        EXPECT_EQ(f().Panel1->Color(), e.window);
        EXPECT_EQ(f().XButton1->Color(), e.pen);
        EXPECT_EQ(f().Leiste->Color(), e.pen);
        EXPECT_EQ(f().Label4->Font().Color, e.version);
        EXPECT_EQ(f().tx, e.shading);
        EXPECT_EQ(f().XButton1->Shading(), xbtnYellow) << "the title screen's Weiter";
        EXPECT_EQ(Table().Pixel(0, 0), e.pen);
        SwitchColour();
    }
}

TEST_F(TTableTest, TablePointerFollowsTheBackgroundColour)
{
    // Pointer 100 is fetched anew after each switch: the switch has to put a different handle into
    // the same slot, so a handle kept from before would be the old pointer.
    std::array<TCursorHandle, 3> handles{};
    for (int higf = 0; higf < 3; ++higf) {
        handles[static_cast<std::size_t>(higf)] = Screen->Cursors(100);
        EXPECT_NE(handles[static_cast<std::size_t>(higf)], 0u);
        SwitchColour();
    }
    EXPECT_NE(handles[0], handles[1]);
    EXPECT_NE(handles[1], handles[2]);
}

// The tiles are counted from the main window (set 1: 9 x 10 tiles of 80), the border from the
// canvas painted: a bigger canvas keeps its untouched rest.
TEST_F(TTableTest, TilesComeFromTheMainWindowsSizeBorderFromTheCanvas)
{
    // The client area is 698 x 775 here: 698 / 80 rounds up to 9 columns and 775 / 80 to 10 rows,
    // so the tiles cover 720 x 800 of the larger canvas.
    ShowSet(1);
    // Indexed by the painting mode; grTable takes its pen from kPenByColour instead.
    const std::array<TColor, 3> dialogPens{0, 0x005A90, 0x2066EE};
    for (const TGrund mode : {grTable, grGameEnd, grQuit}) {
        SCOPED_TRACE(int{mode});
        TBitmap canvas(1000, 900);
        f().fuellen(canvas.Canvas(), mode);
        const TBitmap& tile = *f().bm;
        const TColor pen = mode == grTable ? kPenByColour[f().higf] : dialogPens[mode];
        EXPECT_EQ(canvas.Canvas().Pen.Color, pen);
        EXPECT_EQ(canvas.Pixel(8 * 80 + 7, 9 * 80 + 11), tile.Pixel(7, 11)); // last tile
        EXPECT_EQ(canvas.Pixel(2 * 80 + 40, 3 * 80 + 9), tile.Pixel(40, 9));
        EXPECT_EQ(canvas.Pixel(9 * 80 + 1, 100), clWhite);  // right of the ninth column of tiles
        EXPECT_EQ(canvas.Pixel(100, 10 * 80 + 1), clWhite); // below the tenth row
        // The border is 6 pixels wide: on a canvas of 1000 x 900 it takes columns 0 to 5 and 994
        // to 999, and rows 0 to 5 and 894 to 899. The points lie on its inner and outer edges.
        for (const auto& [x, y] : {std::pair{0, 0}, {5, 450}, {500, 5}, {994, 450}, {999, 899}, {500, 894}})
            EXPECT_EQ(canvas.Pixel(x, y), pen) << x << "," << y;
        // Columns 6 and 993 are the first ones inside the border. On the left a tile shows, at row
        // 450 % 80 = 50 of the tile; on the right the canvas is bare, as the tiles end at 719.
        EXPECT_EQ(canvas.Pixel(6, 450), tile.Pixel(6, 450 % 80));
        EXPECT_EQ(canvas.Pixel(993, 450), clWhite);
    }
}

TEST_F(TTableTest, TileIsTheStuccoTintedByTheColour)
{
    const TBitmap stucco = f().hig->Picture();
    ASSERT_EQ(stucco.Width(), 80);
    for (const auto& [x, y] : {std::pair{13, 21}, {79, 0}, {40, 79}}) {
        const TColor raw = stucco.Pixel(x, y);
        // Reads the second tile across and down, which is clear of the 6 pixel border. The blue
        // tint is (0, 0, 170), so red and green are halved and blue is averaged with 170.
        EXPECT_EQ(Table().Pixel(80 + x, 80 + y),
                  RGB(GetRValue(raw) / 2, GetGValue(raw) / 2, (GetBValue(raw) + 170) / 2));
    }
}

TEST_F(TTableTest, QuitWindowPaintingLeavesTheMainWindowAlone)
{
    // Away from the starting colour, a painting that put the main window back to blue would be
    // noticed.
    SwitchColour(); // green
    const TColor window = f().Color();
    const TXShading shading = f().XButton1->Shading();
    const TColor button = f().XButton1->Color();
    const TCursorHandle pointer = Screen->Cursors(100);
    const TBitmap heart = *f().bm3;
    const TBitmap logo = f().Image3->Picture();

    TBitmap quit(Form2->ClientWidth(), Form2->ClientHeight());
    f().fuellen(quit.Canvas(), grQuit);
    // fuellen is handed only a canvas, yet in the dialog modes it also sets the colour of Form2.
    EXPECT_EQ(Form2->Color(), 0x6060E0u);
    EXPECT_EQ(quit.Pixel(0, 0), 0x2066EEu);
    // The quit tint is (255, 0, 0). bm now holds the dialog's tile, while the main window's own
    // pictures must stay as they were.
    EXPECT_EQ(f().bm->Pixel(0, 0),
              RGB((GetRValue(f().hig->Picture().Pixel(0, 0)) + 255) / 2, GetGValue(f().hig->Picture().Pixel(0, 0)) / 2,
                  GetBValue(f().hig->Picture().Pixel(0, 0)) / 2));
    EXPECT_EQ(f().Color(), window);
    EXPECT_EQ(f().XButton1->Shading(), shading);
    EXPECT_EQ(f().XButton1->Color(), button);
    EXPECT_EQ(Screen->Cursors(100), pointer);
    EXPECT_TRUE(SamePixels(*f().bm3, heart));
    EXPECT_TRUE(SamePixels(f().Image3->Picture(), logo));

    f().fuellen(quit.Canvas(), grGameEnd);
    EXPECT_EQ(Form2->Color(), 0x0099E0u);
    EXPECT_EQ(quit.Pixel(0, 0), 0x005A90u);
}

TEST_F(TTableTest, ColumnFramesOfSetOneStartOnePixelAboveAndLeftOfTheColumns)
{
    ShowSet(1);
    const TBitmap before = Table();
    f().rahmen();
    TBitmap frame = ResourceBitmap("RA2");
    ASSERT_EQ(frame.Width(), 73);
    // The expected frame gets the same tint as the drawn one; the raw resource would not match the
    // table.
    TForm1::frb(frame, 75, 75, 255);
    // The bottom left pixel gives the see-through colour. It is read after the tinting, which
    // turns white into (165, 165, 255).
    const TColor clear = frame.Pixel(0, frame.Height() - 1);
    // Columns of set 1 are 81 apart and start at 30, so the frames start at 29. Their top, 218, is
    // one above grenze, which is 219 for this set.
    const std::array<int, 8> lefts{29, 110, 191, 272, 353, 434, 515, 596};
    for (int left : lefts) {
        int drawn = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                if (frame.Pixel(x, y) != clear) {
                    ASSERT_EQ(Table().Pixel(left + x, 218 + y), frame.Pixel(x, y)) << left << ": " << x << "," << y;
                    ++drawn;
                } else {
                    // Where the frame is white the table shows through.
                    ASSERT_EQ(Table().Pixel(left + x, 218 + y), before.Pixel(left + x, 218 + y));
                }
        // Without this a frame that is see-through everywhere would pass.
        EXPECT_GT(drawn, 100) << left;
    }
}
