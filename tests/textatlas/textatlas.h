// The build's glyph atlas as a source of faces beside FreeType, and which faces the atlas
// was asked for that it does not hold itself.
#pragma once

#include <set>

#include "platform/graphics/facekey.h"
#include "platform/graphics/glyphatlas.h"

inline TGlyphAtlas& BuildAtlas()
{
    static TGlyphAtlas atlas(EmbeddedGlyphAtlas());
    return atlas;
}

// The faces asked for since the last Clear that the atlas had to substitute.
inline std::set<TFaceKey>& SubstitutedFaces()
{
    static std::set<TFaceKey> faces;
    return faces;
}

inline TFontFace* AtlasFace(const TFont& font)
{
    if (!BuildAtlas().Holds(font))
        SubstitutedFaces().insert(FaceKeyOf(font));
    return BuildAtlas().Find(font);
}

// While it lives, all text is drawn from the atlas.
class TDrawnFromAtlas {
public:
    TDrawnFromAtlas() { SubstitutedFaces().clear(); }

private:
    TFaceSourceOverride override_{AtlasFace};
};
