// sugartide-loudness CHANNELS: reads raw 32-bit float samples at 48 kHz from standard
// input (as `sox CLIP -t f32 -r 48000 -c CHANNELS -` writes them) and prints the
// clip's integrated loudness in LUFS with one decimal.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Loudness.h"

int main(int argc, char** argv) {
    const int channels = argc == 2 ? std::atoi(argv[1]) : 0;
    if (channels != 1 && channels != 2) {
        std::fprintf(stderr, "usage: sugartide-loudness CHANNELS (1 or 2) < raw f32 at 48 kHz\n");
        return 2;
    }
    std::vector<float> samples;
    float buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, sizeof(float), 4096, stdin)) > 0)
        samples.insert(samples.end(), buffer, buffer + n);
    if (std::ferror(stdin)) {
        std::fprintf(stderr, "sugartide-loudness: could not read the samples\n");
        return 1;
    }
    std::printf("%.1f\n", sugartide::audio::IntegratedLoudness(samples, channels));
    return 0;
}
