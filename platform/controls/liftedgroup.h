// TLiftedGroup: graphic children of one windowed control carried together in front of all
// its other graphic children (cards lifted off a table). Their picture is prepared once
// (TLiftedPicture) and what lies beneath them is kept in a picture of its own, so a move
// composes the parts it touches from two copies instead of painting everything there again,
// card by card. The holder reaches the group through one seam (TLift, lift.h).
//
// Where the display moves the solid rows itself (TBlockMoves::MovesBlocks), a compose may
// leave them unwritten in the holder's surface; they are written there the first time the
// surface is read (Materialise), so the surface stays the truth for every reader. Where the
// display keeps a copy of what it showed before a move (TPresent::TKeep::Renewed), what the run
// uncovers is put back from that copy too, wherever the copy still shows what lies beneath,
// and likewise written on the next read. The parts of the surface in each of these states
// are kept in lists of their own types (liftedparts.h).
//
// INVARIANTS of the drag and present path, each with the test that fails when it is broken
// (tests/toolkit: PaintTest; tests/moves: TMovesTest; tests/present, tests/smoke: the SDL
// backend under Xvfb; tests/endtoend: the real program).
//  1. A lifted group changes no pixel: frames and surfaces equal those of the same controls
//     painted one by one, whatever changes beneath, in or in front of the group.
//     PaintTest.ALiftedRunShowsWhatTheCardsThemselvesWouldShow (its table of cases),
//     TMovesTest.ACarriedRunShowsAsTheCardsThemselvesWould (the game's runs in every card set),
//     EndToEnd.TheServerShowsWhatTheHeadlessProgramShows (the real program under X).
//  2. The group composes only while its members are the front-most graphic children, in their
//     order; else the holder paints them. The press brings the run to the front, then lifts it.
//     PaintTest.ALiftedRun... "a card is brought in front of the run";
//     TMovesTest.PressLiftsTheRunAboveEveryCardAndHidesThePointer.
//  3. Members paint each pixel whole or not at all; one that cannot paint onto a picture
//     answers false from PaintGraphicShifted, and the holder paints the group.
//     PaintTest.AGroupWithAMemberThatCannotBePicturedShowsWhatItsControlsWould.
//  4. A member's look changing (not only its place) prepares the picture again; any other
//     change marks the picture beneath stale there. PaintTest.ALiftedRun... "a card of the run
//     changes its face", "a card beneath changes and moves", "the form's colour changes beneath".
//  5. The surface is the truth for every reader: Surface() and SurfaceCanvas() first write what
//     a compose left to the display (TRowsLeftToDisplay, TUncovered); only the present of that
//     compose's move reads the surface as left (SurfaceLeftToDisplay). PaintTest.ALiftedRun...
//     (surfaces compared after every step, and only at the end), "the window's pixels are lost
//     right after a move", "the display refuses to move the run, then moves it again".
//  6. Nothing a windowed child covers is left to the display, nor counts as the intact block:
//     windowed children are painted after the group. PaintTest.ALiftedRun... "under the panel",
//     "a panel comes over the run's new place and goes".
//  7. The display's copy of what it showed is used only where nothing changed beneath since it
//     was asked for (TKeptShown shrinks with every change), and only once the display says it
//     holds it. PaintTest.ALiftedRun... "a card beneath changes where the run uncovers it
//     next", "a card beneath changes as the display is asked to keep what it shows";
//     SDLScaledPresentTest.WhatABlockUncoversComesFromAKeptCopyOnlyWhereItIsWhole.
//  8. The copy is asked for at most once a group and goes with it (DropGroup, GroupDropped).
//     PaintTest.ALiftedRun... (no copy after any case),
//     TMovesTest.EveryOutcomeOfADropHasItsSoundsAndPointers (none after any release).
//  9. A dropped group leaves the surface whole, and the game drops its group at the release
//     whatever the release does (TGroupDrop). PaintTest.ALiftedRun... "the run is dropped right
//     after a move", "the run is dropped where it uncovered what was kept";
//     TMovesTest.EveryOutcomeOfADropHasItsSoundsAndPointers.
// 10. The display shows exactly the last frame presented, however its parts travel: a block is
//     copied on the window without an answer only while nothing covers it, a copy the server
//     could not fill is put again, and so is what an expose names.
//     SDLScaledPresentOnBothPaths.AMovedBlockShowsTheFrameExactly,
//     SDLScaledPresentTest.CopiesGoWithoutAnAnswerOnlyWhileTheWindowIsShownWhole,
//     SDLScaledPresentTest.AnExposePutsBackOnlyWhatWasCovered.
// 11. Pointer moves with a button held come at most once a display frame, as the last of those
//     that arrived meanwhile, and never across a button change; what follows them finds the
//     pointer where they left it. SDLBackendTest.MovesWithAButtonHeldComeAtMostOnceADisplayFrame,
//     SDLBackendOnBothPaths.QueuedMovesArriveAsTheLastOfEachRunBetweenButtonChanges,
//     SDLBackendTest.WhatFollowsMovesReadPastSDLHasThePointerWhereTheyLeftIt,
//     MovePacing.HoldsForTheRestOfTheFrameAfterADeliveredMove.
// 12. A frame may leave pixels to the display only under an answer of TBackend::BlockMoves given
//     for its window with no look at the events since; a copy is renewed only under an answer
//     that moves blocks, and used only under one that calls it usable (TBackend::CheckOrder
//     ends the program otherwise). HeadlessTest.APresentOfMovedBlocksKeepsItsOrder.
// 13. Where the X11 fast path does not run (Wayland, an SDL not checked), the plain SDL path
//     shows the same frames and delivers the same input. SDLPresentOnBothPaths.*,
//     SDLScaledPresentOnBothPaths.*, SDLBackendOnBothPaths.* (their PlainPath cases).
#pragma once

#include <optional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/controls/lift.h"
#include "platform/controls/liftedparts.h"
#include "platform/controls/liftedpicture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

class TCanvas;
class TControl;

class TLiftedGroup {
public:
    TLiftedGroup(TGroupHolder& holder, std::vector<TControl*> members);
    ~TLiftedGroup();
    TLiftedGroup(const TLiftedGroup&) = delete;
    TLiftedGroup& operator=(const TLiftedGroup&) = delete;

    bool Holds(const TControl* control) const;
    // A member's look changed (not only its place): its picture is prepared again.
    void LooksChanged() { pictureStale_ = true; }
    // Something other than the members changed at r (holder's client pixels).
    void BeneathChanged(const TRect& r);
    // The holder's surface was freed or made anew: what it lacked went with it, and what the
    // display keeps of the old one is of no use.
    void SurfaceReplaced();

    // Around each compose of the holder, which then knows whether the members' picture lies
    // intact in its surface, drawn whole by the group and covered by nothing.
    // leaveToDisplay: the display moves the block itself at the present after this compose,
    // which may then leave the solid rows unwritten where the display copies them; a compose
    // that does not end in that move writes them before it ends.
    // shownKept: the display holds the copy AsksToKeepShown asked for, and may put parts of it.
    void BeginCompose(bool leaveToDisplay, bool shownKept);
    // Composes r of the holder's surface from the two pictures onto canvas (limited to r):
    // false, with nothing painted, when the members are not the front-most graphic children
    // or cannot be painted onto a picture, so the holder must paint r itself.
    bool Compose(TCanvas& canvas, const TRect& r);
    void EndCompose();
    // Writes into the holder's surface whatever rows a compose left to the display.
    void Materialise();

    // Once, when the display shows the members at a known place: true when the display should
    // keep a copy of what it shows now (TPresent::TKeep::Renewed), with the parts fromBeneath put
    // over it from Beneath(): then it shows what lies beneath the members but for the
    // windowed children.
    bool AsksToKeepShown(std::vector<TRect>& fromBeneath);
    const TBitmap& Beneath() const { return beneath_; }
    // What the last compose left to the display to put from its copy (holder's pixels).
    const std::vector<TRect>& FromKept() const { return uncovered_.ThisCompose(); }
    // The holder's surface just composed went to the display.
    void Presented() { shownAt_ = composedAt_; }
    // The members' solid rows, moved unchanged from where the display shows them to where
    // the last compose drew them; nothing where that is not known for sure.
    std::optional<TBlockMove> ComposedMove() const;

private:
    // What one compose of the holder may do and has done.
    struct TComposePass {
        bool leaveToDisplay = false; // it may leave the solid rows to the display
        bool fromKept = false;       // it may leave uncovered parts to the display's copy
        bool fellBack = false;       // a part was painted without the group
        bool drewWhole = false;      // the group drew all its solid rows
    };

    bool InFront() const;
    TPoint Moved() const { return picture_.Moved(members_); }
    void PrepareBeneath(const TRect& r);
    void PreparePicture();
    TRect LeftToDisplay(const TRect& drawn) const;
    void NoteLeft(const TRect& part);
    void DrawOrLeaveToKept(const TRect& part);
    void DrawPrepared(const TRect& part);
    void MaterialiseUncovered();
    bool EndsInMoveLeftToDisplay() const;
    bool UnderWindowedChild(const TRect& r) const;

    TGroupHolder& holder_;
    std::vector<TControl*> members_; // back to front
    TLiftedPicture picture_;
    bool pictureStale_ = true;
    TBitmap beneath_; // the holder's surface without the members
    TStaleBeneath beneathStale_;
    TComposePass pass_;
    // Where the members' solid rows lie intact (as a move since the picture was made): in the
    // holder's surface, and on the display.
    std::optional<TPoint> composedAt_;
    std::optional<TPoint> shownAt_;
    TRowsLeftToDisplay missing_;
    TKeptShown kept_;
    TUncovered uncovered_;
};
