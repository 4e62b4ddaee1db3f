#include <algorithm>
#include <cstdlib>

#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "tests/endtoend/driver/play.h"
#include "tests/endtoend/driver/places.h"
#include "tests/os/scratch.h"
#include "tests/support/program.h"

namespace {

// As the SDL backend hands a colour cursor to the server.
TCursorImage Premultiplied(TCursorImage image)
{
    for (std::uint32_t& argb : image.Argb) {
        const std::uint32_t a = argb >> 24;
        auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        argb = (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8)
               | channel(argb & 0xFF);
    }
    return image;
}

// A window's area in main window pixels.
TRect AreaOf(const THeadlessWindow& w, const TRect& main) { return OffsetRect(w.Spec.Bounds, -main.Left, -main.Top); }

// The program's windows above the main one, front to back.
std::vector<TShownWindow> WindowsAbove(const THeadlessBackend& backend, const TRect& main)
{
    std::vector<TShownWindow> above;
    const std::vector<TWindowId> order = backend.ZOrder();
    for (auto at = order.rbegin(); at != order.rend() && *at != Form1->WindowId(); ++at)
        if (const THeadlessWindow* w = backend.Window(*at))
            above.push_back({AreaOf(*w, main), w->Frame});
    return above;
}

// Every showing control below control that draws text, in main window pixels.
void CollectTexts(TControl& control, const TPoint& origin, std::vector<TTextBox>& texts)
{
    if (!control.Showing())
        return;
    auto* button = dynamic_cast<TXButton*>(&control);
    const bool text = dynamic_cast<const TRichEdit*>(&control) != nullptr
                      || ((dynamic_cast<const TLabel*>(&control) != nullptr
                           || dynamic_cast<const TPanel*>(&control) != nullptr || button != nullptr)
                          && !control.Caption().empty());
    if (text) {
        const TPoint at = control.ClientToScreen({0, 0});
        texts.push_back({Bounds(at.X - origin.X, at.Y - origin.Y, control.Width(), control.Height()),
                         button != nullptr ? button->FaceFont().Color : control.Font().Color});
    }
    if (const auto* parent = dynamic_cast<const TWinControl*>(&control))
        for (TControl* child : parent->Controls())
            CollectTexts(*child, origin, texts);
}

std::vector<TTextBox> TextsShown()
{
    std::vector<TTextBox> texts;
    const TPoint origin{Form1->Left(), Form1->Top()};
    for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, Form4, Form5})
        if (form != nullptr)
            CollectTexts(*form, origin, texts);
    return texts;
}

// The main window's area as the screen shows it, dialogs above it included.
TLook LookAt(const THeadlessBackend& backend, const std::string& name)
{
    const TRect window = Bounds(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height());
    TLook look = NewLook(name, window);
    look.Table.Dealt = Form1->wieviel;
    look.Table.Laid = Form1->gelegt;
    look.PointerHidden = !backend.PointerVisible();
    for (std::size_t i = 0; i < 8; ++i)
        look.Table.Columns[i] = static_cast<int>(Form1->kolonne[i].size());
    look.Table.Splash = Form5 != nullptr && Form5->Visible() ? Form5->Height() : 0;
    if (const TCursorImage* pointer = backend.CursorPicture(backend.CurrentCursor());
        pointer && backend.PointerVisible())
        look.Pointer = Premultiplied(*pointer);
    for (int y = 0; y < window.Height(); ++y)
        for (int x = 0; x < window.Width(); ++x)
            look.Frame.SetPixel(x, y, backend.ScreenPixel(window.Left + x, window.Top + y));
    look.Above = WindowsAbove(backend, window);
    look.Texts = TextsShown();
    return look;
}

// The clock label, widened to the left: its text is right-aligned, and the width of the
// digits differs from second to second.
TLook LookAtTheScreen(const THeadlessBackend& backend, const std::string& name)
{
    const TRect screen = backend.ScreenRect();
    TLook look = NewLook(name, screen);
    look.Desktop.resize(static_cast<std::size_t>(screen.Width()) * static_cast<std::size_t>(screen.Height()));
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            const TColor c = backend.ScreenPixel(x, y);
            look.Desktop[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.Width())
                         + static_cast<std::size_t>(x)] = c == clNone;
            look.Frame.SetPixel(x, y, c == clNone ? 0 : c);
        }
    }
    return look;
}

TRect ClockLabel()
{
    constexpr int kWiderDigits = 16;
    const TPoint at = Form1->Label13->ClientToScreen({0, 0});
    return Rect(at.X - Form1->Left() - kWiderDigits, at.Y - Form1->Top(),
                at.X - Form1->Left() + Form1->Label13->Width(), at.Y - Form1->Top() + Form1->Label13->Height());
}

// A sound stopped this soon by the next one may send the real device too few samples to be
// told (the device opens, a buffer is 23 ms), or none: the suite does not ask for it.
constexpr std::uint32_t kCutShortMs = 150;

// Plays the script whenever the program waits for input: an action at a time, time passing
// on the virtual clock where the script lets it.
class TScriptedPlayer {
public:
    TScriptedPlayer(THeadlessBackend& backend, const TScript& script, TPlayed& played)
        : backend_(backend), script_(script), played_(played), startedAt_(backend.Ticks())
    {
    }

    void Act()
    {
        NoteChange();
        while (next_ < script_.size() && static_cast<std::int32_t>(backend_.Ticks() - due_) >= 0) {
            if (Perform(script_[next_++])) {
                inputAt_ = backend_.Ticks();
                return; // the program takes the input before the next step
            }
        }
        if (next_ == script_.size() && !backend_.PendingEvents()) {
            played_.EndedByItself = false;
            Application->Terminate(); // as the real program's end by a signal
        }
    }

private:
    // The main window's presents, seen at each wait of the program.
    void NoteChange()
    {
        const THeadlessWindow* w = backend_.Window(Form1->WindowId());
        if (w != nullptr && w->PresentCount != presents_) {
            presents_ = w->PresentCount;
            changedAt_ = backend_.Ticks();
            // While a timed look waits, every frame is kept: the answer is the first that
            // shows what the look will show (a hover or a hint later changes nothing there).
            if (timedLookDue_)
                timedFrames_.emplace_back(changedAt_, LookAt(backend_, "").Frame);
        }
    }

    // When the window first showed what look shows, after the last input.
    std::uint32_t FirstShown(const TLook& look) const
    {
        for (const auto& [tick, frame] : timedFrames_)
            if (SameOutside(frame, look.Frame, {ClockLabel()}))
                return tick - inputAt_;
        return changedAt_ > inputAt_ ? changedAt_ - inputAt_ : 0;
    }

    // True for input, which the program must see first.
    bool Perform(const TAction& action)
    {
        const TPoint origin{Form1->Left(), Form1->Top()};
        switch (action.Kind) {
        case TAction::TKind::Move: {
            const TPoint at = action.Where ? action.Where(*Form1) : action.At;
            played_.Moves.push_back(at);
            const TWindowId into = backend_.WindowAt({origin.X + at.X, origin.Y + at.Y});
            const THeadlessWindow* w = into != Form1->WindowId() ? backend_.Window(into) : nullptr;
            played_.MovedInto.push_back(
                w != nullptr ? AreaOf(*w, Bounds(origin.X, origin.Y, Form1->Width(), Form1->Height())) : TRect{});
            backend_.MoveMouse(origin.X + at.X, origin.Y + at.Y);
            return true;
        }
        case TAction::TKind::Press: backend_.PressMouse(); return true;
        case TAction::TKind::Release: backend_.ReleaseMouse(); return true;
        case TAction::TKind::Key:
            played_.KeysToTheMainWindow.push_back(backend_.FocusedWindow() == Form1->WindowId());
            backend_.TypeKey(action.Key);
            return true;
        case TAction::TKind::Close: backend_.RequestClose(Form1->WindowId()); return true;
        case TAction::TKind::LookAtScreen:
            played_.Looks.push_back(LookAtTheScreen(backend_, action.Name));
            return false;
        case TAction::TKind::ChangeScreen:
            backend_.SetScreenRect(Rect(0, 0, action.At.X, action.At.Y));
            backend_.SetWorkArea(Rect(0, 0, action.At.X, action.At.Y));
            backend_.TriggerDisplayChange();
            return true;
        case TAction::TKind::Cover:
        case TAction::TKind::SecondStart: return false; // another program on the same screen
        case TAction::TKind::WatchAreas: return false;
        case TAction::TKind::Pause:
        case TAction::TKind::Wait: due_ = backend_.Ticks() + action.Ms; return false;
        case TAction::TKind::TimedLook:
        case TAction::TKind::ShownLook:
        case TAction::TKind::Probe:
            if (!timedLookDue_) {
                // Taken when the time is up: this action comes again then.
                timedLookDue_ = true;
                due_ = backend_.Ticks() + action.Ms;
                if (action.Kind != TAction::TKind::TimedLook)
                    WakeAt(action.Ms);
                --next_;
                return false;
            }
            timedLookDue_ = false;
            if (action.Kind == TAction::TKind::Probe) {
                action.Where(*Form1);
                return false;
            }
            played_.Looks.push_back(LookAt(backend_, action.Name));
            played_.Looks.back().AnsweredInMs = action.Kind == TAction::TKind::TimedLook
                                                    ? FirstShown(played_.Looks.back())
                                                    : backend_.Ticks() - startedAt_;
            timedFrames_.clear();
            played_.Clock = ClockLabel();
            return false;
        case TAction::TKind::Look:
            played_.Looks.push_back(LookAt(backend_, action.Name));
            played_.Looks.back().AnsweredInMs = changedAt_ > inputAt_ ? changedAt_ - inputAt_ : 0;
            played_.Clock = ClockLabel();
            return false;
        }
        return false;
    }

    // The frame of an animation is looked at on time: the program wakes then, where it
    // would otherwise sleep on to its own next deadline.
    void WakeAt(std::uint32_t ms)
    {
        if (wake_ == nullptr) {
            wake_ = new TTimer(Form1);
            wake_->OnTimer = [this](TObject*) { wake_->SetEnabled(false); };
        }
        wake_->SetInterval(std::max(ms, 1u));
        wake_->SetEnabled(true);
    }

    THeadlessBackend& backend_;
    const TScript& script_;
    TPlayed& played_;
    std::size_t next_ = 0;
    std::uint32_t due_ = 0;
    bool timedLookDue_ = false;
    std::vector<std::pair<std::uint32_t, TBitmap>> timedFrames_;
    int presents_ = 0;
    std::uint32_t changedAt_ = 0;
    std::uint32_t inputAt_ = 0;
    std::uint32_t startedAt_ = 0;
    TTimer* wake_ = nullptr; // Form1's
};

} // namespace

TPlayed PlayOnHeadless(const TStart& start, const TScript& script)
{
    TEnvironment env;
    env.Set("LORVANTA_SEED", start.Seed);
    TTestOptions options;
    options.settingsText = start.Settings;
    options.beforeCreate = [&start](THeadlessBackend& backend) {
        backend.SetScreenRect(Rect(0, 0, start.Screen.cx, start.Screen.cy));
        backend.SetWorkArea(Rect(0, 0, start.Screen.cx, start.Screen.cy));
    };
    TPlayed played;
    played.EndedByItself = true; // until the player ends it
    TTestProgram program(options);
    TScriptedPlayer player(program.Backend(), script, played);
    program.Backend().OnIdle = [&player] { player.Act(); };
    Application->Run();
    program.Backend().OnIdle = nullptr;
    for (const THeadlessSound& sound : program.Backend().Sounds())
        played.Sounds.push_back(
            {sound.Name, static_cast<double>(sound.Start), sound.Stop != 0 && sound.Stop - sound.Start < kCutShortMs});
    program.End();
    played.Settings = program.SettingsText();
    played.ExitCode = 0;
    return played;
}

std::array<std::string, 96> DeckOf(const TStart& start)
{
    std::array<std::string, 96> deck;
    // The probe is a move of the pointer, as a place is found: the game as it stands is there.
    const TScript script = TScript{} << Wait(4000) << Click(PushButton) << Wait(800) << Click(PushButton)
                                     << MoveTo([&deck](const TForm1& f) {
                                            deck = f.bild;
                                            return TPoint{};
                                        });
    PlayOnHeadless(start, script);
    return deck;
}
