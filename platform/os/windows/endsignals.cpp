// Windows sends a windowed program none of these signals: the end of the session arrives as
// window messages, which the backend answers. So there is nothing to catch and no thread to
// run; onSignal is never called.
#include "platform/os/endsignals.h"

struct TEndSignals::TState {};

TEndSignals::TEndSignals(std::function<void()> /*onSignal*/) : state_(std::make_unique<TState>()) {}

TEndSignals::~TEndSignals() = default;

void TEndSignals::StopWatching() {}
