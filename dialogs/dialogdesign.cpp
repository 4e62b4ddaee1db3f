/*
 * Builds the buttons and text lines of the dialogs and places them; the makers set no final
 * horizontal place, so SpreadButtons or CentreHorizontally has to follow once the form and the
 * controls have their widths.
 */
#include "dialogs/dialogdesign.h"
#include "resources/pointers.h"

#include "buttons/gamestyle.h"
#include "dialogs/unit4.h"

#include "platform/controls/forms.h"
#include "platform/controls/label.h"

TXButton* NewDialogButton(TForm& form, const std::string& caption, TXShading shading, int top)
{
    auto* button = new TXButton(&form);
    button->SetParent(&form);
    button->SetBounds(0, top, 75, 25);
    button->SetCaption(caption);
    button->SetFont(Arial(16, clBlack, 0));
    button->SetShading(shading);
    GameButtonStyle(*button);
    return button;
}

TLabel* NewDialogLine(TForm& form, const std::string& caption, int height, TColor color, int top)
{
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetTransparent(true);
    label->SetFont(Arial(height, color, fsBold));
    label->SetCaption(caption);
    label->SetTop(top);
    return label;
}

void SpreadButtons(const TForm& form, TXButton& left, TXButton& right)
{
    // Integer division leaves the remainder on the right: a client width of 335 with two buttons
    // of 75 gives gaps of 61, 61 and 63.
    const int g = (form.ClientWidth() - left.Width() - right.Width()) / 3;
    left.SetLeft(g);
    // Reads the left button's new place, so that one has to be set first.
    right.SetLeft(g + left.Left() + left.Width());
}

void CentreHorizontally(const TForm& form, TControl& control)
{
    control.SetLeft((form.ClientWidth() - control.Width()) / 2);
}

void ChooseDialogLayer(TForm& dialog)
{
    // Form4 can be null here, so that test comes before the call.
    const bool informationUp = Form4 != nullptr && Form4->Visible();
    dialog.SetFormStyle(informationUp ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
}
