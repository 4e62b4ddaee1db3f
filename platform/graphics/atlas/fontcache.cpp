// The text engine of builds without FreeType (the browser's): every face comes from the glyph
// atlas that FreeType drew at build time.
#include "platform/graphics/fontcache.h"
#include "platform/graphics/glyphatlas.h"

TFontFace* EngineFontFace(const TFont& font)
{
    static TGlyphAtlas atlas(EmbeddedGlyphAtlas());
    return atlas.Find(font);
}

// The atlas is part of the program: there is no configuration to read first.
TFontPreparation::TFontPreparation() = default;

TFontPreparation::~TFontPreparation() = default;
