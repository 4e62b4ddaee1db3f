// A font of the system's text engine, selected into a memory device context of its own,
// ready for metric and glyph queries. Include after platform/os/windows/systemapi.h.
#pragma once

#include <string>

class TGdiFont {
public:
    // `pixelHeight` is the character (em) height; quality NONANTIALIASED_QUALITY or
    // ANTIALIASED_QUALITY.
    TGdiFont(const std::string& family, int pixelHeight, bool bold, bool italic, BYTE quality);
    ~TGdiFont();
    TGdiFont(const TGdiFont&) = delete;
    TGdiFont& operator=(const TGdiFont&) = delete;

    bool Valid() const { return dc_ != nullptr && font_ != nullptr; }
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};
