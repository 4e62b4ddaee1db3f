// The lists of rectangles a lifted group keeps (see liftedgroup.h). Each is a set of parts of
// the holder's surface, in its client pixels, with one meaning and one invariant; the group
// keeps them true, and the type names which one a part belongs to.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/graphics/types.h"
#include "platform/graphics/updateregion.h"

// Parts in no order; they may overlap.
class TParts {
public:
    bool Empty() const { return parts_.empty(); }
    std::size_t Count() const { return parts_.size(); }
    const std::vector<TRect>& Rects() const { return parts_; }
    void Clear() { parts_.clear(); }
    // Takes r out of every part.
    void Remove(const TRect& r) { SubtractRect(parts_, r); }

protected:
    std::vector<TRect> parts_;
};

// The parts of the picture beneath the members that are still to be painted: everywhere else
// it holds what the holder's surface shows without the members.
class TStaleBeneath : public TParts {
public:
    void Add(const TRect& r) { parts_.push_back(r); }
    void ResetTo(const TRect& whole) { parts_.assign(1, whole); }
    // The stale parts to paint before r is read, taken out of the list. Past a few parts they
    // are all painted at once: cutting each around r would leave ever more splinters.
    std::vector<TRect> TakeFor(const TRect& r);
};

// The parts of the surface that lack the members' solid rows as they lie at At(): the display
// puts them there itself by moving the block it shows, and the surface is written at its next
// read. They lie at one place only: before parts at another place come, these are written.
class TRowsLeftToDisplay : public TParts {
public:
    TPoint At() const { return at_; }
    void Add(const TRect& part, TPoint at)
    {
        assert((Empty() || at == at_) && "rows left to the display at two places");
        parts_.push_back(part);
        at_ = at;
    }

private:
    TPoint at_; // a move of the members from where their picture was made
};

// The parts of the window where the display's copy of what it showed (TPresent::TKeep::Renewed)
// shows what lies beneath the members, as the picture beneath does wherever it is not stale.
// The copy is asked for once a group: after that the list only shrinks, as things beneath
// change, until the holder's surface is replaced.
class TKeptShown : public TParts {
public:
    bool Asked() const { return asked_; }
    // The whole window but where windowed children cover it: those are painted over the copy.
    void Keep(const TRect& whole, const std::vector<TRect>& windowedChildren)
    {
        asked_ = true;
        parts_.assign(1, whole);
        for (const TRect& w : windowedChildren) {
            Remove(w);
        }
    }

private:
    bool asked_ = false;
};

// The parts of the surface that lack the picture beneath's pixels, because a compose left them
// to the display to put from its copy; ThisCompose() holds those the last compose left so.
// Rewriting a part of the surface takes it out of Rects() (not out of ThisCompose(), which the
// present in hand still puts from the copy).
class TUncovered : public TParts {
public:
    const std::vector<TRect>& ThisCompose() const { return thisCompose_; }
    void Leave(const TRect& part)
    {
        parts_.push_back(part);
        thisCompose_.push_back(part);
    }
    void ClearThisCompose() { thisCompose_.clear(); }
    // The parts still lacking, taken out of the list to be written.
    std::vector<TRect> Take()
    {
        std::vector<TRect> taken = std::move(parts_);
        parts_.clear();
        return taken;
    }
    void Forget()
    {
        parts_.clear();
        thisCompose_.clear();
    }

private:
    std::vector<TRect> thisCompose_;
};
