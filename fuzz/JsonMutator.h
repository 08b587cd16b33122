#pragma once
// The mutations of a JSON file for the fuzz targets whose inputs are documents
// (levels, snapshots). Most work on the JSON tree (a value's text changed, a
// value copied over another or set to one of a few telling values, a member
// dropped or an element repeated), so that the inputs reach the checks and the
// board past the syntax; the rest change raw bytes, as libFuzzer does.
#include <cstddef>
#include <cstdint>

namespace st::fuzz {

// Mutates the `size` bytes at `data` in place (room for `maxSize`) and returns the new size.
size_t MutateJsonTree(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);

}  // namespace st::fuzz
