#pragma once
// The file the desktop keeps scheduled reminders in between runs:
// {"notifications":[{"id","title","text","smallIcon","color":[r,g,b,a],"fireAt"}]}.
// Read strictly, so a file the game did not write changes nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"

namespace st::NotificationsFile {

// The game schedules a handful; texts are a line each.
constexpr size_t kMaxNotifications = 100;
constexpr size_t kMaxTextChars = 1000;

std::string Write(const std::vector<LocalNotification>& list);

// The notifications in `text`, or none with the reason in `why`: not JSON, not a
// list of notifications, past the limits above, an id outside 1..2^30 or a
// colour part outside 0..1.
std::optional<std::vector<LocalNotification>> Read(std::string_view text, std::string* why = nullptr);

}  // namespace st::NotificationsFile
