/*
 * Serialises images and samples into BMP, WAVE, cursor, icon and PNG bytes held in memory. The
 * bitmap writers share the row-size rule and the header helpers, and icons and cursors share one
 * routine for their 32-bit image data. The RIFF formats are built from the inside out: the inner
 * chunks are finished first and then wrapped. An animated cursor simply nests complete cursor
 * files as its frames.
 */
#include "formats.h"

#include <cairo.h>

namespace {

constexpr std::uint32_t kBmpHeaderSize = 14 + 40;

// Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 15 bytes and take 16.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

void BitmapInfoHeader(TByteWriter& w, int width, int height, int bitsPerPixel, std::uint32_t imageSize,
                      std::uint32_t coloursUsed)
{
    w.U32(40);
    w.I32(width);
    // A positive height means that rows are stored bottom row first, so the writers loop y
    // downwards.
    w.I32(height);
    w.U16(1);
    w.U16(static_cast<unsigned>(bitsPerPixel));
    w.U32(0); // BI_RGB
    w.U32(imageSize);
    w.I32(2835); // 72 dpi
    w.I32(2835);
    w.U32(coloursUsed);
    w.U32(0);
}

void BmpFileHeader(TByteWriter& w, std::uint32_t fileSize, std::uint32_t pixelOffset)
{
    w.Tag("BM");
    w.U32(fileSize);
    w.U32(0);
    w.U32(pixelOffset);
}

// Bottom-up BGRA rows and the bottom-up AND mask of an icon or cursor image.
TBytes IconBitmap(const TImage& image)
{
    TByteWriter w;
    const int maskRow = RowBytes(image.Width, 1);
    const auto xorSize = static_cast<std::uint32_t>(image.Width * image.Height * 4);
    const auto andSize = static_cast<std::uint32_t>(maskRow * image.Height);
    // Icon data has no file header, and its height counts colour and mask rows together. A 32 x 32
    // image gets height 64, with 4096 colour bytes and 128 mask bytes.
    BitmapInfoHeader(w, image.Width, image.Height * 2, 32, xorSize + andSize, 0);
    for (int y = image.Height - 1; y >= 0; --y)
        for (int x = 0; x < image.Width; ++x) {
            TArgb p = image.At(x, y);
            w.U8(p & 0xFF);
            w.U8((p >> 8) & 0xFF);
            w.U8((p >> 16) & 0xFF);
            w.U8(p >> 24);
        }
    for (int y = image.Height - 1; y >= 0; --y) {
        // Starts at zero, so opaque pixels and the row padding stay clear.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow), 0);
        // Only fully transparent pixels set their mask bit, leftmost pixel in the highest bit: x =
        // 10 sets 0x20 in byte 1. Partly transparent pixels rely on their alpha byte.
        for (int x = 0; x < image.Width; ++x)
            if ((image.At(x, y) >> 24) == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (auto b : row)
            w.U8(b);
    }
    return w.Take();
}

// Cairo may deliver the PNG in several pieces, so each call appends to the TBytes passed as
// closure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<TBytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

TBytes BmpFile24(const TImage& image)
{
    const int row = RowBytes(image.Width, 24);
    const auto imageSize = static_cast<std::uint32_t>(row * image.Height);
    TByteWriter w;
    // The header needs the total size before any pixel is written. A 5 x 2 image has 16-byte rows,
    // so the file takes 54 + 32 = 86 bytes.
    BmpFileHeader(w, kBmpHeaderSize + imageSize, kBmpHeaderSize);
    BitmapInfoHeader(w, image.Width, image.Height, 24, imageSize, 0);
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            TArgb p = image.At(x, y);
            w.U8(p & 0xFF);
            w.U8((p >> 8) & 0xFF);
            w.U8((p >> 16) & 0xFF);
        }
        for (int pad = image.Width * 3; pad < row; ++pad)
            w.U8(0);
    }
    return w.Take();
}

// The greys must hold width * height values, top row first; the size is not checked here.
TBytes BmpFileGrey8(int width, int height, const std::vector<std::uint8_t>& greys)
{
    const int row = RowBytes(width, 8);
    const auto imageSize = static_cast<std::uint32_t>(row * height);
    const std::uint32_t paletteSize = 256 * 4;
    TByteWriter w;
    // The palette lies between headers and pixels, which moves the pixel offset to 54 + 1024 =
    // 1078.
    BmpFileHeader(w, kBmpHeaderSize + paletteSize + imageSize, kBmpHeaderSize + paletteSize);
    BitmapInfoHeader(w, width, height, 8, imageSize, 256);
    for (unsigned i = 0; i < 256; ++i) {
        w.U8(i);
        w.U8(i);
        w.U8(i);
        w.U8(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            w.U8(greys[static_cast<std::size_t>(y) * width + x]);
        for (int pad = width; pad < row; ++pad)
            w.U8(0);
    }
    return w.Take();
}

TBytes WaveFile(int sampleRate, const std::vector<std::int16_t>& samples, const TBytes& extraChunks)
{
    TByteWriter fmt;
    fmt.U16(1); // PCM
    fmt.U16(1);
    fmt.U32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two-byte samples. The next two fields, block size and bits
    // per sample, must agree with this.
    fmt.U32(static_cast<std::uint32_t>(sampleRate * 2));
    fmt.U16(2);
    fmt.U16(16);
    TByteWriter data;
    // The cast keeps the two's complement bits, so -1 is written as 0xFFFF.
    for (auto s : samples)
        data.U16(static_cast<std::uint16_t>(s));

    TByteWriter body;
    body.Tag("WAVE");
    // The format chunk has to come before the samples it describes.
    body.Chunk("fmt ", fmt.Bytes());
    body.Chunk("data", data.Bytes());
    // Added as they are, so the caller must pass complete chunks with their own headers. They lie
    // inside the RIFF body and count towards its size.
    body.Append(extraChunks);

    TByteWriter file;
    file.Chunk("RIFF", body.Bytes());
    return file.Take();
}

TBytes CursorFile(const TImage& image, int hotX, int hotY)
{
    TBytes bitmap = IconBitmap(image);
    TByteWriter w;
    w.U16(0);
    w.U16(2); // cursor
    w.U16(1);
    // The size fields are single bytes in which 0 means 256.
    w.U8(static_cast<unsigned>(image.Width % 256));
    w.U8(static_cast<unsigned>(image.Height % 256));
    w.U8(0);
    w.U8(0);
    // A cursor entry holds the hot spot where an icon entry holds planes and bit depth.
    w.U16(static_cast<unsigned>(hotX));
    w.U16(static_cast<unsigned>(hotY));
    w.U32(static_cast<std::uint32_t>(bitmap.size()));
    // The image follows the 6-byte directory header and its single 16-byte entry.
    w.U32(6 + 16);
    w.Append(bitmap);
    return w.Take();
}

// Needs at least one frame, since the header takes its size from the first. All frames share one
// hot spot.
TBytes AnimatedCursorFile(const std::vector<TImage>& frames, int hotX, int hotY, int rateJiffies)
{
    const auto count = static_cast<std::uint32_t>(frames.size());
    TByteWriter header;
    // The header's own length: nine 32-bit fields.
    header.U32(36);
    header.U32(count); // frames
    // Equal to the frame count, so the frames play once each in stored order and no sequence chunk
    // is needed.
    header.U32(count); // steps
    header.U32(static_cast<std::uint32_t>(frames.front().Width));
    header.U32(static_cast<std::uint32_t>(frames.front().Height));
    header.U32(32);
    header.U32(1);
    // A jiffy is 1/60 second, so 12 frames at 2 jiffies make a cycle of 0.4 seconds.
    header.U32(static_cast<std::uint32_t>(rateJiffies));
    header.U32(1); // frames are cursor images
    TByteWriter list;
    list.Tag("fram");
    for (const TImage& frame : frames)
        list.Chunk("icon", CursorFile(frame, hotX, hotY));

    TByteWriter body;
    body.Tag("ACON");
    body.Chunk("anih", header.Bytes());
    body.Chunk("LIST", list.Bytes());
    TByteWriter file;
    file.Chunk("RIFF", body.Bytes());
    return file.Take();
}

TBytes PngFile(const TImage& image)
{
    cairo_surface_t* surface = SurfaceOf(image);
    TBytes png;
    cairo_surface_write_to_png_stream(surface, AppendPng, &png);
    cairo_surface_destroy(surface);
    return png;
}

TBytes IconFile(const TImage& pngImage, const std::vector<TImage>& bitmapImages)
{
    std::vector<TBytes> payloads;
    // Points into the arguments, in the same order as payloads, so that entry i describes payload
    // i.
    std::vector<const TImage*> images;
    payloads.push_back(PngFile(pngImage));
    images.push_back(&pngImage);
    for (const TImage& image : bitmapImages) {
        payloads.push_back(IconBitmap(image));
        images.push_back(&image);
    }
    TByteWriter w;
    w.U16(0);
    w.U16(1); // icon
    w.U16(static_cast<unsigned>(payloads.size()));
    // The first payload starts after all directory entries: with three images at 6 + 48 = 54. Each
    // entry then moves the offset on by its payload's size, so the payloads must be written in
    // this same order.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(payloads.size());
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        w.U8(static_cast<unsigned>(images[i]->Width % 256)); // 0 stands for 256
        w.U8(static_cast<unsigned>(images[i]->Height % 256));
        w.U8(0);
        w.U8(0);
        w.U16(1);
        w.U16(32);
        w.U32(static_cast<std::uint32_t>(payloads[i].size()));
        w.U32(offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    for (const TBytes& payload : payloads)
        w.Append(payload);
    return w.Take();
}
