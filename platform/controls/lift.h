// The seam between a windowed control and the graphic children it carries as one while they
// are lifted (a run of cards off the table; see liftedgroup.h). TLift holds the lifted group
// while there is one; every hook the holder calls does nothing while there is none.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/graphics/types.h"

class TBitmap;
class TCanvas;
class TControl;
class TLiftedGroup;
class TWinControl;

// What a lifted group needs of the control that holds it.
class TGroupHolder {
public:
    // The surface as composing leaves it: rows the group left to the display are unwritten.
    virtual TBitmap& ComposedSurface() = 0;
    // Back to front.
    virtual const std::vector<TControl*>& Children() const = 0;
    // Painted over the graphic children, so over the group too.
    virtual const std::vector<TWinControl*>& WindowedChildren() const = 0;
    // The parts of the surface marked for the next compose.
    virtual const std::vector<TRect>& PartsToCompose() const = 0;
    // Paints r (the holder's pixels) onto canvas as it shows without the group's members.
    virtual void PaintBeneathGroup(TCanvas& canvas, const TRect& r) = 0;
    // Paints member onto canvas, whose pixel (0, 0) lies at origin: false where the member
    // cannot paint onto a picture.
    virtual bool PaintMemberShifted(TCanvas& canvas, TControl& member, TPoint origin) = 0;

protected:
    ~TGroupHolder() = default;
};

class TLift {
public:
    TLift();
    ~TLift();
    TLift(const TLift&) = delete;
    TLift& operator=(const TLift&) = delete;

    // Carries members (back to front) as one from now on, in place of any group before.
    void Lift(TGroupHolder& holder, std::vector<TControl*> members);
    // Ends the group; the surface then holds everything the group left to the display.
    // False when there was none.
    bool Drop();
    bool Holds(const TControl* control) const;

    // Invalidation: a member's look changed (not only its place), or something beneath it.
    void LooksChanged();
    void BeneathChanged(const TRect& r);
    // The holder's surface was freed or made anew.
    void SurfaceReplaced();
    // Writes into the surface whatever the group left to the display, before it is read.
    void Materialise();

    // Around each compose of the holder, and for each of its parts: Compose answers false,
    // with nothing painted, when the holder must paint r itself.
    void BeginCompose(bool leaveToDisplay, bool shownKept);
    bool Compose(TCanvas& canvas, const TRect& r);
    void EndCompose();

    // Presenting (see TLiftedGroup): the picture whose parts fromBeneath the display should
    // put over a copy of what it shows now (null: keep none); what the last compose left to
    // that copy; the block of pixels the display may move; the frame went to the display.
    const TBitmap* AsksToKeepShown(std::vector<TRect>& fromBeneath);
    std::span<const TRect> FromKept() const;
    std::optional<TBlockMove> ComposedMove() const;
    void Presented();

private:
    std::unique_ptr<TLiftedGroup> group_;
};
