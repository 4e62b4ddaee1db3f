/*
 * Generates repeatable noise, filters it sample by sample, shapes it with an envelope and converts
 * the result to 16-bit samples. The noise source and both filters carry state between calls, so
 * samples must be processed in order, with a separate filter object for each signal.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

double TNoise::Next()
{
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t v = state_ * 2685821657736338717ull;
    // The top 53 bits divided by 2^52 give 0 to just under 2, hence -1 to just under 1.
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

void TBandPass::Tune(double centreHz, double q, double sampleRate)
{
    // Only the coefficients change here; the sample history stays, so a sweep can retune between
    // steps.
    double w = 2 * kPi * centreHz / sampleRate;
    double alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

double TBandPass::Step(double x)
{
    double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

TLowPass::TLowPass(double cutoffHz, double sampleRate) : k_(1 - std::exp(-2 * kPi * cutoffHz / sampleRate)) {}

double TLowPass::Step(double x)
{
    y_ += k_ * (x - y_);
    return y_;
}

double AttackDecay(double t, double attack, double decay)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

std::vector<std::int16_t> Finish(TSignal signal, double sampleRate, double peak, double fadeSeconds)
{
    const std::size_t n = signal.size();
    // Capping at half the length keeps the two ramps from overlapping in short signals.
    const auto fade = std::min(n / 2, static_cast<std::size_t>(fadeSeconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        double gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
        signal[i] *= gain;
        signal[n - 1 - i] *= gain;
    }
    // Measured after the fade, so the loudest remaining sample reaches the requested peak.
    double top = 0;
    for (double s : signal)
        top = std::max(top, std::abs(s));
    double scale = top > 0 ? peak * 32767.0 / top : 0;
    std::vector<std::int16_t> samples(n);
    for (std::size_t i = 0; i < n; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(signal[i] * scale, -32767.0, 32767.0)));
    return samples;
}
