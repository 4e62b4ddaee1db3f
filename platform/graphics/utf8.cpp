/*
 * Converts text in both directions without reporting errors: bad input yields a replacement
 * character and the work goes on. Decoding takes the length from the lead byte, gathers the bytes
 * that follow and judges the result once; encoding picks the length from the size of the code
 * point. Both refuse surrogates and values above 0x10FFFF.
 */
#include "platform/graphics/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::u32string DecodeUtf8(const std::string& utf8)
{
    std::u32string out;
    // Each code point uses up at least one byte, so the output never outgrows this reservation.
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, which is below 0x80.
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead from F8 up costs one replacement for that byte
            // alone.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Stops at the first byte that does not belong, so that byte is decoded afresh: E2 82 41
        // gives one replacement and then 'A'.
        for (; j < n && j <= i + static_cast<std::size_t>(extra) && IsContinuation(static_cast<unsigned char>(utf8[j]));
             ++j) {
            // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        const bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        const bool valid = complete && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : kReplacement);
        i = j;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text)
{
    std::string out;
    // Just a lower bound: code points from 0x80 up take two to four bytes and can make the string
    // grow.
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits, 3, go into the lead and the low six, 0x29,
            // into the continuation byte.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
