#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/backend/backend.h"
#include "resources/resources.h"
#include "shell/lorvanta.h"
#include "tests/endtoend/driver/play.h"
#include "tests/endtoend/driver/realplayer.h"
#include "tests/endtoend/driver/xsession.h"
#include "tests/smoke/xscreen.h"
#include "tests/smoke/xvfbserver.h"
#include "tests/support/scratchfolder.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child process with the environment given, its output into log. Everything is made before
// the fork: the driver has threads, so the child may only call what is safe after it until exec.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& log)
{
    std::vector<std::string> entries;
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string entry = *at;
        const auto named = [&](const auto& e) { return entry.starts_with(e.first + "="); };
        if (std::none_of(env.begin(), env.end(), named))
            entries.push_back(entry);
    }
    for (const auto& [name, value] : env)
        entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (out >= 0)
        close(out);
    return pid;
}

// Waits up to limit for the process to end; its exit code, -1 while it runs.
int AwaitExit(pid_t pid, std::chrono::milliseconds limit)
{
    const auto until = TClock::now() + limit;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    } while (TClock::now() < until);
    return -1;
}

void Stop(pid_t pid)
{
    if (pid > 0 && AwaitExit(pid, 0ms) == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

bool SameOutside(const TBitmap& a, const TBitmap& b, const TRect& ignored)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)
                && !(x >= ignored.Left && x < ignored.Right && y >= ignored.Top && y < ignored.Bottom))
                return false;
    return true;
}

TRealPlayer::TRealPlayer(const TStart& start, bool windowManager, const TPlayed& reference)
    : clock_(reference.Clock), moves_(reference.Moves), reference_(reference.Looks), referenceSounds_(reference.Sounds),
      screen_(start.Screen)
{
    folder_ = MakeScratchFolder("lvt-endtoend-");
    std::filesystem::create_directories(folder_ + "/home");
    std::filesystem::create_directories(folder_ + "/run");
    std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
    settings_ = folder_ + "/home/lvt.ini";
    if (!start.Settings.empty())
        std::ofstream(settings_, std::ios::binary) << start.Settings;
    const std::string geometry = std::to_string(start.Screen.cx) + "x" + std::to_string(start.Screen.cy) + "x24";
    server_ = std::make_unique<TXvfbServer>(geometry.c_str());
    if (!server_->Running()) {
        played_.Log = "no Xvfb";
        return;
    }
    x_ = std::make_unique<TXSession>();
    if (windowManager && !StartWindowManager())
        return;
    tap_ = std::make_unique<TSoundTap>(folder_ + "/audio.fifo");
    environment_ = {{"HOME", folder_ + "/home"},           {"XDG_CONFIG_HOME", folder_ + "/home/.config"},
                    {"XDG_RUNTIME_DIR", folder_ + "/run"}, {"LORVANTA_SEED", start.Seed},
                    {"SDL_AUDIODRIVER", "disk"},           {"SDL_DISKAUDIOFILE", tap_->Path()}};
    program_ = Spawn({LV_PROGRAM}, environment_, folder_ + "/program.log");
    lastInput_ = started_ = TClock::now(); // a timed look before any input counts from the start
    const auto until = TClock::now() + 20s;
    int ended = -1;
    while (!(main_ = x_->WindowOf(program_, MyCaption)) && TClock::now() < until
           && (ended = AwaitExit(program_, 0ms)) == -1)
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
    x_.reset();
    server_.reset();
    std::error_code ignored;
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

void TRealPlayer::Perform(const TAction& action)
{
    using K = TAction::TKind;
    if (action.Kind == K::Move || action.Kind == K::Press || action.Kind == K::Release || action.Kind == K::Key
        || action.Kind == K::Close || action.Kind == K::ChangeScreen)
        lastInput_ = TClock::now();
    switch (action.Kind) {
    case TAction::TKind::Move: {
        const TPoint at = nextMove_ < moves_.size() ? moves_[nextMove_++] : action.At;
        x_->MovePointer({main_->Bounds.Left + at.X, main_->Bounds.Top + at.Y});
        break;
    }
    case TAction::TKind::Press: x_->Button(true); break;
    case TAction::TKind::Release: x_->Button(false); break;
    case TAction::TKind::Key: x_->Key(action.Key == VK_ESCAPE); break;
    case TAction::TKind::Close: SendCloseRequest(main_->Id); break;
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

// As soon as the window shows what the headless program's look shows, at most 5 s from now.
void TRealPlayer::LookWhenShown(const TAction& action)
{
    const std::size_t index = played_.Looks.size();
    const auto until = TClock::now() + 5s;
    TLook look = LookNow(action.Name);
    while (index < reference_.size() && !SameOutside(look.Frame, reference_[index].Frame, clock_)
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
    while (index < reference_.size() && !SameOutside(look.Frame, reference_[index].Frame, clock_)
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
    std::size_t from = 0;
    for (const TSoundHeard& sound : referenceSounds_) {
        if (sound.CutShort)
            continue;
        std::vector<std::uint8_t> samples = TSoundTap::DeviceSamples(FindResource("WAVE", sound.Name));
        auto loud = std::find_if(samples.begin(), samples.end(), [](std::uint8_t b) { return b != 0; });
        const auto begin = static_cast<std::size_t>(loud - samples.begin()) / 2 * 2;
        const std::span<const std::uint8_t> probe(samples.data() + begin, std::min(kProbe, samples.size() - begin));
        if (const auto found = tap_->Find(probe, from)) {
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
    if (const auto now = x_->WindowOf(program_, MyCaption))
        main_ = now;
    auto shot = ReadScreen(main_->Bounds);
    TLook look = NewLook(name, main_->Bounds);
    look.Frame = shot ? std::move(*shot) : TBitmap();
    look.Pointer = x_->PointerImage();
    return look;
}

// Until two looks 150 ms apart agree but for the clock, at most 10 s.
void TRealPlayer::AwaitStillFrame()
{
    const auto until = TClock::now() + 10s;
    TBitmap last = LookNow("").Frame;
    while (TClock::now() < until) {
        std::this_thread::sleep_for(150ms);
        TBitmap now = LookNow("").Frame;
        if (SameOutside(now, last, clock_))
            return;
        last = std::move(now);
    }
}

TPlayed PlayOnX(const TStart& start, const TScript& script, bool windowManager, const TPlayed& reference)
{
    TRealPlayer player(start, windowManager, reference);
    return player.Play(script);
}
