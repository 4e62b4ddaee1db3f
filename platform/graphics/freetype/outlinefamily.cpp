/*
 * Asks fontconfig for its best match for a family and tells whether that match is scalable, so a
 * missing family is judged by its substitute; when nothing matches, the answer is false.
 */
#include "platform/graphics/outlinefamily.h"

#include <fontconfig/fontconfig.h>

bool IsOutlineFamily(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcBool scalable = FcFalse;
    if (match != nullptr) {
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return scalable == FcTrue;
}
