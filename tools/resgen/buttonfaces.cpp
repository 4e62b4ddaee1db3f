/*
 * Draws small round button faces with cairo and returns them as named pictures. ButtonFaces pairs
 * each name with a motif, a function that paints one symbol through a TInk. Strip and Single hand
 * the motif to Face, which paints the round button first and the motif on top, then pass the
 * drawing and a ground colour to OverBackground. One motif can serve several names and both
 * states, because Face supplies the ink and the shift of a pressed button.
 */
#include "pictures.h"

#include <functional>

#include "turns.h"

namespace {

// Width and height of one face in pixels. The motifs use fixed coordinates laid out around the
// centre at 11.5, so they do not follow a change here.
constexpr int kFace = 23;
constexpr std::uint32_t kFaceGround = 0xD6D6D6;
constexpr std::uint32_t kBackGround = 0xDFDFDF; // HBO to HGU and HIGKO
constexpr std::uint32_t kDisabledInk = 0x9A9A9A;
constexpr std::uint32_t kDisabledShine = 0xFFFFFF;

enum class TState { Up, Down };

// What a motif paints with: its own colours when enabled, one grey when disabled.
struct TInk {
    bool Disabled = false;
    // Read only while Disabled is set; Face passes white for its first pass and grey for the
    // second.
    std::uint32_t Forced = 0;
    void Use(cairo_t* cr, std::uint32_t rgb) const { SetRgb(cr, Disabled ? Forced : rgb); }
};

using TMotif = std::function<void(cairo_t*, const TInk&)>;

// The round grey button every face sits on: lit from the top left when up, sunk when down.
void RoundButton(cairo_t* cr, TState state, bool disabled)
{
    // The path must be empty here, or cairo would join the arc to the last point with a line; each
    // motif ensures that by ending in a fill or stroke. Radius 10.4 plus half the rim's width
    // reaches 10.9 from the centre, so the circle spans 0.6 to 22.4 of the 23 pixels.
    cairo_arc(cr, 11.5, 11.5, 10.4, 0, kFullTurn);
    if (disabled) {
        SetRgb(cr, 0xE2E2E2);
        // The preserving fill keeps the circle in the path, so the stroke at the end can draw the
        // rim from it.
        cairo_fill_preserve(cr);
        SetRgb(cr, 0xB4B4B4);
    } else {
        cairo_pattern_t* shade = cairo_pattern_create_linear(3, 3, 20, 20);
        AddStop(shade, 0, state == TState::Up ? 0xFAFAFA : 0xA6A6A6);
        AddStop(shade, 1, state == TState::Up ? 0xA6A6A6 : 0xEEEEEE);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        // The context holds its own reference to its source, so this only gives up the one from
        // the create call.
        cairo_pattern_destroy(shade);
        SetRgb(cr, 0x6E6E6E);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Leaves the origin of cr where it was, since the pressed shift sits between save and restore.
// Strip relies on this: it moves right by kFace between two calls, and a leaked shift would put
// the second face of a Down strip at 24 instead of 23.
void Face(cairo_t* cr, const TMotif& motif, TState state, bool disabled)
{
    RoundButton(cr, state, disabled);
    cairo_save(cr);
    if (state == TState::Down)
        cairo_translate(cr, 1, 1);
    if (disabled) {
        // Engraved look of a disabled face: a white copy one pixel down-right under the grey.
        cairo_save(cr);
        // This adds to the pressed shift: on a disabled Down face the white copy lands at (2, 2)
        // and the grey one at (1, 1). White has to come first so that grey covers the overlap.
        cairo_translate(cr, 1, 1);
        motif(cr, {true, kDisabledShine});
        cairo_restore(cr);
        motif(cr, {true, kDisabledInk});
    } else {
        motif(cr, {});
    }
    cairo_restore(cr);
}

// Normal face on the left, disabled face on the right.
TPicture Strip(const std::string& name, const TMotif& motif, TState state, std::uint32_t ground)
{
    // The image is 46 x 23, with the second face starting at x = 23.
    TImage drawn = Draw(2 * kFace, kFace, [&](cairo_t* cr) {
        Face(cr, motif, state, false);
        cairo_translate(cr, kFace, 0);
        Face(cr, motif, state, true);
    });
    return {name, OverBackground(drawn, ground, true), {}};
}

TPicture Single(const std::string& name, const TMotif& motif, TState state)
{
    TImage drawn = Draw(kFace, kFace, [&](cairo_t* cr) { Face(cr, motif, state, false); });
    return {name, OverBackground(drawn, kFaceGround, true), {}};
}

// Motifs, drawn on the pixel grid of a 23 x 23 face.

TMotif CardBack(std::uint32_t colour)
{
    // The colour is captured by value because the motif is called after CardBack has returned.
    return [colour](cairo_t* cr, const TInk& ink) {
        // Half-pixel corners let the 1-pixel outline fill whole pixels: the left edge at 7.5
        // covers 7 to 8, the right edge at 15.5 covers 15 to 16.
        cairo_rectangle(cr, 7.5, 5.5, 8, 12);
        // With one ink for everything, a filled card would become a solid block, so only its
        // outline is drawn.
        if (ink.Disabled) {
            ink.Use(cr, 0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            return;
        }
        SetRgb(cr, 0xFFFFFF);
        cairo_fill_preserve(cr);
        SetRgb(cr, 0x303030);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Leaves a white ring one pixel wide inside the outline: the outline ends at x = 8 and the
        // colour starts at 9, then stops at 14 before the outline resumes at 15.
        cairo_rectangle(cr, 9, 7, 5, 9);
        SetRgb(cr, colour);
        cairo_fill(cr);
        // Two pale bands across the coloured area, stroked with the width still set from the
        // outline.
        cairo_move_to(cr, 9, 9.5);
        cairo_line_to(cr, 14, 9.5);
        cairo_move_to(cr, 9, 13.5);
        cairo_line_to(cr, 14, 13.5);
        SetRgb(cr, 0xFFFFFF, 0.55);
        cairo_stroke(cr);
    };
}

void Spade(cairo_t* cr, const TInk& ink)
{
    // The right half mirrors the left about x = 11.5, so a point moved on one side needs its
    // partner moved too, such as 5.5 and 17.5.
    cairo_move_to(cr, 11.5, 4.5);
    cairo_curve_to(cr, 9, 8, 5.5, 9.5, 5.5, 12.5);
    cairo_curve_to(cr, 5.5, 15, 8.5, 16, 10.8, 14);
    cairo_line_to(cr, 9.5, 18);
    cairo_line_to(cr, 13.5, 18);
    cairo_line_to(cr, 12.2, 14);
    cairo_curve_to(cr, 14.5, 16, 17.5, 15, 17.5, 12.5);
    cairo_curve_to(cr, 17.5, 9.5, 14, 8, 11.5, 4.5);
    cairo_close_path(cr);
    ink.Use(cr, 0x000000);
    cairo_fill(cr);
}

void Dots(cairo_t* cr, const TInk& ink)
{
    struct TDot {
        double X, Y;
        std::uint32_t Colour;
    };
    const TDot dots[] = {{11.5, 7.5, 0xE01010}, {7.8, 14, 0x10A010}, {15.2, 14, 0x1030E0}};
    for (const TDot& dot : dots) {
        // No new sub-path is needed between dots, because each fill empties the path.
        cairo_arc(cr, dot.X, dot.Y, 2.9, 0, kFullTurn);
        ink.Use(cr, dot.Colour);
        cairo_fill(cr);
    }
}

void DigitOne(cairo_t* cr, const TInk& ink)
{
    cairo_move_to(cr, 11, 5);
    cairo_line_to(cr, 13, 5);
    cairo_line_to(cr, 13, 16);
    cairo_line_to(cr, 15, 16);
    cairo_line_to(cr, 15, 18);
    cairo_line_to(cr, 9, 18);
    cairo_line_to(cr, 9, 16);
    cairo_line_to(cr, 11, 16);
    cairo_line_to(cr, 11, 8);
    cairo_line_to(cr, 9, 9);
    cairo_line_to(cr, 9, 7);
    cairo_close_path(cr);
    ink.Use(cr, 0x000000);
    cairo_fill(cr);
}

void LetterM(cairo_t* cr, const TInk& ink)
{
    cairo_move_to(cr, 7, 18);
    // With a line width of 2 the uprights at 7 and 16 cover 6 to 8 and 15 to 17, which keeps their
    // sides on pixel edges.
    cairo_line_to(cr, 7, 6);
    cairo_line_to(cr, 11.5, 12.5);
    cairo_line_to(cr, 16, 6);
    cairo_line_to(cr, 16, 18);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    ink.Use(cr, 0x000000);
    cairo_stroke(cr);
}

void SpeakerBody(cairo_t* cr)
{
    cairo_move_to(cr, 5.5, 9.5);
    cairo_line_to(cr, 8.5, 9.5);
    cairo_line_to(cr, 12.5, 5.5);
    cairo_line_to(cr, 12.5, 17.5);
    cairo_line_to(cr, 8.5, 13.5);
    cairo_line_to(cr, 5.5, 13.5);
    cairo_close_path(cr);
}

void SpeakerOn(cairo_t* cr, const TInk& ink)
{
    SpeakerBody(cr);
    ink.Use(cr, 0x000000);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    for (double r : {2.5, 5.0}) {
        // Without a new sub-path cairo would draw a line from the end of the first arc to the
        // start of the second.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 13, 11.5, r, -0.9, 0.9);
    }
    ink.Use(cr, 0x000000);
    cairo_stroke(cr);
}

void SpeakerOff(cairo_t* cr, const TInk& ink)
{
    SpeakerBody(cr);
    cairo_set_line_width(cr, 1);
    ink.Use(cr, 0x000000);
    cairo_stroke(cr);
}

void Minus(cairo_t* cr, const TInk& ink)
{
    cairo_rectangle(cr, 6, 10, 11, 3);
    ink.Use(cr, 0x000000);
    cairo_fill(cr);
}

void Cross(cairo_t* cr, const TInk& ink)
{
    cairo_move_to(cr, 7, 7);
    cairo_line_to(cr, 16, 16);
    cairo_move_to(cr, 16, 7);
    cairo_line_to(cr, 7, 16);
    cairo_set_line_width(cr, 2.4);
    ink.Use(cr, 0x000000);
    cairo_stroke(cr);
}

// Appends the up strip, then the down strip, both from the same motif. The ground matters only to
// callers that override it, as the card backs do.
void UpAndDown(std::vector<TPicture>& out, const std::string& up, const std::string& down, const TMotif& motif,
               std::uint32_t ground = kFaceGround)
{
    out.push_back(Strip(up, motif, TState::Up, ground));
    out.push_back(Strip(down, motif, TState::Down, ground));
}

} // namespace

std::vector<TPicture> ButtonFaces()
{
    std::vector<TPicture> faces;
    UpAndDown(faces, "HBO", "HBU", CardBack(0x1E3CC8), kBackGround);
    UpAndDown(faces, "HRO", "HRU", CardBack(0xC81E1E), kBackGround);
    UpAndDown(faces, "HGO", "HGU", CardBack(0x1E961E), kBackGround);
    UpAndDown(faces, "TONO", "TONU", SpeakerOn);
    UpAndDown(faces, "TONOL", "TONUL", SpeakerOff);
    UpAndDown(faces, "M1O", "M1U", DigitOne);
    UpAndDown(faces, "MMO", "MMU", LetterM);
    UpAndDown(faces, "KARTUMO", "KARTUMU", Spade);
    UpAndDown(faces, "FARBEO", "FARBEU", Dots);
    UpAndDown(faces, "EINO", "EINU", DigitOne);
    UpAndDown(faces, "TONBO", "TONBU", SpeakerOn);
    // Has the same motif, state and ground as HRO, so the two differ only in name; it has no down
    // partner.
    faces.push_back(Strip("HIGKO", CardBack(0xC81E1E), TState::Up, kBackGround));
    // These four get a single enabled face, 23 pixels wide, with no disabled half.
    faces.push_back(Single("MINIO", Minus, TState::Up));
    faces.push_back(Single("MINIU", Minus, TState::Down));
    faces.push_back(Single("AUSO", Cross, TState::Up));
    faces.push_back(Single("AUSU", Cross, TState::Down));
    return faces;
}
