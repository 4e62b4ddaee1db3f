#include "shell/lorvanta.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/graphics/cursorfile.h"
#include "platform/graphics/fontcache.h"
#include "platform/os/endsignals.h"
#include "platform/os/instance.h"
#include "platform/os/sessionend.h"
#include "resources/resources.h"

namespace {

// The size of the program icon's picture the windows take (task bars scale it).
constexpr int kIconSize = 48;

// Nothing can be shown or asked any more: the settings are kept and the card library released
// as at a normal end, without the question or the sound, and the process ends at once.
[[noreturn]] void EndWithoutDisplay(const char* why)
{
    if (Form1 != nullptr)
        Form1->aufraeumen();
    std::fprintf(stderr, "lorvanta: %s\n", why);
    std::_Exit(1);
}

} // namespace

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// Programs that make their own main block (tests, benchmarks) get the same.
TProgram::TProgram() { IgnoreFileSizeSignal(); }

bool TProgram::Claim()
{
    TLockRefusal why = TLockRefusal::None;
    lock_ = TInstanceLock::TryAcquire(UniqueStr, &why);
    if (lock_)
        return true;
    if (why == TLockRefusal::HeldElsewhere) {
        SendInstanceMessage(UniqueStr, 0, gsd, kSignalTimeoutMs, MyCaption);
        return false;
    }
    // Only a lock another process holds means another instance runs; a lock that cannot be
    // had at all must not keep the player from the game.
    std::fprintf(stderr, "lorvanta: no single-instance lock in the runtime folder nor under the home folder; "
                         "running without it\n");
    return true;
}

void TProgram::Create(std::unique_ptr<TBackend> backend)
{
    TApplication* app = new TApplication(std::move(backend));
    // A signal is no close request: no question is asked and no dialog waited for.
    endSignals_ = std::make_unique<TEndSignals>([app] { app->Synchronize([app] { app->Terminate(); }); });
    Application->Title = "Lorvanta";
    Application->Icon = ParseIconFile(FindResource("ICON", "MAINICON"), kIconSize);

    Form5 = new TForm5(Application); // owned by the application, but not the main window
    Application->FormCreated(Form5);
    if (AfterPaths)
        AfterPaths();
    Application->CreateForm(Form1);
    if (Application->Terminated())
        return; // the main window's creation ended the program
    Form1->SetCaption(MyCaption);
    sessionEnd_ = std::make_unique<TSessionEnd>([] {
        if (Form1 != nullptr)
            Form1->aufraeumen();
    });
    // Only a main window made whole has read the settings there are to keep.
    Application->Backend().SetDisplayLostHook(EndWithoutDisplay);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);

    if (lock_) {
        listener_ = std::make_unique<TInstanceListener>(
            UniqueStr,
            [](int wParam, int lParam) {
                Application->Synchronize([=] {
                    if (Form1 != nullptr)
                        Form1->Empfang(wParam, lParam);
                });
            },
            MyCaption);
    }
}

void TProgram::Run()
{
    if (Application != nullptr && !Application->Terminated())
        Application->Run();
}

TProgram::~TProgram()
{
    if (Application != nullptr)
        Application->StopSynchronize(); // a message arriving now must not wait for the loop
    if (endSignals_)
        endSignals_->StopWatching();
    listener_.reset();
    sessionEnd_.reset(); // the end runs as always from here
    if (Application != nullptr) {
        // The main window writes the settings as it goes; after that the end is only a line.
        Application->Backend().SetDisplayLostHook(nullptr);
        TComponent::Free(Form5);
        Form5 = nullptr;
    }
    lock_.reset();
    // The application frees the remaining windows, the main window among them.
    delete Application;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
}

int Lorvanta(std::unique_ptr<TBackend> backend)
{
    // Without a font every text would be blank: the title, the rules, the buttons, the
    // messages. The font cache has said what it looked for.
    if (FindFontFace(TFont{}) == nullptr) {
        std::fprintf(stderr, "lorvanta: no font to draw the game's texts with (fonts-liberation2 has the one it looks "
                             "for); it ends\n");
        return 1;
    }
    TProgram program;
    if (!program.Claim())
        return 0;
    program.Create(std::move(backend));
    program.Run();
    return 0;
}
