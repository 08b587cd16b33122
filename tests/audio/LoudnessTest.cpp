// The loudness measure the build sets the clips' levels with, on signals whose
// figure is known: a 997 Hz sine reads its RMS level minus 0.69 dB per channel summed,
// silence reads the absolute gate, and a quiet stretch after a loud one is gated out.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/audio/Loudness.h"

namespace {

using sugartide::audio::IntegratedLoudness;
using sugartide::audio::kLoudnessRate;

// Appends `seconds` of a sine of `peakDb` dBFS to every one of `channels` channels.
void AppendSine(std::vector<float>& out, int channels, double hz, double peakDb, double seconds) {
    const double amplitude = std::pow(10.0, peakDb / 20.0);
    const auto frames = static_cast<std::size_t>(seconds * kLoudnessRate);
    for (std::size_t f = 0; f < frames; ++f) {
        const double v =
            amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / kLoudnessRate);
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<float>(v));
    }
}

TEST(Loudness, KnownSignals) {
    struct Case {
        std::string name;
        int channels;
        double hz, peakDb, seconds, lufs;
    };
    const std::vector<Case> cases = {
        // The reference: a 997 Hz sine at -20 dBFS in one channel reads -23 LUFS.
        {"mono reference", 1, 997, -20, 3, -23.0},
        // Both channels count: the same sine in two reads 3 dB more.
        {"stereo reference", 2, 997, -20, 3, -20.0},
        // Shorter than one block: measured as one block over the clip.
        {"short blip", 1, 997, -20, 0.2, -23.0},
        // The weighting cuts the lows: 40 Hz reads well below the same level at 1 kHz.
        {"low hum", 1, 40, -20, 3, -29.3},
        {"silence", 1, 997, -200, 2, -70.0},
    };
    for (const Case& c : cases) {
        std::vector<float> samples;
        AppendSine(samples, c.channels, c.hz, c.peakDb, c.seconds);
        EXPECT_NEAR(IntegratedLoudness(samples, c.channels), c.lufs, c.name == "low hum" ? 0.3 : 0.1)
            << c.name;
    }
}

TEST(Loudness, QuietTailIsGatedOut) {
    // Ten seconds at -20 dBFS then ten at -50: the quiet half is more than 10 LU down,
    // so it does not pull the figure down.
    std::vector<float> samples;
    AppendSine(samples, 1, 997, -20, 10);
    AppendSine(samples, 1, 997, -50, 10);
    EXPECT_NEAR(IntegratedLoudness(samples, 1), -23.0, 0.2);
}

TEST(Loudness, EmptyOrMalformedInputReadsTheGate) {
    EXPECT_EQ(IntegratedLoudness({}, 1), -70.0);
    EXPECT_EQ(IntegratedLoudness({0.5f}, 2), -70.0);
    EXPECT_EQ(IntegratedLoudness({0.5f, 0.5f}, 0), -70.0);
}

}  // namespace
