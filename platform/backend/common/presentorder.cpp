// The order a present of moved blocks keeps, checked for every backend.
#include <cstdio>
#include <cstdlib>

#include "platform/backend/backend.h"

namespace {

[[noreturn]] void BrokenOrder(const char* rule)
{
    std::fprintf(stderr, "present out of order: %s\n", rule);
    // The message is flushed by hand because abort need not write out what a stream still holds.
    std::fflush(stderr);
    std::abort();
}

} // namespace

TBlockMoves TBackend::Answer(TWindowId window, bool movesBlocks, bool keptUsable) const
{
    TBlockMoves answer;
    answer.window_ = window;
    // CheckOrder compares this stamp with the live count, so a single NoteEventLook in between
    // makes the answer stale.
    answer.eventLooks_ = eventLooks_;
    answer.movesBlocks_ = movesBlocks;
    // A kept copy counts as usable only where blocks move as well: asked with false and true, the
    // answer denies both.
    answer.keptUsable_ = movesBlocks && keptUsable;
    return answer;
}

void TBackend::CheckOrder(TWindowId window, const TPresent& present) const
{
    const TBlockMoves* answer = present.ComposedUnder;
    // Without an answer the frame must hold every pixel itself, so a Move is still accepted and
    // its new place is put like any other change.
    if (answer == nullptr) {
        if (present.Keep == TPresent::TKeep::Renewed || !present.FromKept.empty()) {
            BrokenOrder("a copy kept or used without an answer of BlockMoves");
        }
        return;
    }
    if (answer->window_ != window) {
        BrokenOrder("the answer of BlockMoves is another window's");
    }
    if (answer->eventLooks_ != eventLooks_) {
        BrokenOrder("events were read since BlockMoves answered");
    }
    if (present.Keep == TPresent::TKeep::Renewed && (!answer->MovesBlocks() || present.KeepOver == nullptr)) {
        BrokenOrder("a copy renewed where the display moves no blocks, or over nothing");
    }
    if (!present.FromKept.empty() && !answer->KeptUsable()) {
        BrokenOrder("parts from a kept copy the answer did not call usable");
    }
}

std::vector<TRect> TBackend::AllChanged(const TPresent& present)
{
    std::vector<TRect> all(present.Changed.begin(), present.Changed.end());
    all.insert(all.end(), present.FromKept.begin(), present.FromKept.end());
    if (present.Move) {
        // The new place goes in unclipped: a block at x 0 to 10 moved by 5 adds x 5 to 15, even
        // past the frame's edge.
        all.push_back(present.Move->To());
    }
    return all;
}

void TBackend::PresentChanges(TWindowId window, const TPresent& present)
{
    CheckOrder(window, present);
    const std::vector<TRect> all = AllChanged(present);
    // A present that changes nothing never reaches PresentRects.
    if (!all.empty()) {
        PresentRects(window, present.Frame, all);
    }
}
