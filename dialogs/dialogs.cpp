// The dialogs as plain hidden windows of their designed sizes.
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "platform/os/paths.h"
#include "shell/lorvanta.h"
#include "shell/settings.h"

namespace {

void Design(TForm& form, int width, int height)
{
    form.SetVisible(false);
    form.SetBounds(form.Left(), form.Top(), width, height);
    form.SetCaption("Lorvanta");
}

} // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner) { Design(*this, 335, 185); }
TForm3::TForm3(TComponent* owner) : TForm(owner) { Design(*this, 290, 350); }
TForm4::TForm4(TComponent* owner) : TForm(owner) { Design(*this, 335, 185); }

TForm5::TForm5(TComponent* owner) : TForm(owner)
{
    Design(*this, 521, 421);
    // The paths are worked out before the main window exists.
    pfd = ProgramFolder();
    datei = SpezialOrdner(5) + "lvt.ini";
}
