// TLiftedGroup: graphic children of one windowed control carried together in front of all
// its other graphic children (cards lifted off a table). Their picture is prepared once and
// what lies beneath them is kept in a picture of its own, so a move composes the parts it
// touches from two copies instead of painting everything there again, card by card.
//
// Members must paint each pixel whole or not at all (pictures, not blended text): the
// picture's shape is found by painting them over two backgrounds.
#pragma once

#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

class TCanvas;
class TControl;
class TWinControl;

class TLiftedGroup {
public:
    TLiftedGroup(TWinControl& holder, std::vector<TControl*> members);

    bool Holds(const TControl* control) const;
    // A member's look changed (not only its place): its picture is prepared again.
    void LooksChanged() { pictureStale_ = true; }
    // Something other than the members changed at r (holder's client pixels).
    void BeneathChanged(const TRect& r);
    // Composes r of the holder's surface from the two pictures onto canvas (limited to r):
    // false, with nothing painted, when the members are not the front-most graphic children
    // or cannot be painted onto a picture, so the holder must paint r itself.
    bool Compose(TCanvas& canvas, const TRect& r);

private:
    struct TSpan {
        int left; // in the picture
        int right;
    };

    bool InFront() const;
    bool LayoutChanged() const;
    void PrepareBeneath(const TRect& r);
    void PreparePicture();
    void Draw(TBitmap& surface, const TRect& r) const;
    TPoint Moved() const;

    TWinControl& holder_;
    std::vector<TControl*> members_; // back to front
    TBitmap beneath_;                // the holder's surface without the members
    std::vector<TRect> beneathStale_; // parts of beneath_ to paint before it is used
    TBitmap picture_;         // the members over their bounding box, at `placed_`
    std::vector<TSpan> spans_; // the pixels of picture_ the members paint, row by row
    std::vector<std::size_t> rowFirst_; // row i's spans: rowFirst_[i] .. rowFirst_[i + 1]
    TRect placed_;              // picture_'s place when it was made
    std::vector<TRect> layout_; // the members' bounds then (empty for a hidden one)
    bool pictureStale_ = true;
    bool unshowable_ = false; // a member cannot paint onto the picture
};
