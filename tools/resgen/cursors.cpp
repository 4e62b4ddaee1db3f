/*
 * Draws the pointer pictures, the frames of the busy pointer and the heart icon, all as vector
 * shapes through Draw. Pointers varies one lozenge by its two colours, BusyFrames varies one disc
 * by its frame number, and the icon functions vary one heart by its size. The functions share no
 * state, so they can be called in any order.
 */
#include "cursors.h"

#include "pictures.h"
#include "turns.h"

namespace {

// A slanted pointed lozenge with its tip on the hot spot: the half above its long axis
// is lit, the half below is in shade.
TImage Lozenge(std::uint32_t light, std::uint32_t dark)
{
    return Draw(32, 32, [&](cairo_t* cr) {
        const double tipX = 0.3, tipY = 7.5, endX = 20.5, endY = 27.5;
        const double upperX = 12.5, upperY = 10.2, lowerX = 3.2, lowerY = 19.5;
        // Each fill empties the path, so the corners are given again for the second half and for
        // the outline. The outline comes last and covers the seam at the edges of both halves.
        cairo_move_to(cr, tipX, tipY);
        cairo_line_to(cr, upperX, upperY);
        cairo_line_to(cr, endX, endY);
        cairo_close_path(cr);
        SetRgb(cr, light);
        cairo_fill(cr);
        cairo_move_to(cr, tipX, tipY);
        cairo_line_to(cr, endX, endY);
        cairo_line_to(cr, lowerX, lowerY);
        cairo_close_path(cr);
        SetRgb(cr, dark);
        cairo_fill(cr);
        cairo_move_to(cr, tipX, tipY);
        cairo_line_to(cr, upperX, upperY);
        cairo_line_to(cr, endX, endY);
        cairo_line_to(cr, lowerX, lowerY);
        cairo_close_path(cr);
        SetRgb(cr, 0x000000, 0.85);
        cairo_set_line_width(cr, 1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    });
}

// One frame of the busy pointer: a disc of alternating black and orange sectors, turned
// a twelfth of its pattern's period further in every frame, inside a dark rim.
TImage BusyFrame(int frame)
{
    return Draw(32, 32, [frame](cairo_t* cr) {
        const double cx = kBusyHotX + 0.5, cy = kBusyHotY + 0.5, r = 9.5;
        const int sectors = 4;
        const double step = kFullTurn / sectors;
        // Two sectors, one of each colour, make up the period, which is half a turn. After
        // kBusyFrames steps the disc would look like frame 0 again, so the loop closes without a
        // jump.
        const double turn = frame * step * 2 / kBusyFrames;
        for (int s = 0; s < sectors; ++s) {
            cairo_move_to(cr, cx, cy);
            // The arc starts with a current point at the centre, so cairo adds the line out to the
            // rim and the closed path is a wedge.
            cairo_arc(cr, cx, cy, r, turn + s * step, turn + (s + 1) * step);
            cairo_close_path(cr);
            // Alternating by parity needs an even number of sectors; with an odd one, two
            // neighbours would share a colour.
            SetRgb(cr, s % 2 == 0 ? 0xFF8C00 : 0x101010);
            cairo_fill(cr);
        }
        // The pale highlight ignores the turn, so it stays at the upper left while the sectors
        // move beneath it.
        cairo_arc(cr, cx - 3, cy - 3, 3, 0, kFullTurn);
        SetRgb(cr, 0xFFFFFF, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r, 0, kFullTurn);
        SetRgb(cr, 0x2A1A0A);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

TImage IconHeart(int size)
{
    return Draw(size, size, [size](cairo_t* cr) {
        double margin = size / 16.0;
        // All measures scale with the size: for 32 the margin is 2 and the path gets 2, 3, 28 and
        // 27.
        auto heart = [&] { HeartPath(cr, margin, margin * 1.5, size - 2 * margin, size - 2.5 * margin); };
        heart();
        cairo_save(cr);
        // Clipping uses up the path, which is why heart() is called again for the outline. The
        // clip lets two plain rectangles colour the left and right halves.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, size / 2.0, size);
        SetRgb(cr, 0xFF7070);
        cairo_fill(cr);
        cairo_rectangle(cr, size / 2.0, 0, size / 2.0, size);
        SetRgb(cr, 0xA81010);
        cairo_fill(cr);
        // Lifts the clip before the stroke, or the outer half of the outline would be cut off.
        cairo_restore(cr);
        heart();
        SetRgb(cr, 0x500000);
        // Gives 8.5 at size 256, 1.5 at 32 and 1 at 16; the added half keeps the outline visible
        // on small icons.
        cairo_set_line_width(cr, size / 32.0 + 0.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
}

} // namespace

std::vector<TCursorPicture> Pointers()
{
    return {
        {"YELLOW", Lozenge(0xFFF05A, 0xC8A000)}, {"RED", Lozenge(0xFF6A6A, 0xB00000)},
        {"BLUE", Lozenge(0x80A8FF, 0x1C3CB0)},   {"GREEN", Lozenge(0x80E080, 0x1E8A1E)},
        {"BROWN", Lozenge(0xD8A068, 0x7A4515)},
    };
}

std::vector<TImage> BusyFrames()
{
    // Frame i sits at index i, so the frames must be played in this order for a steady turn.
    std::vector<TImage> frames;
    for (int i = 0; i < kBusyFrames; ++i)
        frames.push_back(BusyFrame(i));
    return frames;
}

// Largest first. Each size is drawn afresh and not scaled down from the big one, so each gets its
// own outline width.
std::vector<TImage> IconImages() { return {IconHeart(256), IconHeart(48), IconHeart(32), IconHeart(16)}; }

TImage IconImage(int size) { return IconHeart(size); }
