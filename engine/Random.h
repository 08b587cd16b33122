#pragma once
// The one seeded generator of a run (and a second one for purely visual jitter, so the
// look of an animation never changes what the board does). xoshiro128** with a
// state that a snapshot can save and restore.
#include <array>
#include <cstdint>

namespace st {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1).
    float Value();
    uint32_t NextU32();

    using State = std::array<uint32_t, 4>;
    State GetState() const { return s_; }
    void SetState(const State& s) { s_ = s; }

  private:
    State s_{};
};

}  // namespace st
