#include "platform/os/windows/systemapi.h"

#include "platform/os/lettercase.h"

char32_t UpperCaseLetter(char32_t c)
{
    // The system's case table works on UTF-16; outside the basic plane a pair of units.
    wchar_t units[2];
    DWORD count = 1;
    if (c < 0x10000) {
        units[0] = static_cast<wchar_t>(c);
    } else if (c <= 0x10FFFF) {
        units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        count = 2;
    } else {
        return c;
    }
    if (CharUpperBuffW(units, count) != count)
        return c;
    if (count == 1)
        return units[0];
    return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) + (static_cast<char32_t>(units[1]) - 0xDC00);
}
