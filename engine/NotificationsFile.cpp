/*
 * Turns a list of reminders into JSON text and back. Write trusts its input and checks no limits,
 * while Read checks the document, the list and then each entry, and gives up at the first problem.
 * The result is all or nothing: one bad entry rejects the whole list.
 */
#include "engine/NotificationsFile.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace st::NotificationsFile {

namespace {

using json = nlohmann::json;

// Ids count up from the highest read, so one near the top would overflow.
constexpr int64_t kMaxId = int64_t(1) << 30;

json ToJson(const LocalNotification& n) {
    // A brace list whose items are all pairs starting with a string becomes an object; the four
    // colour numbers do not fit that and become an array.
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
            {"fireAt", n.fireAt}};
}

// Returns an empty string on success, otherwise the reason. On failure n may be partly filled, so
// the caller must drop it.
std::string FromJson(const json& j, LocalNotification& n) {
    if (!j.is_object()) return "a notification is not an object: " + Json::Shown(j);
    // Gives -1 for a missing key, a non-integer such as 1.0, or a value past INT64_MAX, which
    // would otherwise wrap. This works because both callers refuse negatives.
    auto number = [&](const char* k) -> int64_t {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number_integer()) return -1;
        if (!it->is_number_unsigned()) return it->get<int64_t>();
        return it->get<uint64_t>() <= uint64_t(INT64_MAX) ? int64_t(it->get<uint64_t>()) : -1;
    };
    auto text = [&](const char* k, std::string& out) {
        auto it = j.find(k);
        // size() counts bytes, so text outside ASCII reaches the limit with fewer characters.
        if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxTextChars)
            return false;
        out = it->get<std::string>();
        return true;
    };
    const int64_t id = number("id");
    if (id < 1 || id > kMaxId) return "a notification's id is not 1 to " + std::to_string(kMaxId);
    const int64_t fireAt = number("fireAt");
    if (fireAt < 0) return "a notification's fireAt is not a time";
    if (!text("title", n.title) || !text("text", n.text) || !text("smallIcon", n.smallIcon))
        return "a notification's title, text or smallIcon is not a text of up to " +
               std::to_string(kMaxTextChars) + " characters";
    // The range check above makes this narrowing lossless.
    n.id = int(id);
    n.fireAt = fireAt;
    const auto c = j.find("color");
    // The colour is optional: without it n keeps its default.
    if (c != j.end()) {
        float parts[4];
        if (!c->is_array() || c->size() != 4) return "a notification's color is not four numbers";
        for (size_t i = 0; i < 4; ++i) {
            const json& v = (*c)[i];
            if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
                return "a notification's color is not four numbers 0 to 1";
            parts[i] = float(v.get<double>());
        }
        n.color = {parts[0], parts[1], parts[2], parts[3]};
    }
    return {};
}

}  // namespace

std::string Write(const std::vector<LocalNotification>& list) {
    json out = json::array();
    for (const auto& n : list) out.push_back(ToJson(n));
    return json{{"notifications", out}}.dump(2);
}

std::optional<std::vector<LocalNotification>> Read(std::string_view text, std::string* why) {
    std::string error;
    auto fail = [&](std::string reason) -> std::optional<std::vector<LocalNotification>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const json doc = Json::Parse(text, &error);
    if (doc.is_discarded()) return fail(error);
    const auto list = doc.is_object() ? doc.find("notifications") : doc.end();
    if (list == doc.end() || !list->is_array()) return fail("not a list of notifications");
    // Checked before any entry is converted, so an oversized list costs no further work.
    if (list->size() > kMaxNotifications)
        return fail(std::to_string(list->size()) + " notifications, more than the " +
                    std::to_string(kMaxNotifications) + " this game keeps");
    std::vector<LocalNotification> out;
    for (const json& j : *list) {
        LocalNotification n;
        if (std::string reason = FromJson(j, n); !reason.empty()) return fail(reason);
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace st::NotificationsFile
