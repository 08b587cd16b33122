#pragma once
// Integrated loudness of a clip as EBU R128 / ITU-R BS.1770 define it: K-weighted,
// 400 ms blocks with 75 % overlap, gated at -70 LUFS and then 10 LU below the
// ungated mean. Used at build time to set the clips' levels and by the measuring
// script for the audio README.
#include <cstddef>
#include <vector>

namespace sugartide::audio {

// The K-weighting filters are the ones published for this rate; callers resample.
inline constexpr int kLoudnessRate = 48000;

// `samples` are interleaved floats (full scale 1.0) at kLoudnessRate with `channels`
// channels (1 or 2, each weighted 1.0). A clip shorter than one block is measured as
// one block over its whole length, so a 0.1 s click still gets a figure. Returns the
// loudness in LUFS, or -70 (the absolute gate) for silence or an empty clip.
double IntegratedLoudness(const std::vector<float>& samples, int channels);

}  // namespace sugartide::audio
