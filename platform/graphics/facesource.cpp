/*
 * Sends each face lookup to the override in force, or to the build's engine when that is null.
 */
#include <utility>

#include "platform/graphics/fontcache.h"

namespace {

TFaceSource overridingSource = nullptr;

} // namespace

TFontFace* FindFontFace(const TFont& font)
{
    return overridingSource != nullptr ? overridingSource(font) : EngineFontFace(font);
}

TFaceSourceOverride::TFaceSourceOverride(TFaceSource source) : previous_(std::exchange(overridingSource, source)) {}

// Puts back the saved source, so nested overrides must end in reverse order.
TFaceSourceOverride::~TFaceSourceOverride() { overridingSource = previous_; }
