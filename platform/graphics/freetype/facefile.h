// The font file fontconfig matched to a family and style.
#pragma once

#include <string>

struct TFaceFile {
    std::string path;
    int index = 0;
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
    bool found = false;
};
