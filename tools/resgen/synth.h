// Small synthesis toolkit for the game's sounds: noise, filters, envelopes, finishing.
#pragma once

#include <cstdint>
#include <vector>

using TSignal = std::vector<double>;

#include "turns.h"

// Deterministic white noise in -1..1 (the same sound on every build).
class TNoise {
public:
    explicit TNoise(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
    double Next();

private:
    std::uint64_t state_;
};

// Second-order band-pass (constant peak gain) at a centre frequency with quality q.
class TBandPass {
public:
    TBandPass(double centreHz, double q, double sampleRate) { Tune(centreHz, q, sampleRate); }
    void Tune(double centreHz, double q, double sampleRate);
    double Step(double x);

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass.
class TLowPass {
public:
    TLowPass(double cutoffHz, double sampleRate);
    double Step(double x);

private:
    double k_;
    double y_ = 0;
};

// Attack-decay envelope: linear rise over attack seconds, exponential fall with time constant decay.
double AttackDecay(double t, double attack, double decay);

// Normalises to the peak, fades the first and last fadeSeconds with a raised cosine, and quantises.
std::vector<std::int16_t> Finish(TSignal signal, double sampleRate, double peak, double fadeSeconds);
