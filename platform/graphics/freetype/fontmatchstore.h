// The default family's files as fontconfig matched them in an earlier run, kept in a file
// of the user's cache with a stamp of all the matches depend on: fontconfig's version, the
// environment it reads, and its configuration files, font folders and cache folders. Reading
// fontconfig's configuration takes longer than anything else of the program's start; checking
// the stamp takes a small part of that.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/freetype/facefile.h"
#include "platform/os/envlookup.h"

struct TStoredMatch {
    std::string family; // as the face key has it
    bool bold = false;
    bool italic = false;
    TFaceFile file;
};

// The environment's part of the stamp: fontconfig's version and the variables it reads.
// Empty when a value cannot be kept in the file (a line break in it).
std::string FontEnvironment(int fontconfigVersion, const TEnvLookup& lookup);

// $XDG_CACHE_HOME/lorvanta/fontmatches, or under ~/.cache; empty without either.
std::string StoredMatchesPath(const TEnvLookup& lookup);

// The user's configuration places fontconfig reads when they exist, so that one made later
// counts as a change.
std::vector<std::string> UserFontConfigPlaces(const TEnvLookup& lookup);

// The matches in the file at path, when it was written for this environment and none of
// the places it stamped has changed since; nullopt when it is missing, damaged or out of date.
std::optional<std::vector<TStoredMatch>> ReadStoredMatches(const std::string& path, const std::string& environment);

// Writes the matches with the stamps of watched (files and folders, there or not), replacing
// the file whole; false when nothing was written (no folder, a value with a tab or line break).
bool WriteStoredMatches(const std::string& path, const std::string& environment,
                        const std::vector<std::string>& watched, const std::vector<TStoredMatch>& matches);
