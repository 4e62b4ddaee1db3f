// A started program on the headless backend, as the main block builds it (without its
// message loop): tests act on it and read its state, then drop it.
#pragma once

#include <memory>

#include "game/unit1.h"
#include "platform/backend/headless/headlessbackend.h"
#include "platform/controls/application.h"
#include "shell/lorvanta.h"

class TTestProgram {
public:
    // claim: take the single-instance lock first, as the main block does (and listen).
    explicit TTestProgram(bool claim = false)
    {
        if (claim)
            claimed_ = program_.Claim();
        auto backend = std::make_unique<THeadlessBackend>();
        backend_ = backend.get();
        program_.Create(std::move(backend));
    }

    bool Claimed() const { return claimed_; }

    TForm1& Form1() { return *::Form1; }
    THeadlessBackend& Backend() { return *backend_; }

private:
    TProgram program_;
    THeadlessBackend* backend_ = nullptr;
    bool claimed_ = false;
};
