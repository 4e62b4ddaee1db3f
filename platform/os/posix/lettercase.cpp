#include "platform/os/lettercase.h"

#include <cwctype>
#include <locale.h>
#include <wctype.h>

char32_t UpperCaseLetter(char32_t c)
{
    // The Unicode case table of C.UTF-8; the C locale's alone maps ASCII only.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    const auto wc = static_cast<wint_t>(c);
    return static_cast<char32_t>(unicode != locale_t{} ? towupper_l(wc, unicode) : towupper(wc));
}
