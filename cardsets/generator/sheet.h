// A contact sheet of one card set for people to look at: every picture drawn transparently
// (as the table shows it) on a table-green ground, each pixel enlarged to a square of `zoom`.
#pragma once

#include <string>
#include <vector>

#include "cardsets/generator/picture.h"

// The pictures in the order of cardsets/cardindex.h; a row per suit, the four others last.
bool writeSheet(const std::string& path, const std::vector<Picture>& pictures, int zoom);
