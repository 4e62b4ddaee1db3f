// When the game draws into its window, as the X server sees it: through the DAMAGE extension
// every drawing request into the window comes back as an event, timed as it arrives. Requests
// close together make one frame; a paced slide draws one frame a step, so the frames of a
// slide tell its steps and how long each lasted. The title bar is left out: its clock and its
// buttons are drawn whenever they change, slide or not.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

typedef struct _XDisplay Display;

// The longest chain of frames no further apart than the chain's gap.
struct TFrames {
    int Count = 0;
    double MsPerFrame = 0; // from the chain's first frame to its last, per gap between them
};

class TFrameRecorder {
public:
    // A connection of its own to the display named by DISPLAY; drawing that ends above row
    // below of the window is not recorded.
    TFrameRecorder(unsigned long window, int below);
    ~TFrameRecorder();
    TFrameRecorder(const TFrameRecorder&) = delete;
    TFrameRecorder& operator=(const TFrameRecorder&) = delete;

    bool Valid() const { return damage_ != 0; }
    // Records on a thread of its own until Stop.
    void Start();
    TFrames Stop(double chainGapMs);

private:
    void Record();

    Display* display_ = nullptr;
    unsigned long damage_ = 0;
    int damageEvent_ = 0;
    int below_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<double> arrivals_; // ms since Start
};
