#include "engine/Json.h"

namespace st::Json {

using json = nlohmann::json;

nlohmann::json Parse(std::string_view text, std::string* error, int maxDepth) {
    bool tooDeep = false;
    // The callback sees each container as it opens, with the depth it opens at;
    // a refused container is skipped, not built, and the parse goes on linearly.
    auto limit = [&tooDeep, maxDepth](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    json doc;
    try {
        doc = json::parse(text.begin(), text.end(), limit);
    } catch (const json::exception& e) {  // a syntax error, or a number too large for a double (1e400)
        if (tooDeep) {
            if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            return json(json::value_t::discarded);
        }
        std::string why = e.what();
        auto bracket = why.find("] ");  // drop the library's "[json.exception...]" prefix
        if (why.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
            why = why.substr(bracket + 2);
        // The library quotes the last token read, which can be the whole file.
        if (why.size() > 4 * kShownChars) why = why.substr(0, 4 * kShownChars) + "...";
        if (error) *error = "not JSON: " + why;
        return json(json::value_t::discarded);
    }
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return json(json::value_t::discarded);
    }
    return doc;
}

std::string Cut(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    size_t cut = maxChars > 3 ? maxChars - 3 : 0;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view text, size_t maxChars) {
    // Control characters are shown escaped: a quoted value never breaks its line.
    std::string shown = "\"";
    for (char c : Cut(text, maxChars)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

std::string Shown(const nlohmann::json& value, size_t maxChars) {
    switch (value.type()) {
        case json::value_t::string:
            return Quoted(value.get_ref<const std::string&>(), maxChars);
        case json::value_t::array:
        case json::value_t::object: {
            // A short flat list reads best as written; anything else by its size.
            bool flat = value.size() <= 8;
            for (const json& e : value) flat = flat && !e.is_structured();
            if (flat) return Cut(value.dump(), maxChars);
            return value.is_array() ? "an array of " + std::to_string(value.size()) + " values"
                                    : "an object of " + std::to_string(value.size()) + " members";
        }
        case json::value_t::discarded:
            return "nothing";
        default:
            return value.dump();  // a number, a boolean or null: short by nature
    }
}

}  // namespace st::Json
