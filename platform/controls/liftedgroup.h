// TLiftedGroup: graphic children of one windowed control carried together in front of all
// its other graphic children (cards lifted off a table). Their picture is prepared once and
// what lies beneath them is kept in a picture of its own, so a move composes the parts it
// touches from two copies instead of painting everything there again, card by card.
//
// Where the display moves the solid rows itself (TBlockMoves::MovesBlocks), a compose may
// leave them unwritten in the holder's surface; they are written there the first time the
// surface is read (Materialise), so the surface stays the truth for every reader. Where the
// display keeps a copy of what it showed before a move (TPresent::TKeep::Renewed), what the run
// uncovers is put back from that copy too, wherever the copy still shows what lies beneath,
// and likewise written on the next read.
//
// Members must paint each pixel whole or not at all (pictures, not blended text): the
// picture's shape is found by painting them over two backgrounds.
#pragma once

#include <optional>
#include <vector>

#include "platform/backend/backend.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

class TCanvas;
class TControl;
class TWinControl;

class TLiftedGroup {
public:
    TLiftedGroup(TWinControl& holder, std::vector<TControl*> members);
    ~TLiftedGroup();
    TLiftedGroup(const TLiftedGroup&) = delete;
    TLiftedGroup& operator=(const TLiftedGroup&) = delete;

    bool Holds(const TControl* control) const;
    // A member's look changed (not only its place): its picture is prepared again.
    void LooksChanged() { pictureStale_ = true; }
    // Something other than the members changed at r (holder's client pixels).
    void BeneathChanged(const TRect& r);
    // Composes r of the holder's surface from the two pictures onto canvas (limited to r):
    // false, with nothing painted, when the members are not the front-most graphic children
    // or cannot be painted onto a picture, so the holder must paint r itself.
    bool Compose(TCanvas& canvas, const TRect& r);

    // Around each compose of the holder, which then knows whether the members' picture lies
    // intact in its surface, drawn whole by the group and covered by nothing.
    // leaveToDisplay: the display moves the block itself at the present after this compose,
    // which may then leave the solid rows unwritten where the display copies them; a compose
    // that does not end in that move writes them before it ends.
    // shownKept: the display holds the copy AsksToKeepShown asked for, and may put parts of it.
    void BeginCompose(bool leaveToDisplay, bool shownKept)
    {
        fellBack_ = false;
        drewWhole_ = false;
        leaveToDisplay_ = leaveToDisplay;
        fromKeptNow_ = leaveToDisplay && shownKept && !kept_.empty();
        fromKept_.clear();
    }
    void EndCompose();
    // Writes into the holder's surface whatever rows a compose left to the display.
    void Materialise();
    // The holder's surface was freed or made anew: what it lacked went with it, and what the
    // display keeps of the old one is of no use.
    void SurfaceReplaced()
    {
        missing_.clear();
        uncovered_.clear();
        kept_.clear();
        fromKept_.clear();
    }
    // Once, when the display shows the members at a known place: true when the display should
    // keep a copy of what it shows now (TPresent::TKeep::Renewed), with the parts fromBeneath put
    // over it from Beneath(): then it shows what lies beneath the members but for the
    // windowed children.
    bool AsksToKeepShown(std::vector<TRect>& fromBeneath);
    const TBitmap& Beneath() const { return beneath_; }
    // What the last compose left to the display to put from its copy (holder's pixels).
    const std::vector<TRect>& FromKept() const { return fromKept_; }
    // The holder's surface just composed went to the display.
    void Presented() { shownAt_ = composedAt_; }
    // The members' solid rows, moved unchanged from where the display shows them to where
    // the last compose drew them; nothing where that is not known for sure.
    std::optional<TBlockMove> ComposedMove() const;

private:
    struct TSpan {
        int left; // in the picture
        int right;
    };

    bool InFront() const;
    bool LayoutChanged() const;
    void PrepareBeneath(const TRect& r);
    void PreparePicture();
    void FindSolidRows();
    void Draw(TBitmap& surface, const TRect& r) const;
    TRect LeftToDisplay(const TRect& drawn) const;
    void NoteLeft(const TRect& part);
    void DrawOrLeaveToKept(const TRect& part);
    void DrawPrepared(const TRect& part);
    void MaterialiseUncovered();
    void Rewritten(const TRect& r);
    bool EndsInMoveLeftToDisplay() const;
    TPoint Moved() const;
    TRect SolidAt(TPoint moved) const;
    bool UnderWindowedChild(const TRect& r) const;

    TWinControl& holder_;
    std::vector<TControl*> members_;    // back to front
    TBitmap beneath_;                   // the holder's surface without the members
    std::vector<TRect> beneathStale_;   // parts of beneath_ to paint before it is used
    TBitmap picture_;                   // the members over their bounding box, at `placed_`
    std::vector<TSpan> spans_;          // the pixels of picture_ the members paint, row by row
    std::vector<std::size_t> rowFirst_; // row i's spans: rowFirst_[i] .. rowFirst_[i + 1]
    TRect placed_;                      // picture_'s place when it was made
    std::vector<TRect> layout_;         // the members' bounds then (empty for a hidden one)
    TRect solid_;                       // the rows of picture_ the members paint whole, the longest run of them
    bool pictureStale_ = true;
    bool fellBack_ = false;            // in this compose, a part painted without the group
    bool drewWhole_ = false;           // in this compose, the group drew all its solid rows
    std::optional<TPoint> composedAt_; // where the surface holds solid_ intact (a Moved())
    std::optional<TPoint> shownAt_;    // the same for the frame on the display
    bool unshowable_ = false;          // a member cannot paint onto the picture
    bool leaveToDisplay_ = false;      // this compose may leave the solid rows to the display
    // Parts of the holder's surface that lack the solid rows as they lie at missingAt_ (a
    // Moved()): the display holds them, the surface is written on its next read.
    std::vector<TRect> missing_;
    TPoint missingAt_;
    // Parts of the frame where the display's copy shows what lies beneath, as beneath_ does
    // wherever it is not stale.
    std::vector<TRect> kept_;
    bool keepAsked_ = false;
    bool fromKeptNow_ = false;     // this compose may leave uncovered parts to the copy
    std::vector<TRect> fromKept_;  // the parts it left so
    std::vector<TRect> uncovered_; // parts of the surface that lack beneath_'s pixels
};
