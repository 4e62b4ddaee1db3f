#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/backend/backend.h"
#include "resources/resources.h"
#include "shell/lorvanta.h"
#include "tests/endtoend/driver/play.h"
#include "tests/endtoend/driver/process.h"
#include "tests/endtoend/driver/realplayer.h"
#include "tests/endtoend/driver/weston.h"
#include "tests/endtoend/driver/xsession.h"
#include "tests/smoke/xscreen.h"
#include "tests/smoke/xvfbserver.h"
#include "tests/support/scratchfolder.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// Beside the compositor's output, where the X pointer leaves it.
constexpr int kBeyondOutput = 64;

// The main window's size: that of the first look at it.
TSize MainWindowSize(const TPlayed& reference)
{
    for (const TLook& look : reference.Looks)
        if (look.Desktop.empty())
            return {look.Window.Width(), look.Window.Height()};
    return {};
}

// Where the compositor draws the pointer, as the program's cursor has it: its picture where
// the headless program has one, else a theme's (at most 32 pixels from its hot spot).
TRect PointerArea(TPoint at, const TLook* reference)
{
    if (reference != nullptr && reference->PointerHidden)
        return {};
    if (reference != nullptr && reference->Pointer)
        return Bounds(at.X - reference->Pointer->HotX, at.Y - reference->Pointer->HotY, reference->Pointer->Width,
                      reference->Pointer->Height);
    return Bounds(at.X - 32, at.Y - 32, 64, 64);
}

// The Wine user's documents folder in the prefix WINEPREFIX names; "" without one.
std::string WineDocumentsFolder()
{
    const char* prefix = std::getenv("WINEPREFIX");
    std::error_code failed;
    if (prefix == nullptr)
        return "";
    for (const auto& user : std::filesystem::directory_iterator(std::string(prefix) + "/drive_c/users", failed))
        if (user.path().filename() != "Public" && std::filesystem::exists(user.path() / "Documents"))
            return (user.path() / "Documents").string();
    return "";
}

} // namespace

bool SameOutside(const TBitmap& a, const TBitmap& b, const std::vector<TRect>& ignored)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    const auto inIgnored = [&](int x, int y) {
        return std::any_of(ignored.begin(), ignored.end(),
                           [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; });
    };
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y) && !inIgnored(x, y))
                return false;
    return true;
}

TRealPlayer::TRealPlayer(const TStart& start, TDesktop desktop, const TPlayed& reference)
    : clock_(reference.Clock), moves_(reference.Moves), movedInto_(reference.MovedInto),
      keysToTheMainWindow_(reference.KeysToTheMainWindow), reference_(reference.Looks),
      referenceSounds_(reference.Sounds), screen_(start.Screen), desktop_(desktop), mainSize_(MainWindowSize(reference))
{
    folder_ = MakeScratchFolder("lvt-endtoend-");
    std::filesystem::create_directories(folder_ + "/home");
    std::filesystem::create_directories(folder_ + "/run");
    std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
    wine_ = !start.WindowsProgram.empty();
    const std::string documents = wine_ ? WineDocumentsFolder() : folder_ + "/home";
    if (documents.empty()) {
        played_.Log = "no WINEPREFIX with a user's documents folder to play the Windows program in";
        return;
    }
    settings_ = documents + "/lvt.ini";
    std::error_code absent;
    std::filesystem::remove(settings_, absent); // of an earlier start in the same Wine prefix
    if (!start.Settings.empty())
        std::ofstream(settings_, std::ios::binary) << start.Settings;
    // A compositor's output leaves room on the screen beside it, where the pointer leaves it.
    const int width = start.Screen.cx + (desktop == TDesktop::Weston ? kBeyondOutput : 0);
    const std::string geometry = std::to_string(width) + "x" + std::to_string(start.Screen.cy) + "x24";
    // A compositor states the density its output has on the X screen, which the program's
    // texts follow: that of the headless screen.
    constexpr int kHeadlessDensity = 96;
    server_ = std::make_unique<TXvfbServer>(geometry.c_str(), desktop == TDesktop::Weston ? kHeadlessDensity : 0);
    if (!server_->Running()) {
        played_.Log = "no Xvfb";
        return;
    }
    x_ = std::make_unique<TXSession>();
    if (desktop == TDesktop::Openbox && !StartWindowManager())
        return;
    tap_ = std::make_unique<TSoundTap>(folder_ + "/audio.fifo");
    if (wine_) {
        // The prefix's own home and runtime folder: Wine keeps the documents folder there.
        // Wine's ALSA driver plays into the tap, converted to the device's format there.
        const std::string alsa = folder_ + "/asound.conf";
        std::ofstream(alsa) << "pcm.!default { type plug slave { pcm { type file slave.pcm \"null\" file \""
                            << tap_->Path() << "\" format \"raw\" } format S16_LE channels 1 rate 44100 } }\n";
        environment_ = {{"LORVANTA_SEED", start.Seed},
                        {"ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf:" + alsa},
                        {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d;winepulse.drv=d"}};
        program_ = Spawn({"wine", start.WindowsProgram}, environment_, folder_ + "/program.log");
    } else {
        environment_ = {{"HOME", folder_ + "/home"},           {"XDG_CONFIG_HOME", folder_ + "/home/.config"},
                        {"XDG_RUNTIME_DIR", folder_ + "/run"}, {"LORVANTA_SEED", start.Seed},
                        {"SDL_AUDIODRIVER", "disk"},           {"SDL_DISKAUDIOFILE", tap_->Path()}};
        if (desktop == TDesktop::Weston && !StartCompositor())
            return;
        program_ = Spawn({LV_PROGRAM}, environment_, folder_ + "/program.log");
    }
    lastInput_ = started_ = TClock::now(); // a timed look before any input counts from the start
    const auto until = TClock::now() + 20s;
    int ended = -1;
    while (!(main_ = FindMainWindow()) && TClock::now() < until && (ended = AwaitExit(program_, 0ms)) == -1)
        std::this_thread::sleep_for(20ms);
    if (!main_)
        played_.Log = WhyNoMainWindow(ended);
}

// What the program did instead of showing its main window: its end, or its windows and where
// its threads wait.
std::string TRealPlayer::WhyNoMainWindow(int ended)
{
    std::string why = "no main window within 20 s: ";
    if (ended != -1) {
        program_ = -1; // reaped
        why += "the program ended with " + std::to_string(ended);
    } else if (desktop_ == TDesktop::Weston) {
        why += "the program runs; no " + std::to_string(mainSize_.cx) + "x" + std::to_string(mainSize_.cy)
               + " window on the compositor's screen; its log: " + ReadWhole(weston_->RuntimeFolder() + "/weston.log");
    } else {
        why += "the program runs; its windows:";
        const auto windows = x_->WindowsOf(program_);
        if (windows.empty())
            why += " none;";
        for (const TXWindow& window : windows)
            why += " \"" + window.Title + "\" " + std::to_string(window.Bounds.Width()) + "x"
                   + std::to_string(window.Bounds.Height()) + "+" + std::to_string(window.Bounds.Left) + "+"
                   + std::to_string(window.Bounds.Top) + ";";
        why += " window manager "
               + std::string(windowManager_ == -1                   ? "none"
                             : AwaitExit(windowManager_, 0ms) == -1 ? "running"
                                                                    : "ended");
        const std::string stacks = folder_ + "/stacks.log";
        const int traced = std::system(("timeout 20 gdb -batch -nx -p " + std::to_string(program_)
                                        + " -ex 'thread apply all bt 12' >" + stacks + " 2>&1")
                                           .c_str());
        why += "\nwhere it waits" + std::string(traced == 0 ? "" : " (gdb failed)") + ":\n" + ReadWhole(stacks);
    }
    return why + "\nits log: " + ReadWhole(folder_ + "/program.log");
}

TRealPlayer::~TRealPlayer()
{
    Stop(program_);
    Stop(windowManager_);
    tap_.reset(); // while its pipe is there
    weston_.reset();
    x_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove(settings_, ignored); // under Wine in the prefix the next start shares
    std::filesystem::remove_all(folder_, ignored);
}

TPlayed TRealPlayer::Play(const TScript& script)
{
    if (!main_)
        return std::move(played_);
    for (const TAction& action : script)
        Perform(action);
    played_.ExitCode = AwaitExit(program_, 500ms);
    played_.EndedByItself = played_.ExitCode != -1;
    if (!played_.EndedByItself) {
        kill(program_, SIGTERM); // as the headless player's end: no question, the settings written
        played_.ExitCode = AwaitExit(program_, 10s);
    }
    program_ = -1;
    played_.Settings = ReadWhole(settings_);
    ListSounds();
    played_.Log += ReadWhole(folder_ + "/program.log");
    return std::move(played_);
}

bool TRealPlayer::StartWindowManager()
{
    windowManager_ = Spawn({"openbox", "--sm-disable"}, {}, folder_ + "/openbox.log");
    const auto until = TClock::now() + 10s;
    while (!x_->WindowManagerRuns() && TClock::now() < until)
        std::this_thread::sleep_for(20ms);
    // It names itself before it is ready, and a window mapped while it starts can stay
    // unframed and unmapped (seen: 10 s): ready is when it has framed a window of ours. A probe
    // it misses is tried again with a new window.
    int probes = 0;
    bool framed = false;
    while (x_->WindowManagerRuns() && !framed && TClock::now() < until) {
        ++probes;
        framed = x_->WindowManagerFrames(std::min<TClock::duration>(1s, until - TClock::now()));
    }
    if (!framed) {
        played_.Log = "openbox did not frame a window within 10 s (" + std::to_string(probes) + " tries, "
                      + (AwaitExit(windowManager_, 0ms) == -1 ? "running" : "ended")
                      + "): " + ReadWhole(folder_ + "/openbox.log");
        return false;
    }
    if (probes > 1)
        std::fprintf(stderr, "openbox framed the %d. window\n", probes);
    return true;
}

// The program natively on Wayland, under a compositor whose output is the Xvfb's screen.
bool TRealPlayer::StartCompositor()
{
    weston_ = std::make_unique<TNestedWeston>(folder_ + "/wayland", screen_);
    if (!weston_->Running()) {
        played_.Log = weston_->Why();
        return false;
    }
    environment_.insert(environment_.end(), {{"DISPLAY", std::nullopt},
                                             {"SDL_VIDEODRIVER", "wayland"},
                                             {"WAYLAND_DISPLAY", TNestedWeston::kSocket},
                                             {"XDG_RUNTIME_DIR", weston_->RuntimeFolder()}});
    // SDL's renderer there loads Mesa's driver and unloads it at the end; what the driver
    // keeps for its life then shows as leaks without a module to name.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment_.emplace_back("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":detect_leaks=0");
    pointer_ = {screen_.cx - 8, screen_.cy - 8};
    weston_->EnterPointerAt(*x_, pointer_);
    return true;
}

// On a compositor the window is where the screen shows its outline, wherever it was put.
std::optional<TXWindow> TRealPlayer::FindMainWindow()
{
    if (desktop_ != TDesktop::Weston)
        return x_->WindowOf(program_, MyCaption);
    const auto shot = ReadScreen(Rect(0, 0, screen_.cx, screen_.cy));
    const auto at = shot ? FindOutline(*shot, mainSize_) : std::nullopt;
    if (!at)
        return std::nullopt;
    return TXWindow{0, Bounds(at->X, at->Y, mainSize_.cx, mainSize_.cy), MyCaption};
}

// A place in the main window, or in the window above it that the headless program's pointer
// went into there: on a compositor that window lies wherever the compositor put it.
TPoint TRealPlayer::OnScreen(TPoint at, const TRect& into)
{
    if (desktop_ != TDesktop::Weston || into.IsEmpty())
        return {main_->Bounds.Left + at.X, main_->Bounds.Top + at.Y};
    const auto shot = ReadScreen(Rect(0, 0, screen_.cx, screen_.cy));
    if (const auto found = shot ? FindOutline(*shot, {into.Width(), into.Height()}) : std::nullopt)
        return {found->X + at.X - into.Left, found->Y + at.Y - into.Top};
    played_.Log += "no window of " + std::to_string(into.Width()) + "x" + std::to_string(into.Height())
                   + " on the screen to move the pointer into\n";
    return {main_->Bounds.Left + at.X, main_->Bounds.Top + at.Y};
}

// Weston gives the keyboard to a window when it comes or is clicked, not back to the main
// window when another one goes (the splash, a dialog): a player clicks it first. A click on
// the title bar's free place, which starts and ends a move of the compositor's, reaches
// nothing of the program.
void TRealPlayer::GiveTheMainWindowTheKeyboard()
{
    constexpr TPoint kTitleBarFreePlace{200, 18};
    x_->MovePointer({main_->Bounds.Left + kTitleBarFreePlace.X, main_->Bounds.Top + kTitleBarFreePlace.Y});
    x_->Button(true);
    x_->Button(false);
    x_->MovePointer(pointer_);
}

void TRealPlayer::Perform(const TAction& action)
{
    using K = TAction::TKind;
    if (action.Kind == K::Move || action.Kind == K::Press || action.Kind == K::Release || action.Kind == K::Key
        || action.Kind == K::Close || action.Kind == K::ChangeScreen)
        lastInput_ = TClock::now();
    switch (action.Kind) {
    case TAction::TKind::Move: {
        const TRect into = nextMove_ < movedInto_.size() ? movedInto_[nextMove_] : TRect{};
        const TPoint at = nextMove_ < moves_.size() ? moves_[nextMove_++] : action.At;
        pointer_ = OnScreen(at, into);
        x_->MovePointer(pointer_);
        break;
    }
    case TAction::TKind::Press: x_->Button(true); break;
    case TAction::TKind::Release: x_->Button(false); break;
    case TAction::TKind::Key:
        if (desktop_ == TDesktop::Weston && nextKey_ < keysToTheMainWindow_.size() && keysToTheMainWindow_[nextKey_])
            GiveTheMainWindowTheKeyboard();
        ++nextKey_;
        x_->Key(action.Key == VK_ESCAPE);
        break;
    case TAction::TKind::Close:
        if (desktop_ == TDesktop::Weston)
            played_.Log += "a compositor's close is not played\n";
        else
            SendCloseRequest(main_->Id);
        break;
    case TAction::TKind::TimedLook: TimeTheAnswer(action); break;
    case TAction::TKind::LookAtScreen: {
        const TRect screen = Rect(0, 0, screen_.cx, screen_.cy);
        auto shot = ReadScreen(screen);
        played_.Looks.push_back(NewLook(action.Name, screen));
        played_.Looks.back().Frame = shot ? std::move(*shot) : TBitmap();
        break;
    }
    case TAction::TKind::ChangeScreen:
        screen_ = {action.At.X, action.At.Y};
        if (std::system(
                (std::string(LV_XVFBRESIZE) + " " + std::to_string(action.At.X) + " " + std::to_string(action.At.Y))
                    .c_str())
            != 0)
            played_.Log += "the screen's size could not be changed\n";
        break;
    case TAction::TKind::Cover: x_->Cover(Rect(0, 0, screen_.cx, screen_.cy)); break;
    case TAction::TKind::SecondStart: StartAgain(); break;
    case TAction::TKind::Pause: std::this_thread::sleep_for(std::chrono::milliseconds(action.Ms)); break;
    case TAction::TKind::Wait:
        std::this_thread::sleep_for(std::chrono::milliseconds(action.Ms));
        AwaitStillFrame();
        break;
    case TAction::TKind::Look: played_.Looks.push_back(LookNow(action.Name)); break;
    case TAction::TKind::ShownLook: LookWhenShown(action); break;
    case TAction::TKind::Probe: break;
    case TAction::TKind::WatchAreas: WatchAreas(action); break;
    }
}

void TRealPlayer::WatchAreas(const TAction& action)
{
    const std::vector<TRect> areas = action.Areas();
    const std::size_t index = played_.Looks.size();
    std::vector<double> shown(areas.size(), -1);
    if (index >= reference_.size()) {
        played_.Log += "no look after the watch to compare its areas with\n";
        played_.AreasShownAtMs = shown;
        return;
    }
    const TBitmap& wanted = reference_[index].Frame;
    auto same = [&wanted](const TBitmap& frame, const TRect& area) {
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (frame.Pixel(x, y) != wanted.Pixel(x, y))
                    return false;
        return true;
    };
    const auto start = TClock::now();
    const auto until = start + std::chrono::milliseconds(action.Ms);
    std::size_t left = areas.size();
    while (left > 0 && TClock::now() < until) {
        const auto shot = ReadScreen(main_->Bounds);
        const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        if (!shot || shot->Width() != wanted.Width() || shot->Height() != wanted.Height())
            continue;
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (shown[i] < 0 && same(*shot, areas[i])) {
                shown[i] = ms;
                --left;
            }
    }
    played_.AreasShownAtMs = shown;
}

namespace {

// Where a look differs from the one before it (on X, the main window's area): empty where
// they agree.
TRect ChangedArea(const TBitmap& before, const TBitmap& after)
{
    if (before.Width() != after.Width() || before.Height() != after.Height())
        return Rect(0, 0, after.Width(), after.Height());
    TRect area{after.Width(), after.Height(), 0, 0};
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y))
                area = {std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                        std::max(area.Bottom, y + 1)};
    return area.Left < area.Right ? area : TRect{};
}

} // namespace

// As soon as the window shows what the headless program's look shows, at most 5 s from now.
// First a single column of pixels where it changed since the look before is watched: a frame
// of an animation may show for less time than a read and a comparison of the whole window
// take in a sanitised build on a loaded machine.
void TRealPlayer::LookWhenShown(const TAction& action)
{
    const std::size_t index = played_.Looks.size();
    const auto until = TClock::now() + 5s;
    if (index > 0 && index < reference_.size() && desktop_ != TDesktop::Weston) {
        const TBitmap& wanted = reference_[index].Frame;
        const TRect changed = ChangedArea(reference_[index - 1].Frame, wanted);
        const TRect column = Bounds(changed.Left, changed.Top, 1, changed.Height());
        auto shows = [&] {
            const auto shot = ReadScreen(
                Bounds(main_->Bounds.Left + column.Left, main_->Bounds.Top + column.Top, 1, column.Height()));
            if (!shot)
                return false;
            for (int y = 0; y < column.Height(); ++y)
                if (shot->Pixel(0, y) != wanted.Pixel(column.Left, column.Top + y)
                    && !clock_.Contains({column.Left, column.Top + y}))
                    return false;
            return true;
        };
        while (changed.Width() > 0 && !shows() && TClock::now() < until) {
        }
    }
    TLook look = LookNow(action.Name);
    while (index < reference_.size() && !SameOutside(look.Frame, reference_[index].Frame, Ignored(look))
           && TClock::now() < until)
        look = LookNow(action.Name);
    look.AnsweredInMs = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - started_).count());
    played_.Looks.push_back(std::move(look));
}

// From the last input until the window shows what the headless program's does, at most Ms.
void TRealPlayer::TimeTheAnswer(const TAction& action)
{
    const std::size_t index = played_.Looks.size();
    const auto until = lastInput_ + std::chrono::milliseconds(action.Ms);
    TLook look = LookNow(action.Name);
    // Under Wine the texts are another engine's: they are left out.
    std::vector<TRect> texts;
    if (wine_ && index < reference_.size())
        for (const TTextBox& text : reference_[index].Texts)
            texts.push_back(text.Area);
    auto ignored = [&](const TLook& l) {
        std::vector<TRect> all = Ignored(l);
        all.insert(all.end(), texts.begin(), texts.end());
        return all;
    };
    while (index < reference_.size() && !SameOutside(look.Frame, reference_[index].Frame, ignored(look))
           && TClock::now() < until) {
        look = LookNow(action.Name);
    }
    look.AnsweredInMs = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - lastInput_).count());
    played_.Looks.push_back(std::move(look));
}

// The samples of each sound from the first that is not silence on: a match of silence
// would say nothing.
void TRealPlayer::ListSounds()
{
    constexpr std::size_t kProbe = 2048;
    constexpr double kSameShape = 0.95;
    std::size_t from = 0;
    for (const TSoundHeard& sound : referenceSounds_) {
        if (sound.CutShort)
            continue;
        std::vector<std::uint8_t> samples = TSoundTap::DeviceSamples(FindResource("WAVE", sound.Name));
        auto loud = std::find_if(samples.begin(), samples.end(), [](std::uint8_t b) { return b != 0; });
        const auto begin = static_cast<std::size_t>(loud - samples.begin()) / 2 * 2;
        const std::span<const std::uint8_t> probe(samples.data() + begin, std::min(kProbe, samples.size() - begin));
        // Wine resamples with a resampler of its own: the samples agree in shape only.
        if (const auto found = wine_ ? tap_->FindAlike(probe, from, kSameShape) : tap_->Find(probe, from)) {
            played_.Sounds.push_back({sound.Name, found->Ms - static_cast<double>(begin) / 2.0 / 44.1});
            from = found->End;
        }
    }
}

// The second start finds the first through its lock, signals it and ends with 0.
void TRealPlayer::StartAgain()
{
    auto env = environment_;
    env.emplace_back("SDL_DISKAUDIOFILE", folder_ + "/audio2.raw");
    const pid_t second = Spawn({LV_PROGRAM}, env, folder_ + "/second.log");
    const int code = AwaitExit(second, 10s);
    if (code == -1)
        Stop(second);
    if (code != 0)
        played_.Log +=
            "the second start ended with " + std::to_string(code) + ": " + ReadWhole(folder_ + "/second.log");
    played_.SecondStarts.push_back(code);
}

TLook TRealPlayer::LookNow(const std::string& name)
{
    if (desktop_ == TDesktop::Weston)
        return LookOnCompositor(name);
    if (const auto now = x_->WindowOf(program_, MyCaption))
        main_ = now;
    auto shot = ReadScreen(main_->Bounds);
    TLook look = NewLook(name, main_->Bounds);
    look.Frame = shot ? std::move(*shot) : TBitmap();
    look.Pointer = x_->PointerImage();
    return look;
}

// The main window cut from the compositor's screen, and each window the headless program
// shows above it at this look, found wherever the compositor put it. The whole screen is read
// only where those are looked for or the main window's outline is no longer where it was.
TLook TRealPlayer::LookOnCompositor(const std::string& name)
{
    const std::size_t index = played_.Looks.size();
    const TLook* reference = !name.empty() && index < reference_.size() ? &reference_[index] : nullptr;
    const bool others = reference != nullptr && !reference->Above.empty();
    std::optional<TBitmap> window = ReadScreen(main_->Bounds);
    std::optional<TBitmap> screen;
    if (others || (window && !FindOutline(*window, mainSize_))) {
        screen = ReadScreen(Rect(0, 0, screen_.cx, screen_.cy));
        if (const auto at = screen ? FindOutline(*screen, mainSize_) : std::nullopt)
            main_->Bounds = Bounds(at->X, at->Y, mainSize_.cx, mainSize_.cy);
        if (screen)
            window = Cut(*screen, main_->Bounds);
    }
    TLook look = NewLook(name, main_->Bounds);
    if (!window)
        return look;
    look.Frame = std::move(*window);
    const TPoint origin{main_->Bounds.Left, main_->Bounds.Top};
    look.PointerArea = PointerArea(pointer_, reference);
    look.Unseen.push_back(OffsetRect(look.PointerArea, -origin.X, -origin.Y));
    if (!others || !screen)
        return look;
    for (const TShownWindow& wanted : reference->Above) {
        look.Unseen.push_back(wanted.Area);
        TShownWindow found;
        if (const auto at = FindOutline(*screen, {wanted.Area.Width(), wanted.Area.Height()})) {
            found.Area = Bounds(at->X, at->Y, wanted.Area.Width(), wanted.Area.Height());
            found.Frame = Cut(*screen, found.Area);
            look.Unseen.push_back(OffsetRect(found.Area, -origin.X, -origin.Y));
        }
        look.Above.push_back(std::move(found));
    }
    return look;
}

// What a comparison of the look leaves out: the clock, and what the screen cannot tell.
std::vector<TRect> TRealPlayer::Ignored(const TLook& look) const
{
    std::vector<TRect> ignored{clock_};
    ignored.insert(ignored.end(), look.Unseen.begin(), look.Unseen.end());
    return ignored;
}

// Until two looks 150 ms apart agree but for the clock, at most 10 s.
void TRealPlayer::AwaitStillFrame()
{
    const auto until = TClock::now() + 10s;
    TLook last = LookNow("");
    while (TClock::now() < until) {
        std::this_thread::sleep_for(150ms);
        TLook now = LookNow("");
        if (SameOutside(now.Frame, last.Frame, Ignored(now)))
            return;
        last = std::move(now);
    }
}

TPlayed PlayOnX(const TStart& start, const TScript& script, TDesktop desktop, const TPlayed& reference)
{
    TRealPlayer player(start, desktop, reference);
    return player.Play(script);
}
