// The main window reads its settings once at start-up and writes them once at the end.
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

void TForm1::schreiben() { WriteSettings(datei, *this); }
