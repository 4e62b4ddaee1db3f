// The main window's life cycle: creation, keys, closing and destruction.
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/graphics/bitmap.h"

TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 562, 651);
    SetColor(0xFFAAAA);
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnKeyUp = [this](TObject* sender, int& key, TShiftState shift) { FormKeyUp(sender, key, shift); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject* /*Sender*/)
{
    Mass = {GRSS{54, 72}, GRSS{71, 96}, GRSS{62, 83}};
    belegen();
    generator.SeedFromClock();
}

void TForm1::FormKeyUp(TObject* /*Sender*/, int& Key, TShiftState /*Shift*/)
{
    if (Key == VK_ESCAPE)
        Close();
}

void TForm1::FormDestroy(TObject* /*Sender*/)
{
    for (auto& column : kolonne)
        column.clear();
}
