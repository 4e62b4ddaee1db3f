// What the dialogs' designs share: their push buttons, their lines of bold Arial text and
// the way both are laid out.
#pragma once

#include <string>

#include "buttons/xbutton.h"

class TForm;
class TLabel;

// A bright 75 x 25 gradient button at the given top: moving black Arial caption, no frames,
// the yellow pointer.
TXButton* NewDialogButton(TForm& form, const std::string& caption, TXShading shading, int top);

// A transparent line of bold Arial text of the given character height.
TLabel* NewDialogLine(TForm& form, const std::string& caption, int height, TColor color, int top);

// Lays two buttons out with equal gaps left of, between and right of them.
void SpreadButtons(const TForm& form, TXButton& left, TXButton& right);

void CentreHorizontally(const TForm& form, TControl& control);

// The layer of a dialog of the main window, chosen as it is shown: a question the program
// waits for must be seen, also above the information dialog, which stays on top of every
// window.
void ChooseDialogLayer(TForm& dialog);
