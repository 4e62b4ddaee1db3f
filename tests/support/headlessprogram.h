// A fresh application on a headless backend for a test of the toolkit, torn down completely
// at the end of its scope.
#pragma once

#include <memory>

#include "platform/backend/headless/headlessbackend.h"
#include "platform/controls/application.h"

class THeadlessProgram {
public:
    THeadlessProgram()
    {
        auto backend = std::make_unique<THeadlessBackend>();
        backend_ = backend.get();
        app_ = std::make_unique<TApplication>(std::move(backend));
    }
    ~THeadlessProgram() { app_.reset(); }
    THeadlessProgram(const THeadlessProgram&) = delete;
    THeadlessProgram& operator=(const THeadlessProgram&) = delete;

    THeadlessBackend& Backend() { return *backend_; }
    TApplication& App() { return *app_; }

    // Lets ms of virtual time pass while the application keeps working.
    void Wait(std::uint32_t ms)
    {
        const std::uint32_t until = backend_->Ticks() + ms;
        app_->ProcessMessages();
        while (static_cast<std::int32_t>(backend_->Ticks() - until) < 0 && !app_->Terminated()) {
            app_->HandleMessageUntil(until);
        }
    }
    // Handles everything pending (input queued by the test, due timers, repaints).
    void Pump() { app_->ProcessMessages(); }

private:
    THeadlessBackend* backend_ = nullptr;
    std::unique_ptr<TApplication> app_;
};
