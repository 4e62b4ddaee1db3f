// The command line: the game takes no options, but answers the two every program knows.
#pragma once

#include <cstdio>
#include <optional>
#include <span>

// --help prints the usage and --version the version to `out`, with exit code 0 (1 when `out`
// cannot take it); any other argument is refused in one line on `err`, with exit code 2. The
// first argument decides.
// Nothing when there is none: the game starts.
std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, const char* version, std::FILE* out,
                                     std::FILE* err);
