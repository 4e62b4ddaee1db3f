#include "sounds.h"

#include <cmath>

#include "formats.h"
#include "synth.h"

namespace {

struct TRecipe {
    const char* Name;
    int Rate;
    int Samples;
    TSignal (*Make)(double rate, int n);
    double FadeSeconds;
};

double Seconds(int i, double rate) { return i / rate; }

// A key click: a very short tick of bright noise over a fast-dying 2.2 kHz ping.
TSignal Taste(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(1);
    TBandPass tick(3000, 1.5, rate);
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        double ping = std::sin(2 * kPi * 2200 * t) * AttackDecay(t, 0.0004, 0.004);
        s[static_cast<std::size_t>(i)] = 0.6 * ping + tick.Step(noise.Next()) * AttackDecay(t, 0.0003, 0.0025);
    }
    return s;
}

// A card lifted off the table: a soft papery flick rising in brightness.
TSignal Karte(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(2);
    TBandPass paper(1800, 0.9, rate);
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        paper.Tune(1500 + 40000 * t, 0.9, rate);
        double body = std::sin(2 * kPi * 240 * t) * AttackDecay(t, 0.001, 0.006);
        s[static_cast<std::size_t>(i)] = paper.Step(noise.Next()) * AttackDecay(t, 0.004, 0.012) + 0.25 * body;
    }
    return s;
}

// A card laid down: a short slap of noise and a low knock that falls in pitch.
TSignal Ok(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(3);
    TBandPass slap(1200, 1.2, rate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        phase += 2 * kPi * (110 + 120 * std::exp(-t / 0.015)) / rate;
        double knock = std::sin(phase) * AttackDecay(t, 0.0015, 0.022);
        s[static_cast<std::size_t>(i)] = 0.8 * knock + slap.Step(noise.Next()) * AttackDecay(t, 0.0005, 0.008);
    }
    return s;
}

// A dull "no": a low, muffled tone that sags in pitch.
TSignal No(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TLowPass muffle(600, rate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        phase += 2 * kPi * (175 - 60 * t) / rate;
        double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
        double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.12);
        s[static_cast<std::size_t>(i)] = muffle.Step(tone) * env;
    }
    return s;
}

// A refusal: a harsh buzz of two slightly detuned low sawtooths.
TSignal Fail(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TLowPass tame(3500, rate);
    const double length = n / rate;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        auto saw = [](double x) { return 2 * (x - std::floor(x + 0.5)); };
        double buzz = saw(110 * t) + saw(113.5 * t) + 0.4 * saw(220.7 * t);
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.05);
        s[static_cast<std::size_t>(i)] = tame.Step(buzz) * env;
    }
    return s;
}

// A bubble: a sine whose pitch rises quickly while it dies away.
TSignal Blub(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        phase += 2 * kPi * (350 * std::exp(t / 0.035)) / rate;
        s[static_cast<std::size_t>(i)] = std::sin(phase) * AttackDecay(t, 0.003, 0.02);
    }
    return s;
}

// A small fanfare: three quick rising notes and a held top note, brass-like.
TSignal Ende(double rate, int n)
{
    struct TNote {
        double Start, Length, Hz;
    };
    const TNote notes[] = {{0.0, 0.16, 523.25}, {0.15, 0.16, 659.25}, {0.30, 0.16, 783.99}, {0.45, 0.87, 1046.5}};
    TSignal s(static_cast<std::size_t>(n));
    for (const TNote& note : notes) {
        for (int i = 0; i < n; ++i) {
            double t = Seconds(i, rate) - note.Start;
            if (t < 0 || t > note.Length)
                continue;
            double vibrato = t > 0.2 ? 0.004 * std::sin(2 * kPi * 5.5 * t) : 0;
            double f = note.Hz * (1 + vibrato);
            double tone = 0;
            for (int h = 1; h <= 4; ++h)
                if (f * h < rate / 2 - 500)
                    tone += std::sin(2 * kPi * f * h * t) / h;
            double env = std::min(1.0, t / 0.02) * std::min(1.0, (note.Length - t) / 0.05);
            s[static_cast<std::size_t>(i)] += tone * env;
        }
    }
    return s;
}

// The program closing: a falling whoosh that ends in a soft shut.
TSignal Raus(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(4);
    TBandPass air(1500, 2.0, rate);
    const double length = n / rate;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        air.Tune(1600 * std::exp(-t / 0.12) + 150, 2.0, rate);
        double whoosh = air.Step(noise.Next()) * std::sin(kPi * std::min(1.0, t / (length - 0.06)));
        double shut = t > length - 0.07
                          ? std::sin(2 * kPi * 90 * (t - length + 0.07)) * AttackDecay(t - length + 0.07, 0.002, 0.02)
                          : 0;
        s[static_cast<std::size_t>(i)] = whoosh + 0.6 * shut;
    }
    return s;
}

// A roller blind going up: the slats clatter against each other at a steady pace over the
// whirr of the spring roller, and the bar knocks against the top at the end.
TSignal Rollo(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(5);
    TNoise jitter(6);
    TLowPass whirrFilter(300, rate);
    const double length = n / rate;
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        s[static_cast<std::size_t>(i)] = 0.8 * whirrFilter.Step(noise.Next()) * std::min(1.0, t / 0.3);
    }
    double clack = 0.05;
    int slat = 0;
    while (clack < length - 0.3) {
        TBandPass wood(1800 + 600 * jitter.Next(), 3, rate);
        double loud = 0.6 + 0.3 * jitter.Next() + (slat % 2 == 0 ? 0.2 : 0);
        int first = static_cast<int>(clack * rate);
        for (int i = first; i < std::min(n, first + static_cast<int>(0.03 * rate)); ++i) {
            double t = (i - first) / rate;
            s[static_cast<std::size_t>(i)] += 5 * loud * wood.Step(noise.Next()) * AttackDecay(t, 0.0005, 0.004);
        }
        clack += 1.0 / 16 * (1 + 0.15 * jitter.Next());
        ++slat;
    }
    const double stop = length - 0.25;
    for (int i = static_cast<int>(stop * rate); i < n; ++i) {
        double t = Seconds(i, rate) - stop;
        s[static_cast<std::size_t>(i)] += 1.2 * std::sin(2 * kPi * 140 * t) * AttackDecay(t, 0.001, 0.03);
    }
    return s;
}

// Cards being dealt: a swish of noise sweeping down; the raised-cosine fade at both ends
// leaves the first and last samples at zero with zero slope, so the loop has no click.
TSignal Zsch(double rate, int n)
{
    TSignal s(static_cast<std::size_t>(n));
    TNoise noise(7);
    TBandPass swish(2500, 1.2, rate);
    for (int i = 0; i < n; ++i) {
        double t = Seconds(i, rate);
        swish.Tune(2800 - 9000 * t, 1.2, rate);
        s[static_cast<std::size_t>(i)] = swish.Step(noise.Next()) * std::exp(-t / 0.06);
    }
    return s;
}

// The 32 bytes that follow FAIL's samples: a LIST "INFO" chunk naming the software.
TBytes FailTrailer()
{
    TByteWriter info;
    info.Tag("INFO");
    TBytes software(20, 0);
    const char name[] = "Lorvanta resgen";
    for (std::size_t i = 0; i + 1 < sizeof name; ++i)
        software[i] = static_cast<std::uint8_t>(name[i]);
    info.Chunk("ISFT", software);
    TByteWriter chunk;
    chunk.Chunk("LIST", info.Bytes());
    return chunk.Take();
}

const TRecipe kRecipes[] = {
    {"BLUB", 22050, 1252, Blub, 0.003},    {"ENDE", 11025, 14581, Ende, 0.01},    {"FAIL", 22050, 5136, Fail, 0.005},
    {"KARTE", 17100, 706, Karte, 0.002},   {"NO", 11025, 2321, No, 0.005},        {"OK", 17100, 1610, Ok, 0.003},
    {"RAUS", 11025, 3255, Raus, 0.005},    {"ROLLO", 44100, 282112, Rollo, 0.02}, {"TASTE", 11025, 353, Taste, 0.001},
    {"ZSCH", 8000, 1095, Zsch, 0.137 / 2},
};

} // namespace

std::vector<TSoundFile> MakeSounds()
{
    std::vector<TSoundFile> files;
    for (const TRecipe& recipe : kRecipes) {
        auto samples = Finish(recipe.Make(recipe.Rate, recipe.Samples), recipe.Rate, 0.7, recipe.FadeSeconds);
        TBytes trailer = std::string_view(recipe.Name) == "FAIL" ? FailTrailer() : TBytes{};
        files.push_back({recipe.Name, recipe.Rate, recipe.Samples, WaveFile(recipe.Rate, samples, trailer)});
    }
    return files;
}
