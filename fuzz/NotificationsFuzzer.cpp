// Any text as the notifications file the desktop keeps reminders in. Besides the
// sanitizers: a refused text says why in a line; an accepted one is within the
// limits, its ids leave room to count on, and what is written of it reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/NotificationsFile.h"
#include "fuzz/FuzzCheck.h"

namespace {
void Require(bool ok, const char* what) {
    st::fuzz::Require(ok, "notifications", what);
}
bool Same(const st::LocalNotification& a, const st::LocalNotification& b) {
    return a.id == b.id && a.title == b.title && a.text == b.text && a.smallIcon == b.smallIcon &&
           a.color == b.color && a.fireAt == b.fireAt;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace st;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto list = NotificationsFile::Read(text, &why);
    if (!list) {
        Require(!why.empty() && why.size() < 300, "a refused file without a one-line reason");
        return 0;
    }
    Require(list->size() <= NotificationsFile::kMaxNotifications, "more notifications than the limit");
    for (const auto& n : *list) Require(n.id >= 1 && n.id < (1 << 30) + 1, "an id with no room to count on");
    const auto again = NotificationsFile::Read(NotificationsFile::Write(*list), &why);
    Require(again && again->size() == list->size(), "a written file does not read back");
    for (size_t i = 0; i < list->size(); ++i)
        Require(Same((*list)[i], (*again)[i]), "a written file reads back as other notifications");
    return 0;
}
