// lv_web_frames SCRIPT OUTDIR CARD_LIBRARY_FOLDER: plays a scenario of the browser tests
// (tests/web/scenarios) on the headless backend and writes, at each "snap NAME", the pixels
// of every window shown as OUTDIR/NAME-K.ppm (K counting from the back) and NAME.txt: one
// line a window (its left, top, width and height on the screen), then "mask L T R B" for
// what differs between runs by nature (the title bar's clock), "cursor ..." for the pointer
// shown and "state ..." for the game's counts; at "pointer NAME" only the cursor. The browser
// test plays the same scenario in the page and compares.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/unit1.h"
#include "platform/backend/headless/headlessbackend.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "platform/graphics/bitmap.h"
#include "shell/cardlibrary.h"
#include "shell/lorvanta.h"
#include "tests/web/reference/scenario.h"

namespace {

void WritePpm(const TBitmap& frame, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << frame.Width() << " " << frame.Height() << "\n255\n";
    for (int y = 0; y < frame.Height(); ++y) {
        const std::uint8_t* row = frame.ScanLine(y);
        for (int x = 0; x < frame.Width(); ++x)
            out.put(static_cast<char>(row[x * 3 + 2])).put(static_cast<char>(row[x * 3 + 1])).put(static_cast<char>(row[x * 3]));
    }
}

class TReferencePlayer {
public:
    TReferencePlayer(std::string outDir, std::string cardFolder) : out_(std::move(outDir)), cards_(std::move(cardFolder)) {}
    ~TReferencePlayer()
    {
        program_.reset();
        application_.reset();
    }

    // The steps up to "start" prepare the program; the rest are the player's, taken whenever
    // the program waits for input, inside its modal loops too.
    void Run(const TScenario& scenario)
    {
        steps_ = scenario.Steps;
        while (next_ < steps_.size() && steps_[next_].Verb != "start")
            Prepare(steps_[next_++]);
        if (next_ == steps_.size())
            return;
        ++next_;
        Start();
        Backend().OnIdle = [this] { Next(); };
        if (!Application->Terminated())
            Application->Run();
    }

private:
    THeadlessBackend& Backend() { return *backend_; }

    void Prepare(const TScenarioStep& step)
    {
        if (step.Verb == "screen" || step.Verb == "viewport")
            screen_ = Rect(0, 0, step.Numbers.at(0), step.Numbers.at(1));
        else if (step.Verb == "missing")
            missing_ = step.Numbers.at(0) - 1; // card set 1, 2 or 3
        else if (step.Verb == "seed")
            setenv("LORVANTA_SEED", std::to_string(step.Numbers.at(0)).c_str(), 1); // as the page's ?seed=N
        else if (step.Verb == "settings")
            settings_ = step.Text;
        else
            throw std::runtime_error(step.Verb + " comes after start");
    }

    // Takes steps until one gives the program something to do.
    void Next()
    {
        if (static_cast<std::int32_t>(Backend().Ticks() - settledAt_) < 0)
            return; // virtual time runs on to the end of the settle
        while (next_ < steps_.size()) {
            if (Do(steps_[next_++]))
                return;
        }
        Application->Terminate();
    }

    // True when the step gave the program input or time to take.
    bool Do(const TScenarioStep& step)
    {
        const std::vector<int>& a = step.Numbers;
        if (step.Verb == "screen") {
            Screen(a.at(0), a.at(1));
            Backend().TriggerDisplayChange();
        } else if (step.Verb == "viewport") {
            Screen(a.at(0), a.at(1)); // the page's size alone: nothing tells the program
        } else if (step.Verb == "settle" || step.Verb == "pause") {
            settledAt_ = Backend().Ticks() + static_cast<std::uint32_t>(a.at(0));
        } else if (step.Verb == "key") {
            Backend().TypeKey(a.at(0));
        } else if (step.Verb == "move") {
            Backend().MoveMouse(a.at(0), a.at(1));
        } else if (step.Verb == "down") {
            Backend().PressMouse();
        } else if (step.Verb == "up") {
            Backend().ReleaseMouse();
        } else if (step.Verb == "snap") {
            Snap(step.Text);
            return false;
        } else if (step.Verb == "pointer") {
            std::ofstream list(out_ + "/" + step.Text + ".txt");
            WriteCursor(step.Text, list);
            return false;
        } else {
            throw std::runtime_error("unknown step " + step.Verb);
        }
        return true;
    }

    void Screen(int width, int height)
    {
        screen_ = Rect(0, 0, width, height);
        Backend().SetScreenRect(screen_);
        Backend().SetWorkArea(screen_);
    }

    void Start()
    {
        const std::string scratch = out_ + "/scratch";
        std::filesystem::create_directories(scratch);
        std::ofstream(scratch + "/lvt.ini", std::ios::binary) << settings_;
        auto backend = std::make_unique<THeadlessBackend>();
        backend_ = backend.get();
        Backend().SetScreenRect(screen_);
        Backend().SetWorkArea(screen_);
        if (missing_ >= 0) {
            ShowMissingMessage(std::move(backend));
            return;
        }
        program_ = std::make_unique<TProgram>();
        program_->AfterPaths = [this, scratch] {
            datei = scratch + "/lvt.ini";
            pfd = cards_;
        };
        program_->Create(std::move(backend));
    }

    // The message the page's program gives when card set i's file is missing: the same box
    // the program shows at its start, naming the page's file ("Vort2.vkd") where this
    // system's own name would stand. The box is modal: the scenario's steps run inside it.
    void ShowMissingMessage(std::unique_ptr<THeadlessBackend> backend)
    {
        application_ = std::make_unique<TApplication>(std::move(backend));
        Application->Title = "Lorvanta";
        std::string text = startfehler(missing_);
        const std::string& name = DS.at(static_cast<std::size_t>(missing_));
        text.replace(text.find(name), name.size(), "Vort" + std::to_string(missing_ + 1) + ".vkd");
        Backend().OnIdle = [this] { Next(); };
        Application->MessageBox(text);
        Application->Terminate();
    }

    void Snap(const std::string& name)
    {
        std::ofstream list(out_ + "/" + name + ".txt");
        int k = 0;
        for (TWindowId id : Backend().ZOrder()) {
            const THeadlessWindow* w = Backend().Window(id);
            const TRect& b = w->Spec.Bounds;
            list << "window " << b.Left << " " << b.Top << " " << b.Width() << " " << b.Height() << "\n";
            WritePpm(w->Frame, out_ + "/" + name + "-" + std::to_string(k++) + ".ppm");
        }
        WriteCursor(name, list);
        if (Form1 != nullptr) {
            const TPoint clock = Form1->Label13->ClientToScreen({0, 0});
            list << "mask " << clock.X << " " << clock.Y << " " << clock.X + Form1->Label13->Width() << " "
                 << clock.Y + Form1->Label13->Height() << "\n";
            list << "state dealt " << Form1->wieviel << " foundations";
            for (const auto& f : Form1->ass2)
                list << " " << f[1];
            list << "\n";
        }
    }

    // "cursor hidden", "cursor default", or "cursor pictures N JIFFIES" (the frames' display
    // time in 1/60 s, 0 for a still cursor) and a line "frame W H HOTX HOTY" for each, with
    // its picture beside (NAME-cursor-K.rgba: straight-alpha R, G, B, A rows).
    void WriteCursor(const std::string& name, std::ofstream& list)
    {
        const TAnimatedCursor* pictures = Backend().CursorAnimation(Backend().CurrentCursor());
        if (!Backend().PointerVisible()) {
            list << "cursor hidden\n";
            return;
        }
        if (pictures == nullptr) {
            list << "cursor default\n";
            return;
        }
        list << "cursor pictures " << pictures->Frames.size() << " " << pictures->RateJiffies << "\n";
        for (std::size_t k = 0; k < pictures->Frames.size(); ++k) {
            const TCursorImage& picture = pictures->Frames[k];
            list << "frame " << picture.Width << " " << picture.Height << " " << picture.HotX << " " << picture.HotY << "\n";
            std::ofstream rgba(out_ + "/" + name + "-cursor-" + std::to_string(k) + ".rgba", std::ios::binary);
            for (std::uint32_t argb : picture.Argb)
                rgba.put(static_cast<char>(argb >> 16)).put(static_cast<char>(argb >> 8)).put(static_cast<char>(argb)).put(static_cast<char>(argb >> 24));
        }
    }

    std::string out_;
    std::string cards_;
    std::string settings_;
    TRect screen_ = Rect(0, 0, 1280, 900);
    std::vector<TScenarioStep> steps_;
    std::size_t next_ = 0;
    std::uint32_t settledAt_ = 0;
    int missing_ = -1; // the card set whose file the page misses; -1: none
    std::unique_ptr<TProgram> program_;
    std::unique_ptr<TApplication> application_; // without the program: the message alone
    THeadlessBackend* backend_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: lv_web_frames SCRIPT OUTDIR CARD_LIBRARY_FOLDER\n");
        return 2;
    }
    try {
        std::string cards = std::filesystem::absolute(argv[3]).string();
        if (cards.back() != '/')
            cards += '/';
        std::filesystem::create_directories(argv[2]);
        TReferencePlayer player(argv[2], cards);
        player.Run(ReadScenario(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lv_web_frames: %s\n", e.what());
        return 1;
    }
    return 0;
}
