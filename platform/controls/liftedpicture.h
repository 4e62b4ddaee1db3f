// TLiftedPicture: the members of a lifted group painted once over their bounding box, with
// the pixels they paint found row by row, so that composing them elsewhere is a copy.
//
// Members must paint each pixel whole or not at all (pictures, not blended text): the shape is
// found by painting them over black and over white, where the two agree a member painted.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

class TControl;
class TGroupHolder;

class TLiftedPicture {
public:
    // Paints members (back to front) as they lie now.
    void Prepare(TGroupHolder& holder, std::span<TControl* const> members);
    // A member could not paint onto the picture: the holder paints them itself.
    bool Unshowable() const { return unshowable_; }

    // How far the members moved together since Prepare (the first shown one's move).
    TPoint Moved(std::span<TControl* const> members) const;
    // Whether the members lie otherwise to each other than in the picture, or show otherwise.
    bool LayoutChanged(std::span<TControl* const> members) const;

    bool Empty() const { return placed_.IsEmpty(); }
    // The bounding box, and its solid rows (the longest run of rows the members paint
    // whole: a block the display may move), after the members moved by `moved`.
    TRect BoxAt(TPoint moved) const { return OffsetRect(placed_, moved.X, moved.Y); }
    TRect SolidAt(TPoint moved) const { return OffsetRect(solid_, placed_.Left + moved.X, placed_.Top + moved.Y); }
    bool HasSolidRows() const { return !solid_.IsEmpty(); }

    // Row by row over r of surface: the picture where the members paint, beneath elsewhere.
    void Draw(TBitmap& surface, const TBitmap& beneath, const TRect& r, TPoint moved) const;
    // Writes r of the solid rows at `moved` into surface (r lies inside SolidAt(moved)).
    void DrawSolid(TBitmap& surface, const TRect& r, TPoint moved) const;

private:
    // A run of the picture's pixels in one row that the members paint, in picture pixels.
    struct TSpan {
        int left;
        int right;
    };

    void FindSpans(const TBitmap& overWhite);
    void FindSolidRows();
    std::span<const TSpan> Row(int row) const
    {
        const auto i = static_cast<std::size_t>(row);
        return std::span<const TSpan>(spans_).subspan(rowFirst_[i], rowFirst_[i + 1] - rowFirst_[i]);
    }

    TBitmap picture_;                   // the members over their bounding box, at placed_
    TRect placed_;                      // that box, in the holder's pixels, when prepared
    std::vector<TRect> layout_;         // each member's bounds then (empty for a hidden one)
    std::vector<TSpan> spans_;          // every row's spans, row after row
    std::vector<std::size_t> rowFirst_; // row i's spans: rowFirst_[i] .. rowFirst_[i + 1]
    TRect solid_;                       // the solid rows, in picture pixels
    bool unshowable_ = false;
};
