/*
 * Builds the rules text as single-byte characters from lines kept as UTF-8 in the source. Each
 * line is decoded one character at a time, mapped to its Windows-1252 code and followed by CR LF.
 * A character that cannot be mapped stops the run with an exception instead of being replaced.
 */
#include "rulestext.h"

#include <stdexcept>
#include <string_view>

namespace {

// The lines as UTF-8; the last one is the empty line that ends the text.
constexpr std::string_view kLines[] = {
    "Ziel:",
    "Nach dem Spielstart (im nächsten Fenster) müssen in der obersten Reihe alle Karten aufgestapelt "
    "werden. Links auf den Assen absteigend (König, Dame, Bube …), rechts auf den Zweien aufsteigend "
    "(3, 4, 5 …), wobei die jeweilige Farbe beachtet werden muss.",
    "",
    "Im unteren Bereich kann (muss) man Karten anlegen. Dabei gelten zwei Regeln, die beide "
    "gleichzeitig eingehalten werden müssen.",
    "",
    "Farbregel:",
    "Kreuz und Pik kann aneinander gelegt werden, sowie Herz und Karo; außerdem jede Farbe an sich selbst.",
    "",
    "Wertregel:",
    "Der Wert der jeweils anzulegenden Karte muss entweder um eins höher, um eins tiefer, oder gleich sein.",
    "",
    "Es gibt keine Möglichkeit einen Zug zurückzunehmen. Gelegt ist gelegt. Das Spiel ist beendet, wenn "
    "alle 104 Karten in der obersten Reihe versammelt sind.",
    "",
};

// Windows-1252 for the few characters the text uses beyond ASCII: Latin-1 letters map
// to themselves, the ellipsis to 0x85.
void AppendWindows1252(TBytes& out, std::string_view utf8)
{
    // The step depends on the sequence length, so i moves at the end of the body. Input must be
    // well-formed UTF-8 of at most three bytes per character, as following bytes are read
    // unchecked.
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        unsigned code = lead;
        std::size_t length = 1;
        // Tested first, because these lead bytes also pass the 0xC0 test below. The ellipsis, E2
        // 80 A6, gives 0x2026.
        if (lead >= 0xE0) {
            code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6)
                   | (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (lead >= 0xC0) {
            // For example ö, stored as C3 B6, gives 0xF6.
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        // Must come before the range check, which would otherwise reject the ellipsis.
        if (code == 0x2026)
            code = 0x85;
        else if (code > 0xFF)
            throw std::runtime_error("rules text: character outside Windows-1252");
        out.push_back(static_cast<std::uint8_t>(code));
        i += length;
    }
}

} // namespace

TBytes RulesText()
{
    TBytes text;
    for (std::string_view line : kLines) {
        AppendWindows1252(text, line);
        text.push_back('\r');
        text.push_back('\n');
    }
    return text;
}
