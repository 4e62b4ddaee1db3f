// Single-line text: TextOut and TextExtent.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "platform/graphics/textmask.h"
#include "platform/graphics/utf8.h"

namespace {

bool IsRotated(const TFont& font) { return font.Orientation == 900; }

} // namespace

void TCanvas::TextOut(int x, int y, const std::string& utf8)
{
    TFontFace* face = FindFontFace(Font);
    if (face == nullptr) {
        return;
    }
    const TTextMask mask = RenderTextLine(*face, DecodeUtf8(utf8), Font.Style);
    const TTextPlacement at{x, y, IsRotated(Font), Font.Color, Brush.Style == TBrushStyle::bsSolid, Brush.Color};
    CompositeTextMask(target_, ClipRect(), mask, at);
    // Like the platform's canvas, the pen moves on to the end of the text.
    penPos_ = {x + mask.CellWidth, y};
}

TSize TCanvas::TextExtent(const std::string& utf8) const
{
    TFontFace* face = FindFontFace(Font);
    if (face == nullptr) {
        return {0, Font.Height};
    }
    return {MeasureAdvance(*face, DecodeUtf8(utf8)), face->Metrics().CellHeight()};
}
