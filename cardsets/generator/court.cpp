/*
 * Draws the picture field of a court card as two busts, the lower one turned by half a circle.
 * drawCourt maps a unit box onto each half of the frame, and drawBust fills it with shoulders, an
 * enlarged head and the suit sign. The helpers all work in unit coordinates, so line widths are
 * fractions of the box too. Shapes are painted back to front, and later ones hide the edges of
 * earlier ones.
 */
#include "cardsets/generator/court.h"

#include <numbers>

#include "cardsets/generator/picture.h"
#include "cardsets/generator/suits.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr Rgb frameBackground{250, 244, 222};
constexpr Rgb skin{246, 206, 164};
constexpr Rgb outlineColour{60, 40, 30};
constexpr Rgb gold{232, 178, 36};
constexpr Rgb hairBrown{150, 92, 36};
constexpr Rgb beardGrey{120, 104, 96};

struct Costume {
    Rgb robe;
    Rgb trim;
};

// The black suits dress in blue and green, the red ones in red and orange, so the figure
// repeats the colour of its card even at a glance.
Costume costumeOf(int suit, int value)
{
    // Even suit numbers are the red ones, so 2 and 4 are red, 1 and 3 black.
    const bool red = suit % 2 == 0;
    switch (value) {
    case 13: return red ? Costume{{186, 28, 40}, gold} : Costume{{36, 62, 150}, gold};
    case 12: return red ? Costume{{214, 84, 120}, {255, 255, 255}} : Costume{{40, 110, 70}, {255, 255, 255}};
    default: return red ? Costume{{222, 128, 32}, {186, 28, 40}} : Costume{{70, 70, 150}, gold};
    }
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The scale is undone before anything is stroked, so the outline keeps an even width; cairo's
    // path is not part of the saved state and survives the restore.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path the arc would be joined by a line to the current point. It also lets
    // drawEyes put two ellipses into one fill.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
}

void fillWithOutline(cairo_t* cr, Rgb fill, double lineWidth)
{
    setColour(cr, fill);
    // The fill keeps the path for the outline; the stroke then clears it, so the next shape starts
    // empty.
    cairo_fill_preserve(cr);
    setColour(cr, outlineColour);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void drawShoulders(cairo_t* cr, const Costume& costume, double line)
{
    cairo_move_to(cr, 0.04, 1.0);
    cairo_curve_to(cr, 0.06, 0.74, 0.28, 0.66, 0.5, 0.66);
    cairo_curve_to(cr, 0.72, 0.66, 0.94, 0.74, 0.96, 1.0);
    cairo_close_path(cr);
    fillWithOutline(cr, costume.robe, line);
    cairo_move_to(cr, 0.34, 0.69);
    cairo_line_to(cr, 0.5, 0.92);
    cairo_line_to(cr, 0.66, 0.69);
    setColour(cr, costume.trim);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
}

void drawHead(cairo_t* cr, double line)
{
    // The neck goes first and has no outline; the head, which reaches down to 0.60, covers its
    // upper end at 0.55.
    cairo_rectangle(cr, 0.44, 0.55, 0.12, 0.13);
    setColour(cr, skin);
    cairo_fill(cr);
    ellipse(cr, 0.5, 0.43, 0.14, 0.17);
    fillWithOutline(cr, skin, line);
}

void drawEyes(cairo_t* cr)
{
    setColour(cr, outlineColour);
    ellipse(cr, 0.445, 0.41, 0.022, 0.025);
    ellipse(cr, 0.555, 0.41, 0.022, 0.025);
    cairo_fill(cr);
    cairo_move_to(cr, 0.46, 0.51);
    cairo_line_to(cr, 0.54, 0.51);
    cairo_set_source_rgb(cr, 0.7, 0.1, 0.1);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
}

void drawKoenig(cairo_t* cr, double line)
{
    drawHead(cr, line);
    cairo_move_to(cr, 0.36, 0.44);
    cairo_curve_to(cr, 0.37, 0.62, 0.45, 0.68, 0.5, 0.69);
    cairo_curve_to(cr, 0.55, 0.68, 0.63, 0.62, 0.64, 0.44);
    cairo_curve_to(cr, 0.6, 0.53, 0.4, 0.53, 0.36, 0.44);
    cairo_close_path(cr);
    fillWithOutline(cr, beardGrey, line);
    // Eyes and mouth come after the beard, whose upper edge runs close to the mouth at 0.51 and
    // would cover part of it.
    drawEyes(cr);
    cairo_move_to(cr, 0.34, 0.29);
    cairo_line_to(cr, 0.33, 0.08);
    cairo_line_to(cr, 0.42, 0.18);
    cairo_line_to(cr, 0.5, 0.04);
    cairo_line_to(cr, 0.58, 0.18);
    cairo_line_to(cr, 0.67, 0.08);
    cairo_line_to(cr, 0.66, 0.29);
    cairo_close_path(cr);
    // The crown's base at 0.29 lies below the top of the head at 0.26, so the filled crown hides
    // the skull's outline.
    fillWithOutline(cr, gold, line);
    ellipse(cr, 0.5, 0.245, 0.035, 0.03);
    cairo_set_source_rgb(cr, 0.75, 0.05, 0.1);
    cairo_fill(cr);
}

void drawDame(cairo_t* cr, double line)
{
    // Long hair falls behind the head down to the shoulders.
    cairo_move_to(cr, 0.32, 0.65);
    cairo_curve_to(cr, 0.26, 0.42, 0.3, 0.22, 0.5, 0.22);
    cairo_curve_to(cr, 0.7, 0.22, 0.74, 0.42, 0.68, 0.65);
    cairo_close_path(cr);
    fillWithOutline(cr, hairBrown, line);
    drawHead(cr, line);
    drawEyes(cr);
    cairo_move_to(cr, 0.37, 0.29);
    cairo_line_to(cr, 0.63, 0.29);
    cairo_line_to(cr, 0.61, 0.2);
    cairo_line_to(cr, 0.39, 0.2);
    cairo_close_path(cr);
    fillWithOutline(cr, gold, line);
    for (double x : {0.41, 0.5, 0.59}) {
        // The middle ball sits a little higher than its neighbours. The exact comparison works
        // because 0.5 is the same literal in the list.
        ellipse(cr, x, x == 0.5 ? 0.15 : 0.17, 0.04, 0.04);
        fillWithOutline(cr, gold, line * 0.7);
    }
}

void drawBube(cairo_t* cr, const Costume& costume, double line)
{
    drawHead(cr, line);
    drawEyes(cr);
    // A beret with a feather.
    cairo_move_to(cr, 0.6, 0.26);
    cairo_curve_to(cr, 0.66, 0.18, 0.72, 0.14, 0.8, 0.12);
    setColour(cr, costume.trim);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // Drawn after the feather, so the cap hides the feather's lower end as well as the top of the
    // head.
    ellipse(cr, 0.5, 0.28, 0.2, 0.075);
    fillWithOutline(cr, costume.robe, line);
}

// One half of the picture in a unit box (x and y from 0 to 1), head up.
void drawBust(cairo_t* cr, int suit, int value, double line)
{
    const Costume costume = costumeOf(suit, value);
    drawShoulders(cr, costume, line);
    // The head is drawn a fifth larger around the neck, lowered so the crown keeps inside.
    cairo_save(cr);
    // Point (0.5, 0.62) lands on (0.5, 0.71) and distances from it grow by 1.2. The crown's
    // highest point at 0.04 moves to 0.71 - 0.58 * 1.2 = 0.014, still inside the box; scaling
    // about 0.62 without the shift would put it at -0.076.
    cairo_translate(cr, 0.5, 0.71);
    cairo_scale(cr, 1.2, 1.2);
    cairo_translate(cr, -0.5, -0.62);
    // Cancels the enlargement, so the head's outlines come out as thick as those of the shoulders.
    line /= 1.2;
    switch (value) {
    case 13: drawKoenig(cr, line); break;
    case 12: drawDame(cr, line); break;
    default: drawBube(cr, costume, line); break;
    }
    cairo_restore(cr);
    // Placed after the restore, so the suit sign keeps its own size and position in the unit box.
    drawSuit(cr, suit, 0.15, 0.18, 0.24);
}

} // namespace

void drawCourt(cairo_t* cr, const CardLayout& layout, int suit, int value)
{
    const double x = layout.frameLeft;
    const double y = layout.frameTop;
    const double w = layout.frameRight - layout.frameLeft;
    const double h = layout.frameBottom - layout.frameTop;

    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, frameBackground);
    cairo_fill_preserve(cr);
    // Limits both busts to the frame and clears the path, so the first shape does not inherit the
    // rectangle.
    cairo_clip(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            // With the origin in the bottom right corner, the half turn makes the box grow up and
            // to the left, so it covers the lower half with the head towards the bottom.
            cairo_translate(cr, x + w, y + h);
            cairo_rotate(cr, pi);
        } else {
            cairo_translate(cr, x, y);
        }
        cairo_scale(cr, w, h / 2);
        // Gives 0.8 units of the card's own scale across: with w = 40 it is 0.02 of the box, and
        // 0.02 * 40 = 0.8. Upright distances are scaled by h / 2 instead.
        drawBust(cr, suit, value, 1.0 / w * 0.8);
        cairo_restore(cr);
    }
    cairo_restore(cr);

    setColour(cr, suitColour(suit));
    cairo_set_line_width(cr, 1.0);
    // The half-unit inset centres the one-unit line on the outermost pixels inside the frame. It
    // comes after the busts, so they cannot paint over it.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    // On a pixel row's centre, so the dividing line stays one crisp pixel.
    cairo_move_to(cr, x, y + h / 2 + 0.5);
    cairo_line_to(cr, x + w, y + h / 2 + 0.5);
    cairo_stroke(cr);
}
