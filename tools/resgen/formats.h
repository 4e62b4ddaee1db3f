// The file formats of the embedded resources, written from pictures and samples.
#pragma once

#include <cstdint>
#include <vector>

#include "bytewriter.h"
#include "image.h"

// Uncompressed BMP, 24 bits per pixel (alpha is dropped).
TBytes BmpFile24(const TImage& image);
// Uncompressed BMP, 8 bits per pixel with a grey palette: index i is grey i.
TBytes BmpFileGrey8(int width, int height, const std::vector<std::uint8_t>& greys);

// PCM WAVE, one channel, 16 bits; extra is appended after the samples as chunks.
TBytes WaveFile(int sampleRate, const std::vector<std::int16_t>& samples, const TBytes& extraChunks = {});

// A .cur file holding one 32-bit image with its AND mask.
TBytes CursorFile(const TImage& image, int hotX, int hotY);
// A RIFF "ACON" animated cursor: anih header and a "fram" list of cursor frames.
TBytes AnimatedCursorFile(const std::vector<TImage>& frames, int hotX, int hotY, int rateJiffies);
// A .ico file: the first image stored as PNG (for 256 x 256), the others as 32-bit bitmaps.
TBytes IconFile(const TImage& pngImage, const std::vector<TImage>& bitmapImages);
// PNG bytes of an image.
TBytes PngFile(const TImage& image);
