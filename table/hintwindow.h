// TMyHintWindow: the program's own hint look, a white box with bold italic text in the
// hint colour (the colour follows the table's background colour).
#pragma once

#include "platform/controls/hintwindow.h"

class TMyHintWindow : public THintWindow {
public:
    explicit TMyHintWindow(TComponent* AOwner);

    TRect r; // where the text was drawn last

protected:
    void Paint() override;
};
