/* A card-image library as a data file, for the browser build: a header of 16 bytes
 * ("LVKARTE1", then the card's width and height as 32-bit numbers, low byte first) and the
 * library's packed pictures (cardsets/unpack.h). Its holkarte answers from those bytes. */
#ifndef LORVANTA_CARDSETS_VORTDATA_H
#define LORVANTA_CARDSETS_VORTDATA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { VORT_DATA_HEADER = 16, VORT_DATA_SLOTS = 4 };

/* The holkarte of the library in data[0 .. size), kept in slot (0 .. VORT_DATA_SLOTS - 1)
 * while it is loaded; NULL when the bytes are no such library. */
void* vort_data_holkarte(const uint8_t* data, size_t size, int slot);

#ifdef __cplusplus
}
#endif

#endif
