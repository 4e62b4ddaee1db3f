// The hints' place and colour.
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "table/palette.h"

void TForm1::DisplayHint(std::string& /*HintStr*/, bool& /*CanShow*/, THintInfo& HintInfo)
{
    HintInfo.HintPos.X += 16;
    HintInfo.HintPos.Y += 13;
}

// Call it before maketxt, which colours the rules text from HintFont.Color. The clock's font is
// copied, recoloured and set back, so its other attributes stay.
void TForm1::hintfarbe()
{
    Application->HintFont.Color = TableColours(higf).hint;
    TFont clock = Label13->Font();
    clock.Color = Application->HintFont.Color;
    Label13->SetFont(clock);
}
