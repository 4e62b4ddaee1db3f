// The main window's answer to changed display settings: the table's fixed layout is never
// recomputed, so the program can only be ended, through the information dialog.
#include "dialogs/unit4.h"
#include "game/unit1.h"

void TForm1::WMDisplayChange()
{
    Hide();
    Form4->Show();
}
