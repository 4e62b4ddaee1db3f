// A player's script: what one person does at the screen during one start of the program, with
// the moments to look at it. The same script plays the real program on an X server and the
// program on the headless backend; their looks must agree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/types.h"

class TForm1;

// A place in the main window found in the game as it stands (a card, a button): the headless
// program answers it, and the real program, in the same state, is played at the same place.
using TWhere = std::function<TPoint(const TForm1&)>;

struct TAction {
    enum class TKind {
        Move,         // the pointer to At or Where (main window pixels)
        Press,        // the left button down
        Release,      // the left button up
        Key,          // a key pressed and released (VK_RETURN, VK_ESCAPE)
        Close,        // the window manager's close of the main window
        Pause,        // Ms of time pass (between the moves of a hand)
        Wait,         // Ms of time pass, then the screen is let come to rest
        Look,         // the main window's area as the screen shows it, kept under Name
        TimedLook,    // a Look once the program has answered the last input (at most Ms); the
                      // real program's look is taken as soon as it shows the headless one's
        LookAtScreen, // the whole screen, kept under Name
        ChangeScreen, // the screen's size becomes At (as a monitor's mode changes)
        Cover,        // another program's window laid over the whole screen (the real program's only)
        SecondStart,  // the program started again, which must end at once (the real program's only)
        Probe,        // Ms after the step before, Where is called with the game as it stands, its answer
                      // unused (the headless program's only)
        WatchAreas,   // from now, when each of Areas first shows what the next look shows there, at
                      // most Ms (the real program's only: the order of a deal's cards, whatever its pace)
        ShownLook,    // the headless program's look Ms after the step before; the real program's as soon
                      // as the screen shows that (a frame of an animation, found whatever its pace)
    };
    TKind Kind = TKind::Wait;
    TPoint At;
    int Key = 0;
    std::uint32_t Ms = 0;
    std::string Name;
    TWhere Where;
    std::function<std::vector<TRect>()> Areas = nullptr; // main window pixels
};

using TScript = std::vector<TAction>;

// Builders that read like the player's steps.
inline TAction MoveTo(int x, int y) { return {TAction::TKind::Move, {x, y}, 0, 0, {}, {}}; }
inline TAction Press() { return {TAction::TKind::Press, {}, 0, 0, {}, {}}; }
inline TAction Release() { return {TAction::TKind::Release, {}, 0, 0, {}, {}}; }
inline TAction Type(int key) { return {TAction::TKind::Key, {}, key, 0, {}, {}}; }
inline TAction CloseByWindowManager() { return {TAction::TKind::Close, {}, 0, 0, {}, {}}; }
inline TAction Pause(std::uint32_t ms) { return {TAction::TKind::Pause, {}, 0, ms, {}, {}}; }
inline TAction Wait(std::uint32_t ms) { return {TAction::TKind::Wait, {}, 0, ms, {}, {}}; }
inline TAction TimedLook(std::string name, std::uint32_t ms)
{
    return {TAction::TKind::TimedLook, {}, 0, ms, std::move(name), {}};
}
inline TAction LookAtTheScreen(std::string name)
{
    return {TAction::TKind::LookAtScreen, {}, 0, 0, std::move(name), {}};
}
inline TAction ChangeTheScreenTo(int width, int height)
{
    return {TAction::TKind::ChangeScreen, {width, height}, 0, 0, {}, {}};
}
inline TAction CoverTheScreen() { return {TAction::TKind::Cover, {}, 0, 0, {}, {}}; }
inline TAction StartAgain() { return {TAction::TKind::SecondStart, {}, 0, 0, {}, {}}; }
inline TAction Look(std::string name) { return {TAction::TKind::Look, {}, 0, 0, std::move(name), {}}; }
inline TAction ShownLook(std::string name, std::uint32_t ms)
{
    return {TAction::TKind::ShownLook, {}, 0, ms, std::move(name), {}};
}
inline TAction WatchAreas(std::function<std::vector<TRect>()> areas, std::uint32_t ms)
{
    TAction watch{TAction::TKind::WatchAreas, {}, 0, ms, {}, {}};
    watch.Areas = std::move(areas);
    return watch;
}
inline TAction Probe(std::uint32_t ms, std::function<void(const TForm1&)> note)
{
    return {TAction::TKind::Probe, {}, 0, ms, {}, [note = std::move(note)](const TForm1& f) {
                note(f);
                return TPoint{};
            }};
}

// Appends steps to a script.
inline TScript& operator<<(TScript& script, const TAction& action)
{
    script.push_back(action);
    return script;
}
inline TScript& operator<<(TScript& script, const TScript& steps)
{
    script.insert(script.end(), steps.begin(), steps.end());
    return script;
}
// And to a script being written in one expression.
inline TScript&& operator<<(TScript&& script, const TAction& action) { return std::move(script << action); }
inline TScript&& operator<<(TScript&& script, const TScript& steps) { return std::move(script << steps); }

inline TAction MoveTo(TWhere where) { return {TAction::TKind::Move, {}, 0, 0, {}, std::move(where)}; }

inline TScript Click(TWhere where) { return {MoveTo(std::move(where)), Press(), Release()}; }

// A drag with the left button through places, in steps pointer moves 20 ms apart from each
// to the next, as a hand moves. Every place is found before the press.
inline TScript DragThrough(std::vector<TWhere> through, int steps = 8)
{
    auto places = std::make_shared<std::vector<TPoint>>();
    TScript script{MoveTo([=](const TForm1& f) {
                       places->clear();
                       for (const TWhere& where : through)
                           places->push_back(where(f));
                       return places->front();
                   }),
                   Press()};
    for (std::size_t leg = 1; leg < through.size(); ++leg) {
        for (int i = 1; i <= steps; ++i) {
            script << MoveTo([=](const TForm1&) {
                const TPoint a = (*places)[leg - 1];
                const TPoint b = (*places)[leg];
                return TPoint{a.X + (b.X - a.X) * i / steps, a.Y + (b.Y - a.Y) * i / steps};
            }) << Pause(20);
        }
    }
    script << Release();
    return script;
}

inline TScript Drag(TWhere from, TWhere to, int steps = 8) { return DragThrough({from, to}, steps); }
