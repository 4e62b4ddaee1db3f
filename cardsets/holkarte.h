/* The contract between the program and its card-image libraries (Vort1.so .. Vort3.so).
 *
 * A library exports one function, holkarte: it takes a card code as a zero-terminated
 * UTF-16 text ("1E", "3A", "01" .. "03" for the backs, "00" for the stock edge) and
 * answers a freshly made picture, or NULL for a code it does not know.
 *
 * The picture is 24-bit: `height` rows of `width` pixels, each pixel the three bytes
 * B, G, R, top row first, `stride` bytes from the start of one row to the next.
 * Its bottom-left pixel holds the colour that is drawn transparently.
 *
 * The caller owns the picture and gives it back with picture->release(picture), exactly
 * once and while the library is still loaded. The library allocated it, so only the
 * library frees it: the two sides never have to share a C runtime.
 */
#ifndef LORVANTA_CARDSETS_HOLKARTE_H
#define LORVANTA_CARDSETS_HOLKARTE_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(_WIN32)
#define HOLKARTE_CALL __cdecl
#define HOLKARTE_EXPORT __declspec(dllexport)
#else
#define HOLKARTE_CALL
#define HOLKARTE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HolkarteBitmap HolkarteBitmap;

struct HolkarteBitmap {
    int32_t width;
    int32_t height;
    int32_t stride;        /* bytes per row, at least 3 * width */
    const uint8_t* pixels; /* B, G, R triples, top row first */
    void(HOLKARTE_CALL* release)(HolkarteBitmap* picture);
};

/* The type of the exported function, as the program looks it up by name. */
typedef HolkarteBitmap*(HOLKARTE_CALL* THolkarte)(const char16_t* code);

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code);

#ifdef __cplusplus
}
#endif

#endif
