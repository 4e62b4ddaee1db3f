/*
 * Recognises a temporary's ending by its length, its ASCII letters and digits, and at least one
 * character that is not lower-case.
 */
#include "platform/os/temporaryname.h"

namespace {

bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

bool IsTemporarySuffix(std::string_view suffix)
{
    if (suffix.size() != kTemporarySuffixLength)
        return false;
    for (char c : suffix)
        if (!IsAsciiAlphanumeric(c))
            return false;
    // One capital or digit is enough: "backuP" passes.
    for (char c : suffix)
        if (!IsLowerAscii(c))
            return true;
    return false;
}
