// The five choices of the title bar, kept in section "setup" of the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/atomicfile.h"
#include "platform/os/inisyntax.h"

// The path of special folder `welcher` with a trailing '/'; "" when it cannot be
// determined. Only 5, the user's documents folder, is known.
std::string SpezialOrdner(int welcher);

struct TSettings {
    int kahi = 1;          // card back, 1..3
    std::uint8_t higf = 0; // background colour: 0 blue, 1 green, 2 brown
    int welche = 0;        // card set, 0..2 (key "weka")
    bool ton = true;       // sound on
    bool doch = false;     // several cards per foundation move (key "ein")
};

// The settings in an INI text. Missing or unreadable values, and values outside the
// ranges above, give the defaults.
TSettings ParseSettings(std::string_view text);
// The five keys with their values, in the order they are written.
TIniValues SettingsValues(const TSettings& settings);

// ParseSettings of the file; a missing or unreadable file gives the defaults.
TSettings ReadSettings(const std::string& path);
// Writes all five keys in one replace of the file; false with the reason when it could not
// be written (the file then stays as it was).
TWriteResult WriteSettings(const std::string& path, const TSettings& settings);
