// The main window reads its settings once at start-up and writes them once at the end.
#include "game/unit1.h"
#include "shell/settings.h"

void TForm1::lesen()
{
    const TSettings s = ReadSettings(datei);
    kahi = s.kahi;
    higf = s.higf;
    welche = s.welche;
    ton = s.ton;
    doch = s.doch;
    tonbild(false);
    einbild(false);
}

void TForm1::schreiben()
{
    WriteSettings(datei, TSettings{kahi, higf, welche, ton, doch});
}
