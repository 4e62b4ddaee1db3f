/*
 * Passes calls on to the TLiftedGroup it holds, if there is one. Lift starts a group and Drop ends
 * it; without one the calls do nothing or answer false, null, an empty span or no move, so callers
 * need not ask first.
 */
#include "platform/controls/lift.h"

#include "platform/controls/liftedgroup.h"

TLift::TLift() = default;

// Defined here, where TLiftedGroup is a complete type, which deleting the group requires.
TLift::~TLift() = default;

void TLift::Lift(TGroupHolder& holder, std::vector<TControl*> members)
{
    // The new group is fully built before a group still held is destroyed.
    group_ = std::make_unique<TLiftedGroup>(holder, std::move(members));
}

bool TLift::Drop()
{
    if (!group_) {
        return false;
    }
    group_.reset();
    return true;
}

bool TLift::Holds(const TControl* control) const { return group_ && group_->Holds(control); }

void TLift::LooksChanged()
{
    if (group_) {
        group_->LooksChanged();
    }
}

void TLift::BeneathChanged(const TRect& r)
{
    if (group_) {
        group_->BeneathChanged(r);
    }
}

void TLift::SurfaceReplaced()
{
    if (group_) {
        group_->SurfaceReplaced();
    }
}

void TLift::Materialise()
{
    if (group_) {
        group_->Materialise();
    }
}

void TLift::BeginCompose(bool leaveToDisplay, bool shownKept)
{
    if (group_) {
        group_->BeginCompose(leaveToDisplay, shownKept);
    }
}

bool TLift::Compose(TCanvas& canvas, const TRect& r) { return group_ && group_->Compose(canvas, r); }

void TLift::EndCompose()
{
    if (group_) {
        group_->EndCompose();
    }
}

const TBitmap* TLift::AsksToKeepShown(std::vector<TRect>& fromBeneath)
{
    return group_ && group_->AsksToKeepShown(fromBeneath) ? &group_->Beneath() : nullptr;
}

std::span<const TRect> TLift::FromKept() const
{
    // The span does not own its rectangles, so it must not be used after the group is dropped or
    // replaced.
    return group_ ? std::span<const TRect>(group_->FromKept()) : std::span<const TRect>();
}

std::optional<TBlockMove> TLift::ComposedMove() const { return group_ ? group_->ComposedMove() : std::nullopt; }

void TLift::Presented()
{
    if (group_) {
        group_->Presented();
    }
}
