// A build without a text engine: no face is found, so text takes no room and draws nothing.
#include "platform/graphics/fontcache.h"
#include "platform/graphics/outlinefamily.h"

TFontFace* FindFontFace(const TFont& /*font*/) { return nullptr; }

TFontPreparation::TFontPreparation() = default;

TFontPreparation::~TFontPreparation() = default;

bool IsOutlineFamily(const std::string& /*family*/) { return false; }
