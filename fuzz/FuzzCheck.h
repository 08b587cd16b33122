#pragma once
// The one check every fuzz target makes besides the sanitizers: a promise of the
// reader that does not hold stops the run with the promise, so libFuzzer keeps
// the input.
#include <cstdio>
#include <cstdlib>

namespace st::fuzz {

inline void Require(bool ok, const char* target, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s fuzzer: %s\n", target, what);
    std::abort();
}

}  // namespace st::fuzz
