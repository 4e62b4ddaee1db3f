// The hints' place and colour.
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"

namespace {

TColor HintColourFor(std::uint8_t higf)
{
    switch (higf) {
    case 0: return 0xC80000;
    case 2: return 0x003296;
    default: return 0x009600;
    }
}

} // namespace

void TForm1::DisplayHint(std::string& /*HintStr*/, bool& /*CanShow*/, THintInfo& HintInfo)
{
    HintInfo.HintPos.X += 16;
    HintInfo.HintPos.Y += 13;
}

void TForm1::hintfarbe()
{
    Application->HintFont.Color = HintColourFor(higf);
    TFont clock = Label13->Font();
    clock.Color = Application->HintFont.Color;
    Label13->SetFont(clock);
}
