#include "fuzz/JsonMutator.h"

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace st::fuzz {

namespace {

using json = nlohmann::json;

struct Node {
    json* value;
    json* parent;  // null for the root
};

void Collect(json& v, json* parent, std::vector<Node>& all, std::vector<Node>& texts) {
    all.push_back({&v, parent});
    if (v.is_string()) texts.push_back({&v, parent});
    if (v.is_structured())
        for (auto& child : v) Collect(child, &v, all, texts);
}

// The value's text (a string's own, any other value's JSON) run through libFuzzer's
// byte mutations; a string stays a string, anything else becomes what the text parses as.
void MutateText(json& v) {
    const bool wasString = v.is_string();
    std::string t = wasString ? v.get<std::string>() : v.dump();
    const size_t used = t.size();
    t.resize(used + 16);
    t.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(t.data()), used, t.size()));
    if (wasString) {
        v = t;
        return;
    }
    json parsed = json::parse(t, nullptr, false);
    v = parsed.is_discarded() ? json(t) : parsed;
}

const json& Interesting(unsigned n) {
    static const json values[] = {0,
                                  1,
                                  -1,
                                  2,
                                  6,
                                  7,
                                  32,
                                  2147483647,
                                  2147483648,
                                  -2147483648,
                                  4294967295,
                                  4294967296,
                                  "",
                                  ",",
                                  "1,1,1,1,1,1",
                                  "0,0,0,0,0,0",
                                  "4,2000000000",
                                  "5,1,20",
                                  "11,2",
                                  "1,0",
                                  nullptr,
                                  json::array(),
                                  json::object(),
                                  3.5};
    return values[n % (sizeof values / sizeof values[0])];
}

}  // namespace

size_t MutateJsonTree(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand pick(seed);
    if (pick() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    // Read as the game reads outside JSON: the walks below recurse, and a mutation
    // can nest as deep as the input is long.
    json root = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (root.is_discarded() || !root.is_structured()) return LLVMFuzzerMutate(data, size, maxSize);

    std::vector<Node> all, texts;
    Collect(root, nullptr, all, texts);
    // Texts (the settings, names and pictures) are few beside the cells: pick them half the time.
    const std::vector<Node>& pool = !texts.empty() && pick() % 2 ? texts : all;
    const Node target = pool[pick() % pool.size()];
    switch (pick() % 5) {
        case 0:
        case 1:
            MutateText(*target.value);
            break;
        case 2:
            *target.value = Interesting(pick());
            break;
        case 3: {
            // Copied first: the source may lie inside the target or hold it.
            json copy = *all[pick() % all.size()].value;
            *target.value = std::move(copy);
            break;
        }
        default:
            if (!target.parent) break;
            if (target.parent->is_array()) {
                // Drop or repeat an element.
                auto& a = target.parent->get_ref<json::array_t&>();
                const size_t i = size_t(target.value - a.data());
                if (pick() % 2) {
                    a.erase(a.begin() + std::ptrdiff_t(i));
                } else {
                    json copy = a[i];
                    a.insert(a.begin() + std::ptrdiff_t(i), std::move(copy));
                }
            } else {
                for (auto it = target.parent->begin(); it != target.parent->end(); ++it)
                    if (&*it == target.value) {
                        target.parent->erase(it);
                        break;
                    }
            }
            break;
    }
    const std::string out = root.dump(-1, ' ', false, json::error_handler_t::replace);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace st::fuzz
