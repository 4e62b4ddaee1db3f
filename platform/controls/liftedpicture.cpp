/*
 * Paints the members twice, over black and over white, and takes the pixels that come out alike as
 * theirs. Each row's painted pixels are kept as spans, and the tallest block of rows painted from
 * edge to edge as the solid rows. Drawing then merges the spans, shifted by the members' move,
 * with the picture beneath, three bytes a pixel. Prepare comes before everything else, and later
 * calls must pass the same members in the same order, because layout_ is matched to them by index.
 */
#include "platform/controls/liftedpicture.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/control.h"
#include "platform/controls/lift.h"

void TLiftedPicture::Prepare(TGroupHolder& holder, std::span<TControl* const> members)
{
    unshowable_ = false;
    solid_ = {};
    layout_.clear();
    placed_ = {};
    for (const TControl* m : members) {
        // A hidden member still takes an entry, an empty one, so that indexes keep matching
        // members.
        layout_.push_back(m->Visible() ? m->BoundsRect() : TRect{});
        placed_ = UnionRect(placed_, layout_.back());
    }
    spans_.clear();
    // Row n's spans run from rowFirst_[n] up to rowFirst_[n + 1], hence the leading 0; a row with
    // nothing painted repeats the count before it.
    rowFirst_.assign(1, 0);
    if (placed_.IsEmpty()) {
        picture_ = TBitmap();
        return;
    }
    const TPoint origin{placed_.Left, placed_.Top};
    TBitmap overWhite(placed_.Width(), placed_.Height());
    picture_.SetSize(placed_.Width(), placed_.Height());
    for (TBitmap* b : {&picture_, &overWhite}) {
        TCanvas& canvas = b->Canvas();
        canvas.Brush.Color = b == &picture_ ? 0x000000 : 0xFFFFFF;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(Rect(0, 0, placed_.Width(), placed_.Height()));
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (layout_[i].IsEmpty()) {
                continue;
            }
            // With the picture's origin at (100, 50), a member at (120, 80) is clipped to a box
            // starting at (20, 30).
            canvas.SetClipRect(OffsetRect(layout_[i], -origin.X, -origin.Y));
            if (!holder.PaintMemberShifted(canvas, *members[i], origin)) {
                unshowable_ = true;
            }
        }
        canvas.ResetClipRect();
    }
    FindSpans(overWhite);
    FindSolidRows();
}

// Where the picture over black and overWhite agree, a member painted.
void TLiftedPicture::FindSpans(const TBitmap& overWhite)
{
    for (int row = 0; row < placed_.Height(); ++row) {
        const std::uint8_t* a = picture_.ScanLine(row);
        const std::uint8_t* b = overWhite.ScanLine(row);
        int x = 0;
        while (x < placed_.Width()) {
            while (x < placed_.Width() && std::memcmp(a + x * 3, b + x * 3, 3) != 0) {
                ++x;
            }
            const int left = x;
            while (x < placed_.Width() && std::memcmp(a + x * 3, b + x * 3, 3) == 0) {
                ++x;
            }
            if (x > left) {
                spans_.push_back({left, x});
            }
        }
        rowFirst_.push_back(spans_.size());
    }
}

void TLiftedPicture::FindSolidRows()
{
    const int width = placed_.Width();
    int top = 0;
    // One step past the last row closes a block that reaches the bottom. With 5 rows of which 0
    // and 3 have gaps, the blocks are row 1 to 2 and row 4, and the first is kept; of equal blocks
    // the upper one stays.
    for (int row = 0; row <= placed_.Height(); ++row) {
        if (row < placed_.Height()) {
            const std::span<const TSpan> spans = Row(row);
            if (spans.size() == 1 && spans[0].left == 0 && spans[0].right == width) {
                continue;
            }
        }
        if (row - top > solid_.Height()) {
            solid_ = Rect(0, top, width, row);
        }
        top = row + 1;
    }
}

// The first member that had a place speaks for all of them; LayoutChanged checks that the others
// moved alike.
TPoint TLiftedPicture::Moved(std::span<TControl* const> members) const
{
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!layout_[i].IsEmpty()) {
            return {members[i]->Left() - layout_[i].Left, members[i]->Top() - layout_[i].Top};
        }
    }
    return {};
}

bool TLiftedPicture::LayoutChanged(std::span<TControl* const> members) const
{
    const TPoint d = Moved(members);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const TControl* m = members[i];
        const TRect now = m->Visible() ? m->BoundsRect() : TRect{};
        const TRect then = layout_[i].IsEmpty() ? TRect{} : OffsetRect(layout_[i], d.X, d.Y);
        // A member hidden both then and now counts as unchanged wherever it lies; one resized, or
        // moved differently from the first, does not.
        if (now.IsEmpty() != then.IsEmpty() || (!now.IsEmpty() && now != then)) {
            return true;
        }
    }
    return false;
}

namespace {

// Pixels x0..x1 of the row `to` from `from`, whose pixel 0 lies at x = origin.
void CopyPixels(std::uint8_t* to, const std::uint8_t* from, int origin, int x0, int x1)
{
    if (x1 > x0) {
        std::memcpy(to + x0 * 3, from + (x0 - origin) * 3, static_cast<std::size_t>(x1 - x0) * 3);
    }
}

} // namespace

void TLiftedPicture::Draw(TBitmap& surface, const TBitmap& beneath, const TRect& r, TPoint moved) const
{
    const int left = placed_.Left + moved.X;
    const int top = placed_.Top + moved.Y;
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* to = surface.ScanLine(y);
        const std::uint8_t* under = beneath.ScanLine(y);
        const int row = y - top;
        int x = r.Left;
        if (row >= 0 && row < placed_.Height()) {
            const std::uint8_t* picture = picture_.ScanLine(row);
            for (const TSpan& s : Row(row)) {
                // x never passes r.Right, so the clamp bounds stay ordered. With left 100, span 5
                // to 40 and r from 120 to 130, x0 is 120 and x1 130: picture pixels 20 to 29 are
                // copied.
                const int x0 = std::clamp(left + s.left, x, r.Right);
                const int x1 = std::clamp(left + s.right, x0, r.Right);
                CopyPixels(to, under, 0, x, x0);
                CopyPixels(to, picture, left, x0, x1);
                x = x1;
            }
        }
        CopyPixels(to, under, 0, x, r.Right);
    }
}

// The solid rows are the picture's alone: no pixel of beneath shows in them.
void TLiftedPicture::DrawSolid(TBitmap& surface, const TRect& r, TPoint moved) const
{
    const int left = placed_.Left + moved.X;
    const int top = placed_.Top + moved.Y;
    // Nothing is clamped here: r must lie within both the surface and the solid rows at moved, as
    // Materialise ensures by intersecting first.
    for (int y = r.Top; y < r.Bottom; ++y) {
        CopyPixels(surface.ScanLine(y), picture_.ScanLine(y - top), left, r.Left, r.Right);
    }
}
