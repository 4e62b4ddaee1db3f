#include "platform/controls/liftedgroup.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/control.h"
#include "platform/graphics/updateregion.h"

namespace {

// Past this many stale parts beneath, the whole of them is painted at once.
constexpr std::size_t kMostStaleParts = 32;
// Past this many parts left to the display's copy, they are written. Until then a part the run
// comes back over is never written; the rest lie side by side, a few cache lines a row.
constexpr std::size_t kMostUncoveredParts = 128;

} // namespace

TLiftedGroup::TLiftedGroup(TWinControl& holder, std::vector<TControl*> members)
    : holder_(holder), members_(std::move(members))
{
}

// The surface outlives the group: a drop, a slide's end or a deal's leaves it whole.
TLiftedGroup::~TLiftedGroup() { Materialise(); }

bool TLiftedGroup::Holds(const TControl* control) const
{
    for (const TControl* m : members_) {
        if (m == control) {
            return true;
        }
    }
    return false;
}

void TLiftedGroup::BeneathChanged(const TRect& r)
{
    if (!beneath_.Empty()) {
        beneathStale_.push_back(r);
    }
    // The display's copy shows what lay there before.
    SubtractRect(kept_, r);
}

// The display shows what the holder's surface held at the last present: the members' picture
// at shownAt_ and what lies beneath them elsewhere, but for the windowed children painted
// over it and wherever something changed since. Those last two places are put over the copy
// from beneath_, painted now. A windowed child shown or changed later changes what lies
// beneath there too.
bool TLiftedGroup::AsksToKeepShown(std::vector<TRect>& fromBeneath)
{
    const TBitmap& surface = holder_.surface_;
    if (keepAsked_ || !shownAt_ || placed_.IsEmpty() || beneath_.Width() != surface.Width()
        || beneath_.Height() != surface.Height()) {
        return false;
    }
    keepAsked_ = true;
    const TRect whole = Rect(0, 0, surface.Width(), surface.Height());
    fromBeneath.assign(1, IntersectRect(OffsetRect(placed_, shownAt_->X, shownAt_->Y), whole));
    for (const TRect& r : holder_.dirty_.Rects()) {
        fromBeneath.push_back(r);
    }
    for (const TRect& r : fromBeneath) {
        PrepareBeneath(r);
    }
    kept_.assign(1, whole);
    for (const TControl* c : holder_.windowed_) {
        if (c->Visible()) {
            SubtractRect(kept_, c->BoundsRect());
        }
    }
    return !kept_.empty();
}

bool TLiftedGroup::Compose(TCanvas& canvas, const TRect& r)
{
    const TRect drawn = IntersectRect(r, canvas.ClipRect());
    // By the group or by the holder, every pixel there is painted now.
    Rewritten(drawn);
    // A part this large (the whole table drawn on) is painted directly: bringing the picture
    // beneath up to date there would paint it twice.
    const TBitmap& surface = holder_.surface_;
    const long area = static_cast<long>(r.Width()) * r.Height();
    if (!InFront() || area * 2 > static_cast<long>(surface.Width()) * surface.Height()) {
        fellBack_ = true;
        return false;
    }
    if (pictureStale_ || LayoutChanged()) {
        PreparePicture();
    }
    if (unshowable_) {
        fellBack_ = true;
        return false;
    }
    if (beneath_.Width() != surface.Width() || beneath_.Height() != surface.Height()) {
        beneath_.SetSize(surface.Width(), surface.Height());
        beneathStale_.assign(1, Rect(0, 0, surface.Width(), surface.Height()));
    }
    const TRect left = LeftToDisplay(drawn);
    std::vector<TRect> around;
    AddDifference(around, drawn, left);
    for (const TRect& part : around) {
        DrawOrLeaveToKept(part);
    }
    if (!left.IsEmpty()) {
        NoteLeft(left);
    }
    if (uncovered_.size() > kMostUncoveredParts) {
        MaterialiseUncovered();
    }
    const TRect solid = SolidAt(Moved());
    drewWhole_ = drewWhole_ || (!solid.IsEmpty() && IntersectRect(solid, drawn) == solid);
    return true;
}

// The solid rows stay intact where the group drew them whole in this compose, or where they
// already were and the group drew whatever was painted over them since.
void TLiftedGroup::EndCompose()
{
    if (fellBack_ || solid_.IsEmpty()) {
        composedAt_.reset();
    } else {
        const TPoint moved = Moved();
        const bool intact = (drewWhole_ || composedAt_ == moved) && !UnderWindowedChild(SolidAt(moved));
        composedAt_ = intact ? std::optional<TPoint>(moved) : std::nullopt;
    }
    if (!EndsInMoveLeftToDisplay()) {
        Materialise();
    }
    leaveToDisplay_ = false;
}

// Whether the holder presents the move that fills what its surface lacks: rows left to the
// display in this compose, at the place the move takes the block to.
bool TLiftedGroup::EndsInMoveLeftToDisplay() const
{
    return leaveToDisplay_ && composedAt_ == missingAt_ && ComposedMove().has_value();
}

// The part of drawn that the display fills itself by moving the block from where it shows it
// to where the group draws it now.
TRect TLiftedGroup::LeftToDisplay(const TRect& drawn) const
{
    const TPoint moved = Moved();
    if (!leaveToDisplay_ || !shownAt_ || *shownAt_ == moved) {
        return {};
    }
    const TBitmap& surface = holder_.surface_;
    const TBlockMove move{SolidAt(*shownAt_), {moved.X - shownAt_->X, moved.Y - shownAt_->Y}};
    const TRect part = IntersectRect(move.CopiedWithin(Rect(0, 0, surface.Width(), surface.Height())), drawn);
    // A windowed child is painted over it after the group; its pixels must not be written over.
    return UnderWindowedChild(part) ? TRect{} : part;
}

void TLiftedGroup::NoteLeft(const TRect& part)
{
    const TPoint moved = Moved();
    if (!missing_.empty() && missingAt_ != moved) {
        Materialise();
    }
    missing_.push_back(part);
    missingAt_ = moved;
}

// Outside the members' place the pixels are beneath_'s: where the display's copy still shows
// them, the display puts them itself. beneath_ is painted only where the group draws from it;
// what the copy puts is painted when it is written (MaterialiseUncovered), if the run has not
// come back over it first.
void TLiftedGroup::DrawOrLeaveToKept(const TRect& part)
{
    if (!fromKeptNow_) {
        DrawPrepared(part);
        return;
    }
    const TPoint d = Moved();
    const TRect box = OffsetRect(placed_, d.X, d.Y);
    std::vector<TRect> outside;
    AddDifference(outside, part, box);
    if (const TRect members = IntersectRect(part, box); !members.IsEmpty()) {
        DrawPrepared(members);
    }
    for (const TRect& o : outside) {
        std::vector<TRect> rest{o};
        for (const TRect& k : kept_) {
            const TRect fromKept = IntersectRect(o, k);
            if (!fromKept.IsEmpty()) {
                fromKept_.push_back(fromKept);
                uncovered_.push_back(fromKept);
                SubtractRect(rest, k);
            }
        }
        for (const TRect& p : rest) {
            DrawPrepared(p);
        }
    }
}

void TLiftedGroup::DrawPrepared(const TRect& part)
{
    PrepareBeneath(part);
    Draw(holder_.surface_, part);
}

void TLiftedGroup::Rewritten(const TRect& r)
{
    SubtractRect(missing_, r);
    SubtractRect(uncovered_, r);
}

void TLiftedGroup::Materialise()
{
    MaterialiseUncovered();
    fromKept_.clear();
    // The missing parts lie inside the solid rows, which are the picture's alone.
    TBitmap& surface = holder_.surface_;
    const TRect solid = IntersectRect(SolidAt(missingAt_), Rect(0, 0, surface.Width(), surface.Height()));
    const int left = placed_.Left + missingAt_.X;
    const int top = placed_.Top + missingAt_.Y;
    for (const TRect& m : missing_) {
        const TRect r = IntersectRect(m, solid);
        if (r.IsEmpty()) {
            continue;
        }
        const auto bytes = static_cast<std::size_t>(r.Width()) * 3;
        for (int y = r.Top; y < r.Bottom; ++y) {
            std::memcpy(surface.ScanLine(y) + r.Left * 3, picture_.ScanLine(y - top) + (r.Left - left) * 3, bytes);
        }
    }
    missing_.clear();
}

// From beneath_, painted there now. Where something changed beneath since a part was left to
// the copy, the surface shows the change before the display does: the change is still to be
// composed. Row by row, the parts' spans joined where they touch: the strips of successive
// moves are a few pixels wide, side by side.
void TLiftedGroup::MaterialiseUncovered()
{
    if (uncovered_.empty()) {
        return;
    }
    // Taken first: painting beneath_ may read the surface, which writes what is left.
    std::vector<TRect> parts = std::move(uncovered_);
    uncovered_.clear();
    TRect rows;
    for (const TRect& u : parts) {
        rows = UnionRect(rows, u);
    }
    PrepareBeneath(rows);
    std::sort(parts.begin(), parts.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    TBitmap& surface = holder_.surface_;
    for (int y = rows.Top; y < rows.Bottom; ++y) {
        std::uint8_t* to = surface.ScanLine(y);
        const std::uint8_t* from = beneath_.ScanLine(y);
        auto copy = [to, from](const TSpan& s) {
            std::memcpy(to + s.left * 3, from + s.left * 3, static_cast<std::size_t>(s.right - s.left) * 3);
        };
        std::optional<TSpan> joined;
        for (const TRect& u : parts) {
            if (y < u.Top || y >= u.Bottom) {
                continue;
            }
            if (joined && u.Left <= joined->right) {
                joined->right = std::max(joined->right, u.Right);
                continue;
            }
            if (joined) {
                copy(*joined);
            }
            joined = TSpan{u.Left, u.Right};
        }
        if (joined) {
            copy(*joined);
        }
    }
}

std::optional<TBlockMove> TLiftedGroup::ComposedMove() const
{
    if (!shownAt_ || !composedAt_ || *shownAt_ == *composedAt_) {
        return std::nullopt;
    }
    return TBlockMove{SolidAt(*shownAt_), {composedAt_->X - shownAt_->X, composedAt_->Y - shownAt_->Y}};
}

TRect TLiftedGroup::SolidAt(TPoint moved) const
{
    return OffsetRect(solid_, placed_.Left + moved.X, placed_.Top + moved.Y);
}

// Windowed children are painted after the graphic ones, over the group.
bool TLiftedGroup::UnderWindowedChild(const TRect& r) const
{
    return std::any_of(holder_.windowed_.begin(), holder_.windowed_.end(), [&r](const TControl* c) {
        return c->Visible() && !IntersectRect(c->BoundsRect(), r).IsEmpty();
    });
}

// The members are the last graphic children, in their order.
bool TLiftedGroup::InFront() const
{
    const std::vector<TControl*>& children = holder_.controls_;
    std::size_t matched = 0;
    for (auto it = children.rbegin(); it != children.rend() && matched < members_.size(); ++it) {
        if ((*it)->IsWindowed()) {
            continue;
        }
        if (*it != members_[members_.size() - 1 - matched]) {
            return false;
        }
        ++matched;
    }
    return matched == members_.size();
}

TPoint TLiftedGroup::Moved() const
{
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!layout_[i].IsEmpty()) {
            return {members_[i]->Left() - layout_[i].Left, members_[i]->Top() - layout_[i].Top};
        }
    }
    return {};
}

// Whether the members lie otherwise to each other than in the picture, or show otherwise.
bool TLiftedGroup::LayoutChanged() const
{
    const TPoint d = Moved();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const TControl* m = members_[i];
        const TRect now = m->Visible() ? m->BoundsRect() : TRect{};
        const TRect then = layout_[i].IsEmpty() ? TRect{} : OffsetRect(layout_[i], d.X, d.Y);
        if (now.IsEmpty() != then.IsEmpty() || (!now.IsEmpty() && now != then)) {
            return true;
        }
    }
    return false;
}

void TLiftedGroup::PrepareBeneath(const TRect& r)
{
    std::vector<TRect> stale;
    std::vector<TRect> paint;
    const bool all = beneathStale_.size() > kMostStaleParts;
    for (const TRect& s : beneathStale_) {
        const TRect part = all ? s : IntersectRect(s, r);
        if (part.IsEmpty()) {
            stale.push_back(s);
            continue;
        }
        paint.push_back(part);
        if (!all) {
            AddDifference(stale, s, r);
        }
    }
    beneathStale_ = std::move(stale);
    TCanvas& canvas = beneath_.Canvas();
    for (const TRect& p : paint) {
        canvas.SetClipLimit(p);
        canvas.ResetClipRect();
        holder_.PaintGraphics(canvas, p, this);
        canvas.ClearClipLimit();
    }
}

// Paints the members over black and over white: where the two agree, a member painted.
void TLiftedGroup::PreparePicture()
{
    // Rows left to the display come from the picture about to be replaced.
    Materialise();
    pictureStale_ = false;
    unshowable_ = false;
    // The display and the surface show an older picture, or the same one from another place.
    composedAt_.reset();
    shownAt_.reset();
    solid_ = {};
    layout_.clear();
    placed_ = {};
    for (const TControl* m : members_) {
        layout_.push_back(m->Visible() ? m->BoundsRect() : TRect{});
        placed_ = UnionRect(placed_, layout_.back());
    }
    spans_.clear();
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
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (layout_[i].IsEmpty()) {
                continue;
            }
            canvas.SetClipRect(OffsetRect(layout_[i], -origin.X, -origin.Y));
            if (!holder_.PaintMemberShifted(canvas, *members_[i], origin)) {
                unshowable_ = true;
            }
        }
        canvas.ResetClipRect();
    }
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
    FindSolidRows();
}

void TLiftedGroup::FindSolidRows()
{
    const int width = placed_.Width();
    int top = 0;
    for (int row = 0; row <= placed_.Height(); ++row) {
        const auto first = static_cast<std::size_t>(row);
        const bool whole = row < placed_.Height() && rowFirst_[first + 1] == rowFirst_[first] + 1
                           && spans_[rowFirst_[first]].left == 0 && spans_[rowFirst_[first]].right == width;
        if (whole) {
            continue;
        }
        if (row - top > solid_.Height()) {
            solid_ = Rect(0, top, width, row);
        }
        top = row + 1;
    }
}

// Row by row: the picture where the members paint, what lies beneath everywhere else.
void TLiftedGroup::Draw(TBitmap& surface, const TRect& r) const
{
    const TPoint d = Moved();
    const int left = placed_.Left + d.X;
    const int top = placed_.Top + d.Y;
    // Pixels x0..x1 of the row `to` from `from`, whose pixel 0 lies at x = origin.
    auto copy = [](std::uint8_t* to, const std::uint8_t* from, int origin, int x0, int x1) {
        if (x1 > x0) {
            std::memcpy(to + x0 * 3, from + (x0 - origin) * 3, static_cast<std::size_t>(x1 - x0) * 3);
        }
    };
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* to = surface.ScanLine(y);
        const std::uint8_t* under = beneath_.ScanLine(y);
        const int row = y - top;
        int x = r.Left;
        if (row >= 0 && row < placed_.Height()) {
            const std::uint8_t* picture = picture_.ScanLine(row);
            const auto first = static_cast<std::size_t>(row);
            for (std::size_t i = rowFirst_[first]; i < rowFirst_[first + 1]; ++i) {
                const int x0 = std::clamp(left + spans_[i].left, x, r.Right);
                const int x1 = std::clamp(left + spans_[i].right, x0, r.Right);
                copy(to, under, 0, x, x0);
                copy(to, picture, left, x0, x1);
                x = x1;
            }
        }
        copy(to, under, 0, x, r.Right);
    }
}
