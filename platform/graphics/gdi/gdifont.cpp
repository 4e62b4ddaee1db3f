// The window manager's part of the system headers would clash with the canvas's names.
#define NOUSER
#include "platform/os/windows/systemapi.h"

#include "platform/graphics/gdi/gdifont.h"

namespace {

std::wstring FaceName(const std::string& utf8)
{
    wchar_t name[LF_FACESIZE] = {};
    const int size = static_cast<int>(utf8.size());
    // A name that does not fit (or is no UTF-8) leaves the choice to the font mapper.
    if (size > 0 && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, name, LF_FACESIZE - 1) <= 0)
        name[0] = L'\0';
    return name;
}

} // namespace

TGdiFont::TGdiFont(const std::string& family, int pixelHeight, bool bold, bool italic, BYTE quality)
{
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr)
        return;
    // Outline faces only, as on the other systems: every size and the turned text exist.
    font_ = CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE,
                        FaceName(family).c_str());
    if (font_ != nullptr)
        previous_ = SelectObject(dc_, font_);
}

TGdiFont::~TGdiFont()
{
    if (previous_ != nullptr)
        SelectObject(dc_, previous_);
    if (font_ != nullptr)
        DeleteObject(font_);
    if (dc_ != nullptr)
        DeleteDC(dc_);
}
