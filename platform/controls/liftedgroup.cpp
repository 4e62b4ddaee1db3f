#include "platform/controls/liftedgroup.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/control.h"
#include "platform/graphics/updateregion.h"

namespace {

// Past this many parts left to the display's copy, they are written. Until then a part the run
// comes back over is never written; the rest lie side by side, a few cache lines a row.
constexpr std::size_t kMostUncoveredParts = 128;

TRect Bounds(const TBitmap& b) { return Rect(0, 0, b.Width(), b.Height()); }

bool SameSize(const TBitmap& a, const TBitmap& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

// Copies parts (inside rows) from `from` to `to`, row by row, the parts' spans joined where
// they touch: the strips of successive moves are a few pixels wide, side by side.
void CopyParts(TBitmap& to, const TBitmap& from, std::vector<TRect> parts, const TRect& rows)
{
    struct TRun {
        int left;
        int right;
    };
    std::sort(parts.begin(), parts.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    for (int y = rows.Top; y < rows.Bottom; ++y) {
        std::uint8_t* row = to.ScanLine(y);
        const std::uint8_t* source = from.ScanLine(y);
        auto copy = [row, source](const TRun& s) {
            std::memcpy(row + s.left * 3, source + s.left * 3, static_cast<std::size_t>(s.right - s.left) * 3);
        };
        std::optional<TRun> joined;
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
            joined = TRun{u.Left, u.Right};
        }
        if (joined) {
            copy(*joined);
        }
    }
}

} // namespace

TLiftedGroup::TLiftedGroup(TGroupHolder& holder, std::vector<TControl*> members)
    : holder_(holder), members_(std::move(members))
{
}

// The surface outlives the group: a drop, a slide's end or a deal's leaves it whole.
TLiftedGroup::~TLiftedGroup() { Materialise(); }

bool TLiftedGroup::Holds(const TControl* control) const
{
    return std::find(members_.begin(), members_.end(), control) != members_.end();
}

void TLiftedGroup::BeneathChanged(const TRect& r)
{
    if (!beneath_.Empty()) {
        beneathStale_.Add(r);
    }
    // The display's copy shows what lay there before.
    kept_.Remove(r);
}

void TLiftedGroup::SurfaceReplaced()
{
    missing_.Clear();
    uncovered_.Forget();
    kept_.Clear();
}

// The display shows what the holder's surface held at the last present: the members' picture
// at shownAt_ and what lies beneath them elsewhere, but for the windowed children painted
// over it and wherever something changed since. Those last two places are put over the copy
// from beneath_, painted now. A windowed child shown or changed later changes what lies
// beneath there too.
bool TLiftedGroup::AsksToKeepShown(std::vector<TRect>& fromBeneath)
{
    TBitmap& surface = holder_.ComposedSurface();
    if (kept_.Asked() || !shownAt_ || picture_.Empty() || !SameSize(beneath_, surface)) {
        return false;
    }
    const TRect whole = Bounds(surface);
    fromBeneath.assign(1, IntersectRect(picture_.BoxAt(*shownAt_), whole));
    for (const TRect& r : holder_.PartsToCompose()) {
        fromBeneath.push_back(r);
    }
    for (const TRect& r : fromBeneath) {
        PrepareBeneath(r);
    }
    std::vector<TRect> windowed;
    for (const TControl* c : holder_.WindowedChildren()) {
        if (c->Visible()) {
            windowed.push_back(c->BoundsRect());
        }
    }
    kept_.Keep(whole, windowed);
    return !kept_.Empty();
}

void TLiftedGroup::BeginCompose(bool leaveToDisplay, bool shownKept)
{
    pass_ = TComposePass{};
    pass_.leaveToDisplay = leaveToDisplay;
    pass_.fromKept = leaveToDisplay && shownKept && !kept_.Empty();
    uncovered_.ClearThisCompose();
}

bool TLiftedGroup::Compose(TCanvas& canvas, const TRect& r)
{
    const TRect drawn = IntersectRect(r, canvas.ClipRect());
    // By the group or by the holder, every pixel there is painted now.
    missing_.Remove(drawn);
    uncovered_.Remove(drawn);
    // A part this large (the whole table drawn on) is painted directly: bringing the picture
    // beneath up to date there would paint it twice.
    const TBitmap& surface = holder_.ComposedSurface();
    const long area = static_cast<long>(r.Width()) * r.Height();
    if (!InFront() || area * 2 > static_cast<long>(surface.Width()) * surface.Height()) {
        pass_.fellBack = true;
        return false;
    }
    if (pictureStale_ || picture_.LayoutChanged(members_)) {
        PreparePicture();
    }
    if (picture_.Unshowable()) {
        pass_.fellBack = true;
        return false;
    }
    if (!SameSize(beneath_, surface)) {
        beneath_.SetSize(surface.Width(), surface.Height());
        beneathStale_.ResetTo(Bounds(surface));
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
    if (uncovered_.Count() > kMostUncoveredParts) {
        MaterialiseUncovered();
    }
    const TRect solid = picture_.SolidAt(Moved());
    pass_.drewWhole = pass_.drewWhole || (!solid.IsEmpty() && IntersectRect(solid, drawn) == solid);
    return true;
}

// The solid rows stay intact where the group drew them whole in this compose, or where they
// already were and the group drew whatever was painted over them since.
void TLiftedGroup::EndCompose()
{
    if (pass_.fellBack || !picture_.HasSolidRows()) {
        composedAt_.reset();
    } else {
        const TPoint moved = Moved();
        const bool intact =
            (pass_.drewWhole || composedAt_ == moved) && !UnderWindowedChild(picture_.SolidAt(moved));
        composedAt_ = intact ? std::optional<TPoint>(moved) : std::nullopt;
    }
    if (!EndsInMoveLeftToDisplay()) {
        Materialise();
    }
    pass_ = TComposePass{};
}

// Whether the holder presents the move that fills what its surface lacks: rows left to the
// display in this compose, at the place the move takes the block to.
bool TLiftedGroup::EndsInMoveLeftToDisplay() const
{
    return pass_.leaveToDisplay && composedAt_ == missing_.At() && ComposedMove().has_value();
}

// The part of drawn that the display fills itself by moving the block from where it shows it
// to where the group draws it now.
TRect TLiftedGroup::LeftToDisplay(const TRect& drawn) const
{
    const TPoint moved = Moved();
    if (!pass_.leaveToDisplay || !shownAt_ || *shownAt_ == moved) {
        return {};
    }
    const TBlockMove move{picture_.SolidAt(*shownAt_), {moved.X - shownAt_->X, moved.Y - shownAt_->Y}};
    const TRect part = IntersectRect(move.CopiedWithin(Bounds(holder_.ComposedSurface())), drawn);
    // A windowed child is painted over it after the group; its pixels must not be written over.
    return UnderWindowedChild(part) ? TRect{} : part;
}

void TLiftedGroup::NoteLeft(const TRect& part)
{
    const TPoint moved = Moved();
    if (!missing_.Empty() && missing_.At() != moved) {
        Materialise();
    }
    missing_.Add(part, moved);
}

// Outside the members' place the pixels are beneath_'s: where the display's copy still shows
// them, the display puts them itself. beneath_ is painted only where the group draws from it;
// what the copy puts is painted when it is written (MaterialiseUncovered), if the run has not
// come back over it first.
void TLiftedGroup::DrawOrLeaveToKept(const TRect& part)
{
    if (!pass_.fromKept) {
        DrawPrepared(part);
        return;
    }
    const TRect box = picture_.BoxAt(Moved());
    std::vector<TRect> outside;
    AddDifference(outside, part, box);
    if (const TRect members = IntersectRect(part, box); !members.IsEmpty()) {
        DrawPrepared(members);
    }
    for (const TRect& o : outside) {
        std::vector<TRect> rest{o};
        for (const TRect& k : kept_.Rects()) {
            const TRect fromKept = IntersectRect(o, k);
            if (!fromKept.IsEmpty()) {
                uncovered_.Leave(fromKept);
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
    picture_.Draw(holder_.ComposedSurface(), beneath_, part, Moved());
}

void TLiftedGroup::Materialise()
{
    MaterialiseUncovered();
    // Written now: the present in hand need not put them from the display's copy.
    uncovered_.ClearThisCompose();
    if (missing_.Empty()) {
        return;
    }
    TBitmap& surface = holder_.ComposedSurface();
    const TRect solid = IntersectRect(picture_.SolidAt(missing_.At()), Bounds(surface));
    for (const TRect& m : missing_.Rects()) {
        if (const TRect r = IntersectRect(m, solid); !r.IsEmpty()) {
            picture_.DrawSolid(surface, r, missing_.At());
        }
    }
    missing_.Clear();
}

// From beneath_, painted there now. Where something changed beneath since a part was left to
// the copy, the surface shows the change before the display does: the change is still to be
// composed.
void TLiftedGroup::MaterialiseUncovered()
{
    if (uncovered_.Empty()) {
        return;
    }
    // Taken first: painting beneath_ may read the surface, which writes what is left.
    std::vector<TRect> parts = uncovered_.Take();
    TRect rows;
    for (const TRect& u : parts) {
        rows = UnionRect(rows, u);
    }
    PrepareBeneath(rows);
    CopyParts(holder_.ComposedSurface(), beneath_, std::move(parts), rows);
}

std::optional<TBlockMove> TLiftedGroup::ComposedMove() const
{
    if (!shownAt_ || !composedAt_ || *shownAt_ == *composedAt_) {
        return std::nullopt;
    }
    return TBlockMove{picture_.SolidAt(*shownAt_), {composedAt_->X - shownAt_->X, composedAt_->Y - shownAt_->Y}};
}

// Windowed children are painted after the graphic ones, over the group.
bool TLiftedGroup::UnderWindowedChild(const TRect& r) const
{
    const std::vector<TWinControl*>& windowed = holder_.WindowedChildren();
    return std::any_of(windowed.begin(), windowed.end(), [&r](const TControl* c) {
        return c->Visible() && !IntersectRect(c->BoundsRect(), r).IsEmpty();
    });
}

// The members are the last graphic children, in their order.
bool TLiftedGroup::InFront() const
{
    const std::vector<TControl*>& children = holder_.Children();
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

void TLiftedGroup::PrepareBeneath(const TRect& r)
{
    TCanvas& canvas = beneath_.Canvas();
    for (const TRect& p : beneathStale_.TakeFor(r)) {
        canvas.SetClipLimit(p);
        canvas.ResetClipRect();
        holder_.PaintBeneathGroup(canvas, p);
        canvas.ClearClipLimit();
    }
}

void TLiftedGroup::PreparePicture()
{
    // Rows left to the display come from the picture about to be replaced.
    Materialise();
    pictureStale_ = false;
    // The display and the surface show an older picture, or the same one from another place.
    composedAt_.reset();
    shownAt_.reset();
    picture_.Prepare(holder_, members_);
}
