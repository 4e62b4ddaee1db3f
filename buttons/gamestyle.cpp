/*
 * Turns a few values into a ready font and sets up a push button through its own setters; both
 * functions keep no state.
 */
#include "buttons/gamestyle.h"

#include "resources/pointers.h"

TFont Arial(int height, TColor color, TFontStyles style)
{
    TFont font;
    font.Name = "Arial";
    font.Height = height;
    font.Color = color;
    font.Style = style;
    return font;
}

void GameButtonStyle(TXButton& button)
{
    button.SetBright(true);
    button.SetTextMoving(true);
    button.SetKind(xbtnHorizontal);
    button.SetFocusFrame(false);
    button.SetCaptureFrame(false);
    button.SetDefaultFrames(false);
    button.Cursor = kYellowPointer;
}
