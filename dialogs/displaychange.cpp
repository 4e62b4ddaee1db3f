// The main window's answer to changed display settings: the table's fixed layout is never
// recomputed, so the program can only be ended, through the information dialog.
#include "dialogs/unit4.h"
#include "game/unit1.h"

void TForm1::WMDisplayChange()
{
    Hide();
    // On the new screen, also when a second change comes while the dialog is up.
    Form4->mitte();
    Form4->Show();
}
