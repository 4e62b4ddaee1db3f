// A page gets no signals: closing the tab ends it without asking (the page writes the
// settings when it is hidden, see the program's page start).
#include "platform/os/endsignals.h"

struct TEndSignals::TState {};

TEndSignals::TEndSignals(std::function<void()> /*onSignal*/) : state_(std::make_unique<TState>()) {}

TEndSignals::~TEndSignals() = default;

void TEndSignals::StopWatching() {}
