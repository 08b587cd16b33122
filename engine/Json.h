#pragma once
// Reading JSON that comes from outside (player files, levels, settings): a
// document nested past a small depth is refused while it is parsed, so nothing
// later walks or prints it recursively; and values are described in messages
// by a short, capped text, never by dumping them whole.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace st::Json {

// No file of ours comes near this; it keeps every recursive walk shallow.
constexpr int kMaxDepth = 64;
// The most characters a value or a text takes in a message.
constexpr size_t kShownChars = 40;

// The document in `text`, or a discarded value when it is not JSON or nests
// arrays and objects deeper than `maxDepth`; then `error` (if given) says why.
nlohmann::json Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);

// A value for a message: numbers, booleans and null as written, texts quoted
// and cut to `maxChars`; a short flat array or object as written (cut), any
// other by kind and size.
std::string Shown(const nlohmann::json& value, size_t maxChars = kShownChars);

// `text` cut to `maxChars` with "..." when longer (never inside a UTF-8 sequence).
std::string Cut(std::string_view text, size_t maxChars = kShownChars);

// `text` in double quotes, cut to `maxChars` with "..." when longer.
std::string Quoted(std::string_view text, size_t maxChars = kShownChars);

}  // namespace st::Json
