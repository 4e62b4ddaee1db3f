// The pointers, the animated busy pointer and the program icon.
#pragma once

#include <string>
#include <vector>

#include "image.h"

struct TCursorPicture {
    std::string Name;
    TImage Image;
};

constexpr int kPointerHotX = 0;
constexpr int kPointerHotY = 7;
constexpr int kBusyHotX = 16;
constexpr int kBusyHotY = 10;
constexpr int kBusyFrames = 12;
constexpr int kBusyRate = 2; // jiffies per frame

std::vector<TCursorPicture> Pointers();
std::vector<TImage> BusyFrames();
// 256, 48, 32 and 16 pixels square.
std::vector<TImage> IconImages();
// The program icon drawn at size x size pixels (each size drawn anew, never scaled).
TImage IconImage(int size);
// The sizes of the desktop's icon theme that the installed program brings.
inline constexpr int kThemeIconSizes[] = {16, 32, 48, 64, 128, 256};
