/*
 * Holds a picture as one unpadded block of width * height * 3 bytes and keeps the two size fields
 * in step with it. Pixel and SetPixel check their coordinates and then find the bytes through
 * ScanLine, which checks nothing. Resizing or assigning can replace the block, so row pointers
 * taken earlier must be fetched again. Copies and moves carry the pixels and the transparency
 * settings but not the canvas, which the first Canvas call creates and ties to this very object.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/graphics/canvas.h"
#include "platform/graphics/pixelrow.h"

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other)
    : Transparent(other.Transparent), TransparentMode(other.TransparentMode), width_(other.width_),
      height_(other.height_), pixels_(other.pixels_), fixedTransparent_(other.fixedTransparent_)
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        // The canvas stays: it belongs to this object and keeps drawing on it.
        width_ = other.width_;
        height_ = other.height_;
        // A vector's assignment keeps its storage when the new contents fit.
        if (pixels_.capacity() == other.pixels_.size()) {
            pixels_ = other.pixels_;
        } else {
            // The temporary is sized to the other's pixels and leaves with the old block, so a
            // large picture assigned from a small one gives its memory back.
            TPixels(other.pixels_).swap(pixels_);
        }
        Transparent = other.Transparent;
        TransparentMode = other.TransparentMode;
        fixedTransparent_ = other.fixedTransparent_;
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : Transparent(other.Transparent), TransparentMode(other.TransparentMode), width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)), pixels_(std::exchange(other.pixels_, {})),
      fixedTransparent_(other.fixedTransparent_)
{
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this != &other) {
        // The canvas stays, as in a copy.
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::exchange(other.pixels_, {});
        Transparent = other.Transparent;
        TransparentMode = other.TransparentMode;
        fixedTransparent_ = other.fixedTransparent_;
    }
    return *this;
}

// Defined here because unique_ptr needs the complete TCanvas to delete it, and the header only
// declares that class.
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    // A new width moves the start of each row, so rows are copied singly into a fresh white block.
    // Going from 4x4 to 2x3 copies 6 bytes per row, from offset y * 12 to offset y * 6.
    TPixels resized(static_cast<std::size_t>(width) * height * 3, 0xFF);
    const int keepWidth = std::min(width, width_);
    const int keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y) {
        std::memcpy(resized.data() + static_cast<std::size_t>(y) * width * 3,
                    pixels_.data() + static_cast<std::size_t>(y) * width_ * 3, static_cast<std::size_t>(keepWidth) * 3);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

std::uint8_t* TBitmap::ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3; }

const std::uint8_t* TBitmap::ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3; }

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return clNone;
    }
    return lv_pixel::Get(ScanLine(y) + x * 3);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    lv_pixel::Put(ScanLine(y) + x * 3, color);
}

TColor TBitmap::TransparentColor() const
{
    if (TransparentMode == TTransparentMode::tmFixed) {
        return fixedTransparent_;
    }
    return Empty() ? clNone : Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color)
{
    // Bits above the three colour bytes are dropped, so 0x1FF00FF is kept as 0xFF00FF.
    fixedTransparent_ = color & 0xFFFFFF;
    TransparentMode = TTransparentMode::tmFixed;
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *canvas_;
}
