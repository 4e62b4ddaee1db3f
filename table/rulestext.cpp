/*
 * Turns the rules text resource from Windows-1252 into UTF-8 by way of UTF-32, one code point for
 * each byte, and loads it into the box.
 */
#include "table/rulestext.h"

#include "platform/controls/richedit.h"
#include "platform/graphics/utf8.h"
#include "platform/graphics/windows1252.h"
#include "resources/resources.h"

std::string Cp1252ToUtf8(std::span<const std::uint8_t> bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        text += Windows1252ToUnicode(b);
    return EncodeUtf8(text);
}

void LoadRulesText(TRichEdit& box) { box.LoadFromText(Cp1252ToUtf8(FindResource("RCDATA", "TXT"))); }
