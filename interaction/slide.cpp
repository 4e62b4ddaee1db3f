// Sliding a card image across the table, the run of lifted cards following it, waits that
// keep the window working, the title bar clock and the pointer refresh.
#include <cmath>
#include <ctime>

#include "game/pacing.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "platform/os/clock.h"

namespace {

// Ticks since start, correct across the counter's wrap after 2^32 ms.
bool Elapsed(std::uint32_t start, std::uint32_t ms) { return Application->GetTickCount() - start >= ms; }

// Processes messages at least once, then waits on the backend (never spinning) until ms
// have passed since start. Once the application is terminating the loop waits no more, so
// the wait ends there: a slide then still goes all the way, only without pauses.
void WaitProcessing(std::uint32_t start, std::uint32_t ms)
{
    Application->ProcessMessages();
    while (!Elapsed(start, ms) && !Application->Terminated())
        Application->HandleMessageUntil(start + ms);
}

// A step of less than a pixel would never arrive: it becomes one pixel in its direction.
float AtLeastOnePixel(float increment)
{
    if (!std::isfinite(increment))
        return 0.0f;
    if (increment > -1.0f && increment < 0.0f)
        return -1.0f;
    if (increment > 0.0f && increment < 1.0f)
        return 1.0f;
    return increment;
}

// One step on one axis: the increment rounded to whole pixels (the fraction is not carried),
// snapping to the target once the card has gone past it.
int StepToward(int position, int target, float increment)
{
    if (position == target)
        return position;
    position += static_cast<int>(std::lround(increment));
    if ((position < target && increment < 0.0f) || (position > target && increment > 0.0f))
        position = target;
    return position;
}

} // namespace

void TForm1::rutsch(TImage* Sender, TPoint wohin, std::uint32_t ps, int r, bool isok)
{
    // Our canvases need no locks while the card moves; akt keeps the handlers out.
    akt = true;
    const float sp = ps > kDealStepMs ? kSlowSlideSteps : kQuickSlideSteps;
    const float dl = static_cast<float>(wohin.X - Sender->Left());
    const float dt = static_cast<float>(wohin.Y - Sender->Top());
    const float steps = AtLeastOnePixel(dt / sp);
    const float stepw = AtLeastOnePixel(dl / sp);
    ok = isok;

    auto seitel = [&](TImage* ig, int wt) { ig->SetLeft(StepToward(ig->Left(), wt, stepw)); };
    auto seiteo = [&](TImage* ig, int wt) { ig->SetTop(StepToward(ig->Top(), wt, steps)); };

    do {
        Sender->Show();
        seitel(Sender, wohin.X);
        seiteo(Sender, wohin.Y);
        gruppe(Sender, r);
        WaitProcessing(Application->GetTickCount(), ps);
    } while (Sender->Left() != wohin.X || Sender->Top() != wohin.Y);

    akt = false;
}

void TForm1::pause(std::uint32_t c) { WaitProcessing(Application->GetTickCount(), c); }

std::string TForm1::uhrzeit(const struct tm& t)
{
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &t);
    return text;
}

void TForm1::myTimer(TObject* /*Sender*/)
{
    const std::time_t now = std::time(nullptr);
    Label13->SetCaption(uhrzeit(LocalTime(now)));
}

void TForm1::gruppe(TImage* Sender, int r)
{
    if (mehrere <= 0 || !ok)
        return;
    const RH07& column = kolonne[static_cast<std::size_t>(reihe[0])];
    const int step = Schritt(r);
    int b = 1;
    for (auto j = static_cast<std::size_t>(reihe[1]) + 1; j < column.size(); ++j, ++b)
        column[j]->SetBounds(Sender->Left(), Sender->Top() + b * step, column[j]->Width(), column[j]->Height());
}

void TForm1::kursor() { Mouse->SetCursorPos(Mouse->CursorPos()); }
