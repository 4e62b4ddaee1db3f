/* Where each card code's picture lies in a library's pixel data. The generator that
 * draws the pictures and the library that hands them out both go by this order:
 * the 52 faces suit by suit (values 2 .. E), then "00" (stock edge), "01" .. "03" (backs). */
#ifndef LORVANTA_CARDSETS_CARDINDEX_H
#define LORVANTA_CARDSETS_CARDINDEX_H

enum { VORT_FACES = 52, VORT_PICTURES = 56 };

/* -1 for anything that is not one of the 56 codes; only upper-case value digits count. */
static inline int vort_code_index(unsigned suit, unsigned value)
{
    if (suit == '0')
        return value >= '0' && value <= '3' ? VORT_FACES + (int)(value - '0') : -1;
    if (suit < '1' || suit > '4')
        return -1;
    int v;
    if (value >= '2' && value <= '9')
        v = (int)(value - '0');
    else if (value >= 'A' && value <= 'E')
        v = (int)(value - 'A') + 10;
    else
        return -1;
    return (int)(suit - '1') * 13 + (v - 2);
}

#endif
