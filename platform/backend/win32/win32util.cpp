/*
 * Converts UTF-8 text to wide strings, builds icon and cursor handles from 32-bit ARGB pixels, and
 * detects Wine. CreateIconFromImage checks the picture, has ColourBitmap copy the pixels into a
 * bitmap, pairs that with a one-bit mask and deletes both once the system has made the icon. No
 * state is kept between calls; the returned handle is the caller's to destroy.
 */
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32util.h"

#include <cstring>
#include <vector>

std::wstring Widen(const std::string& utf8)
{
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // This call only measures. Because the size is passed explicitly, no terminator is counted:
    // the two bytes of "é" give a length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    }
    return wide;
}

namespace {

bool WellFormed(const TCursorImage& image)
{
    // The sign tests come first, since a negative side cast to size_t would become a huge number.
    return image.Width > 0 && image.Height > 0
           && image.Argb.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
}

// A 32-bit top-down DIB section with the pixels; the system reads icon alpha unpremultiplied.
HBITMAP ColourBitmap(const TCursorImage& image)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.Width;
    // A negative height makes the rows run top-down, so Argb can be copied in one block without
    // flipping.
    header.bV5Height = -image.Height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap != nullptr && bits != nullptr) {
        std::memcpy(bits, image.Argb.data(), image.Argb.size() * sizeof(std::uint32_t));
    }
    return bitmap;
}

} // namespace

HICON CreateIconFromImage(const TCursorImage& image, bool icon)
{
    if (!WellFormed(image)) {
        return nullptr;
    }
    HBITMAP colour = ColourBitmap(image);
    // An all-clear AND mask: the colour bitmap's alpha decides, and the mask must exist.
    const std::size_t maskRowBytes = (static_cast<std::size_t>(image.Width) + 15) / 16 * 2;
    // Rows of a one-bit bitmap are padded to 16-bit words: a width of 16 takes 2 bytes, a width of
    // 17 takes (17 + 15) / 16 * 2 = 4.
    const std::vector<std::uint8_t> clear(maskRowBytes * static_cast<std::size_t>(image.Height), 0);
    HBITMAP mask = CreateBitmap(image.Width, image.Height, 1, 1, clear.data());
    HICON result = nullptr;
    if (colour != nullptr && mask != nullptr) {
        ICONINFO info{};
        info.fIcon = icon ? TRUE : FALSE;
        info.xHotspot = static_cast<DWORD>(image.HotX);
        info.yHotspot = static_cast<DWORD>(image.HotY);
        info.hbmMask = mask;
        info.hbmColor = colour;
        result = CreateIconIndirect(&info);
    }
    // The icon holds copies of both bitmaps.
    if (colour != nullptr) {
        DeleteObject(colour);
    }
    if (mask != nullptr) {
        DeleteObject(mask);
    }
    return result;
}

bool RunsUnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
