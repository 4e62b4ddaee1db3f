// The browser build's system backend: the page.
#include "platform/backend/systembackend.h"
#include "platform/backend/web/webbackend.h"

// The page needs nothing of the process before its backend is made.
struct TSystemStart::TState {};

TSystemStart::TSystemStart() : state_(std::make_unique<TState>()) {}

TSystemStart::~TSystemStart() = default;

std::unique_ptr<TBackend> CreateSystemBackend(TSize /*largestWindow*/) { return std::make_unique<TWebBackend>(); }
