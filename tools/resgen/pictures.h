// Every picture of the program, drawn with cairo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

struct TPicture {
    std::string Name;
    TImage Image;
    // Stored as an 8-bit palettised BMP of these grey levels (HIG) instead of 24 bits.
    std::vector<std::uint8_t> Greys;
};

std::vector<TPicture> TablePictures();  // tile, logo, heart, stock edge, arrows, balls, star, frames
std::vector<TPicture> ButtonFaces();    // the title bar's button faces
std::vector<TPicture> DialogPictures(); // the laughing face and the information dialog's face

// Shapes shared by several pictures.
void HeartPath(cairo_t* cr, double x, double y, double width, double height);

// The installer's picture beside its welcome and finish pages (not embedded in the program).
constexpr int kInstallerPictureWidth = 164;
constexpr int kInstallerPictureHeight = 314;
constexpr int kInstallerHeartSize = 96;
TImage InstallerPicture();
