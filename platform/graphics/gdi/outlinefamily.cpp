// The window manager's part of the system headers would clash with the canvas's names.
#define NOUSER
#include "platform/os/windows/systemapi.h"

#include "platform/graphics/outlinefamily.h"
#include "platform/graphics/gdi/gdifont.h"

bool IsOutlineFamily(const std::string& family)
{
    TGdiFont font(family, 16, false, false, NONANTIALIASED_QUALITY);
    TEXTMETRICW metrics{};
    if (!font.Valid() || !GetTextMetricsW(font.Dc(), &metrics))
        return false;
    return (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
}
