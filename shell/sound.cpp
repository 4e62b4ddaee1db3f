// The game's one way to make a sound: a WAVE resource of the program, by name.
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "resources/resources.h"

namespace {

// The bits of TWie.
constexpr int kNoWait = 1;
constexpr int kLoop = 8;

TSoundMode ModeOf(TWie wie)
{
    if ((wie & kNoWait) == 0)
        return TSoundMode::Sync;
    return (wie & kLoop) != 0 ? TSoundMode::Loop : TSoundMode::Async;
}

} // namespace

void TForm1::sound(const char* was, TWie wie)
{
    if (!ton)
        return;
    TBackend& backend = Application->Backend();
    if (was == nullptr) {
        backend.StopSound();
        return;
    }
    const auto wave = FindResource("WAVE", was);
    if (wave.empty())
        return; // a sound that cannot be played is silence, never an error
    backend.PlaySound(was, wave, ModeOf(wie));
}
