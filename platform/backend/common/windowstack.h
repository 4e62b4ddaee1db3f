// The top-level windows of a backend that keeps their stacking itself (headless, web), the
// way X11 without a window manager stacks them: back to front, the topmost layer above the
// rest, owned windows above their owner, in its layer and out of sight with it.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/backend/backend.h"

struct TStackedWindow {
    TWindowSpec Spec;
    bool Minimized = false;
};

// The event of a window that the game's own title bar drags: its top-left is now at topLeft.
inline TEvent WindowMoved(TWindowId window, TPoint topLeft)
{
    TEvent e;
    e.kind = TEvent::Kind::Moved;
    e.Window = window;
    e.Screen = topLeft;
    return e;
}

// W is the backend's window: a TStackedWindow with what else the backend keeps of it.
template <class W> class TWindowStack {
public:
    W* Find(TWindowId id)
    {
        const auto it = windows_.find(id);
        return it != windows_.end() ? &it->second : nullptr;
    }
    const W* Window(TWindowId id) const
    {
        const auto it = windows_.find(id);
        return it != windows_.end() ? &it->second : nullptr;
    }
    std::map<TWindowId, W>& All() { return windows_; }
    const std::map<TWindowId, W>& All() const { return windows_; }

    // A new window at the front, hidden; an owner that is no window here is dropped.
    W& Add(TWindowId id, const TWindowSpec& spec)
    {
        W& w = windows_[id];
        w.Spec = spec;
        w.Spec.Visible = false;
        if (Find(spec.Owner) == nullptr)
            w.Spec.Owner = 0;
        order_.push_back(id);
        return w;
    }

    // The window goes; the windows it owned are owned no more.
    void Remove(TWindowId id)
    {
        windows_.erase(id);
        std::erase(order_, id);
        for (auto& [other, w] : windows_)
            if (w.Spec.Owner == id)
                w.Spec.Owner = 0;
    }

    // To the front; the owner's dialogs come along, in their order, so they stay above it.
    void Raise(TWindowId id)
    {
        std::erase(order_, id);
        order_.push_back(id);
        const std::vector<TWindowId> order = order_;
        for (TWindowId other : order)
            if (Window(other)->Spec.Owner == id)
                Raise(other);
    }

    // Whether the window or one of its owners passes test.
    bool OwnerChainHas(TWindowId id, bool (*test)(const TStackedWindow&)) const
    {
        for (const W* w = Window(id); w != nullptr; w = Window(w->Spec.Owner))
            if (test(*w))
                return true;
        return false;
    }

    // Whether inner is the window or one of the windows it owns, at any depth.
    bool WithinChainOf(TWindowId inner, TWindowId id) const
    {
        for (const W* w = Window(inner); w != nullptr; inner = w->Spec.Owner, w = Window(inner))
            if (inner == id)
                return true;
        return false;
    }

    // Minimises the window: queue(kind, window) is told Minimized and, where the keyboard was in it
    // or one of its dialogs, FocusLost (it leaves with the window: focus becomes 0). False when
    // there is no such window or it was minimised already.
    template <class QueueForWindow> bool Minimize(TWindowId id, TWindowId& focus, QueueForWindow queue)
    {
        W* w = Find(id);
        if (w == nullptr || w->Minimized)
            return false;
        w->Minimized = true;
        queue(TEvent::Kind::Minimized, id);
        if (WithinChainOf(focus, id)) {
            queue(TEvent::Kind::FocusLost, focus);
            focus = 0;
        }
        return true;
    }

    // The windows shown, back to front.
    std::vector<TWindowId> Shown() const
    {
        std::vector<TWindowId> order;
        for (bool topmost : {false, true}) {
            for (TWindowId id : order_) {
                const bool inTopmostLayer = OwnerChainHas(id, [](const TStackedWindow& o) { return o.Spec.Topmost; });
                const bool minimized = OwnerChainHas(id, [](const TStackedWindow& o) { return o.Minimized; });
                if (Window(id)->Spec.Visible && !minimized && inTopmostLayer == topmost)
                    order.push_back(id);
            }
        }
        return order;
    }

    // The front window shown at the point (in the windows' coordinates); 0 for none.
    TWindowId At(TPoint point) const
    {
        const std::vector<TWindowId> order = Shown();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (Window(*it)->Spec.Bounds.Contains(point))
                return *it;
        return 0;
    }

private:
    std::map<TWindowId, W> windows_;
    std::vector<TWindowId> order_; // back to front, hidden windows too
};
