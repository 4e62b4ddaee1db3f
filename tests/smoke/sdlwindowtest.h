// A suite of SDL backend tests on one private Xvfb: a window shown and its events pumped,
// every event seen kept for the test to read.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "xvfbserver.h"

class TSDLWindowTest : public TXvfbTest {
protected:
    static constexpr std::uint32_t eventTimeoutMs = 3000;

    // A visible window whose first expose has been handled.
    TWindowId ShowWindow(const TRect& bounds, const char* title = "test")
    {
        TWindowSpec spec;
        spec.Bounds = bounds;
        spec.Title = title;
        spec.Visible = true;
        const TWindowId window = backend_->CreateWindow(spec);
        WaitFor([](const TEvent& e) { return e.kind == TEvent::Kind::Expose; });
        return window;
    }

    // Pumps events until one satisfies the predicate; every event seen is kept in seen_.
    bool WaitFor(const std::function<bool(const TEvent&)>& wanted)
    {
        const std::uint32_t start = backend_->Ticks();
        TEvent e;
        while (backend_->Ticks() - start < eventTimeoutMs) {
            if (backend_->WaitEvent(e, 100)) {
                seen_.push_back(e);
                if (wanted(e)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool WaitForKind(TEvent::Kind kind, TEvent* found = nullptr)
    {
        return WaitFor([&](const TEvent& e) {
            if (e.kind != kind) {
                return false;
            }
            if (found != nullptr) {
                *found = e;
            }
            return true;
        });
    }

    // Handles whatever arrives within a quiet spell.
    void Drain(std::uint32_t quietMs = 300)
    {
        TEvent e;
        while (backend_->WaitEvent(e, quietMs)) {
            seen_.push_back(e);
        }
    }

    std::unique_ptr<TSDLBackend> backend_;
    std::vector<TEvent> seen_;
};
