// TBitmap: a 24-bit software picture, rows of B, G, R bytes, top row first.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/pixelallocator.h"
#include "platform/graphics/types.h"

class TCanvas;

enum class TTransparentMode { tmAuto, tmFixed };

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height); // filled white
    TBitmap(const TBitmap& other);  // deep copy of the pixels; the copy has its own canvas
    TBitmap& operator=(const TBitmap& other);
    // The pixels change hands without a copy; the other is left empty, with its canvas.
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // The memory the pixels hold: never more than they take, so that assigning an empty
    // picture frees a large one.
    std::size_t HeldBytes() const { return pixels_.capacity(); }

    // Keeps the overlapping top-left part of the old pixels; new pixels are white.
    void SetSize(int width, int height);
    void Assign(const TBitmap& other) { *this = other; }

    // Raw rows: Width() * 3 bytes each, B, G, R.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;

    TColor Pixel(int x, int y) const;          // clNone outside the picture
    void SetPixel(int x, int y, TColor color); // ignored outside the picture

    // Transparent drawing leaves out TransparentColor(): the bottom-left pixel's
    // colour in tmAuto, the colour set by SetTransparentColor in tmFixed.
    bool Transparent = false;
    TTransparentMode TransparentMode = TTransparentMode::tmAuto;
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color); // switches to tmFixed

    TCanvas& Canvas();

    // Uncompressed BMP (BITMAPFILEHEADER + BITMAPINFOHEADER; 8-bit palette or 24/32-bit).
    // False (and the bitmap unchanged) for anything else.
    bool LoadFromBMP(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> SaveToBMP() const; // 24-bit

private:
    int width_ = 0;
    int height_ = 0;
    using TPixels = std::vector<std::uint8_t, TPixelAllocator<std::uint8_t>>;
    TPixels pixels_;
    TColor fixedTransparent_ = clWhite;
    std::unique_ptr<TCanvas> canvas_;
};
