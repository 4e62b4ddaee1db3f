// A PNG with every picture and pointer at 4x zoom and its name, for looking them over.
#pragma once

#include <string>
#include <vector>

#include "image.h"

struct TSheetEntry {
    std::string Label;
    TImage Image;
};

void WriteContactSheet(const std::string& path, const std::vector<TSheetEntry>& entries);
