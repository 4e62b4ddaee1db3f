// The main window reads its settings once at start-up and writes them once at the end.
#include "game/unit1.h"

void TForm1::lesen()
{
    static_cast<TSettings&>(*this) = ReadSettings(datei);
    tonbild(false);
    einbild(false);
}

void TForm1::schreiben()
{
    WriteSettings(datei, *this);
}
