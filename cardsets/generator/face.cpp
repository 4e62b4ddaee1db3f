/*
 * Paints a card front in layers: the base, then the middle chosen by value, then the corner index
 * twice. The pip tables hold a column number and a relative height instead of positions, so the
 * same tables serve each card size and the CardLayout supplies the real measures. Mirroring is
 * left to cairo's transformation, which is why the index code knows only the top-left corner.
 */
#include "cardsets/generator/face.h"

#include <numbers>
#include <span>
#include <string>

#include "cardsets/generator/court.h"
#include "cardsets/generator/picture.h"
#include "cardsets/generator/suits.h"

namespace {

std::string indexText(int value)
{
    switch (value) {
    case 11: return "B";
    case 12: return "D";
    case 13: return "K";
    case 14: return "A";
    default: return std::to_string(value);
    }
}

// The value over the suit sign, in the top-left corner of the current transformation.
void drawIndex(cairo_t* cr, const CardLayout& layout, int suit, int value)
{
    const std::string text = indexText(value);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, layout.indexFontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // "10" is squeezed so that it takes the width of one wide letter.
    const double squeeze = text.size() > 1 ? 0.72 : 1.0;
    cairo_save(cr);
    // y_bearing is negative for ink above the baseline, so subtracting it puts the top of the ink
    // at indexTop. The squeeze follows the move to the centre line and so narrows the text evenly
    // from both sides.
    cairo_translate(cr, layout.indexCentreX, layout.indexTop - extents.y_bearing);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, -(extents.x_bearing + extents.width / 2), 0);
    setColour(cr, suitColour(suit));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
    // The text counts as 0.73 of the font size whatever its measured height, so the sign sits
    // equally low for each value. On the 54 x 72 card: 3 + 11.5 * 0.73 + 1.5 + 7 / 2 = 16.395.
    const double suitCentreY =
        layout.indexTop + layout.indexFontSize * 0.73 + layout.indexGap + layout.indexSuitSize / 2;
    drawSuit(cr, suit, layout.indexCentreX, suitCentreY, layout.indexSuitSize);
}

struct Pip {
    int column; // 0 left, 1 middle, 2 right
    double row; // 0 top row .. 1 lowest row
};

constexpr double third = 1.0 / 3.0;
constexpr Pip pips2[] = {{1, 0}, {1, 1}};
constexpr Pip pips3[] = {{1, 0}, {1, 0.5}, {1, 1}};
constexpr Pip pips4[] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
constexpr Pip pips5[] = {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
constexpr Pip pips6[] = {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
constexpr Pip pips7[] = {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
constexpr Pip pips8[] = {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
constexpr Pip pips9[] = {{0, 0},         {2, 0},         {0, third}, {2, third}, {1, 0.5},
                         {0, 2 * third}, {2, 2 * third}, {0, 1},     {2, 1}};
// The two single pips sit at 1/6 and 5/6, midway between two rows of the outer columns.
constexpr Pip pips10[] = {{0, 0},         {2, 0},         {1, third / 2},     {0, third}, {2, third},
                          {0, 2 * third}, {2, 2 * third}, {1, 1 - third / 2}, {0, 1},     {2, 1}};

std::span<const Pip> pipsOf(int value)
{
    switch (value) {
    case 2: return pips2;
    case 3: return pips3;
    case 4: return pips4;
    case 5: return pips5;
    case 6: return pips6;
    case 7: return pips7;
    case 8: return pips8;
    case 9: return pips9;
    default: return pips10;
    }
}

void drawPips(cairo_t* cr, const CardLayout& layout, int suit, int value)
{
    // Nine and ten stand closer together; smaller pips keep them apart.
    const double size = value >= 9 ? layout.pipSize * 0.88 : layout.pipSize;
    for (const Pip& pip : pipsOf(value)) {
        // Row 0.5 on the 54 x 72 card gives 13 + 0.5 * (59 - 13) = 36, half the height. A pip
        // exactly there stays upright; only lower ones are turned.
        const double y = layout.pipTop + pip.row * (layout.pipBottom - layout.pipTop);
        drawSuit(cr, suit, layout.pipColumns[pip.column], y, size, pip.row > 0.5);
    }
}

} // namespace

void drawFace(cairo_t* cr, const CardLayout& layout, int suit, int value)
{
    drawCardBase(cr, layout, layout.width, layout.height);
    if (value == 14)
        drawSuit(cr, suit, layout.width / 2.0, layout.height / 2.0, layout.aceSize);
    else if (value >= 11)
        drawCourt(cr, layout, suit, value);
    else
        drawPips(cr, layout, suit, value);

    drawIndex(cr, layout, suit, value);
    cairo_save(cr);
    // The origin moves to the bottom-right corner and the half turn points both axes back into the
    // card: on 54 x 72, (6.5, 3) lands at (47.5, 69).
    cairo_translate(cr, layout.width, layout.height);
    cairo_rotate(cr, std::numbers::pi);
    drawIndex(cr, layout, suit, value);
    cairo_restore(cr);
}
