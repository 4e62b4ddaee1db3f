// Card codes, the deal deck, its shuffle and the rule of neighbouring cards.
#include <cstdlib>

#include "game/unit1.h"
#include "platform/controls/image.h"

namespace {

constexpr char kValueDigits[] = "3456789ABCD"; // three to king, the values that occur twice

int ReadDigit(char c, int base)
{
    if (c >= '0' && c <= '9' && c - '0' < base)
        return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

} // namespace

int KartenTag(const std::string& code)
{
    if (code.size() < 2)
        return 0;
    return ReadDigit(code[0], 10) * 16 + ReadDigit(code[1], 16);
}

std::string RueckenCode(int kahi)
{
    // Built character by character: GCC 12 at -O3 warns falsely about "0" + std::string.
    return std::string{'0', static_cast<char>('0' + kahi)};
}

void TForm1::belegen()
{
    int k = 0;
    for (char suit = '1'; suit <= '4'; ++suit)
        for (const char* v = kValueDigits; *v != '\0'; ++v)
            bild[k++] = std::string{suit, *v};
    for (int i = 0; i < 44; ++i)
        bild[k++] = bild[i];
    for (char suit = '1'; suit <= '4'; ++suit)
        bild[k++] = std::string{suit, 'E'};
    for (char suit = '1'; suit <= '4'; ++suit)
        bild[k++] = std::string{suit, '2'};
}

void TForm1::zufall(arr& bld)
{
    const int n = static_cast<int>(bld.size());
    for (int i = 0; i < n; ++i) {
        const int j = i + static_cast<int>(generator.Draw(static_cast<std::uint32_t>(n - i)));
        std::swap(bld[i], bld[j]);
    }
    // One pass, each position looked at once; the last pair (94, 95) is never compared.
    for (int i = 1; i <= n - 2; ++i)
        if (bld[i] == bld[i - 1])
            std::swap(bld[i], bld[i + 1]);
}

void TForm1::werte(int t, int& wf, int& ww)
{
    wf = (t >> 4) & 0xF;
    ww = t & 0xF;
}

TCard CardOf(const TImage& image)
{
    TCard card;
    TForm1::werte(image.Tag, card.suit, card.value);
    return card;
}

bool TForm1::nicht(int f, int f2, int w, int w2)
{
    const int df = std::abs(f - f2);
    const int dw = std::abs(w - w2);
    const bool sameColour = df == 0 || df == 2;
    const bool neighbours = dw == 0 || dw == 1 || dw == 12;
    return !(sameColour && neighbours);
}
