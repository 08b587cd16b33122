/*
 * Runs each channel through two biquads in series and adds the squared output into one power value
 * per frame, so the channels merge before any block is cut. Overlapping blocks then average that
 * power. Two passes over the same block list follow: the mean of the first sets the gate for the
 * second, and the mean of the second becomes the result. All averaging is done on power; decibels
 * serve only for comparing with a gate and for the return value.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace sugartide::audio {
namespace {

constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Step(double x) {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Stage one is the head's high shelf, stage two the low-cut of the weighting curve.
Biquad Shelf() {
    return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
}
Biquad LowCut() {
    return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
}

double LoudnessOf(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& samples, int channels) {
    if (channels < 1 || samples.size() < static_cast<std::size_t>(channels)) return kAbsoluteGate;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);

    // Squared K-weighted signal summed over channels, one value per frame.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Fresh filters for each channel, since z1 and z2 carry one signal's history from frame to
        // frame.
        Biquad shelf = Shelf();
        Biquad lowCut = LowCut();
        for (std::size_t f = 0; f < frames; ++f) {
            const double y = lowCut.Step(
                shelf.Step(samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]));
            power[f] += y * y;
        }
    }

    const std::size_t block = kLoudnessRate * 4 / 10;
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0;
        for (double p : power) sum += p;
        blocks.push_back(sum / static_cast<double>(frames));
    } else {
        // At 48000 Hz block is 19200 frames and hop 4800. A clip of 50000 frames gives 7 blocks,
        // starting at 0 to 28800; the 2000 frames after 48000 enter none.
        for (std::size_t start = 0; start + block <= frames; start += hop) {
            double sum = 0;
            for (std::size_t f = start; f < start + block; ++f) sum += power[f];
            blocks.push_back(sum / static_cast<double>(block));
        }
    }

    auto gatedMean = [&](double gate, double& mean) {
        double sum = 0;
        std::size_t n = 0;
        for (double b : blocks) {
            if (b > 0 && LoudnessOf(b) > gate) {
                sum += b;
                ++n;
            }
        }
        if (n == 0) return false;
        mean = sum / static_cast<double>(n);
        return true;
    };
    double ungated = 0;
    if (!gatedMean(kAbsoluteGate, ungated)) return kAbsoluteGate;
    double gated = 0;
    if (!gatedMean(LoudnessOf(ungated) + kRelativeGate, gated)) return kAbsoluteGate;
    return std::max(kAbsoluteGate, LoudnessOf(gated));
}

}  // namespace sugartide::audio
