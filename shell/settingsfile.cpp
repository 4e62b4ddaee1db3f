// The main window reads its settings once at start-up and writes them once at the end.
#include <cstdio>

#include "game/unit1.h"
#include "platform/os/atomicfile.h"

void TForm1::lesen()
{
    // What a run killed while it wrote the file left behind goes at the next start.
    RemoveStaleTemporaries(datei);
    static_cast<TSettings&>(*this) = ReadSettings(datei);
    tonbild(false);
    einbild(false);
}

// The old file stays as it was; the player is told why this run's choices are lost.
void TForm1::schreiben()
{
    if (const TWriteResult written = WriteSettings(datei, *this); !written)
        std::fprintf(stderr, "lorvanta: the settings could not be kept in %s: %s\n", datei.c_str(),
                     written.failure.c_str());
}
