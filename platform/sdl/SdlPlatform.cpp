/*
 * Provides the platform services on SDL: the player data folder and opening links, message boxes,
 * and local notifications kept in a file. InstallSdlPlatform builds all three and registers them
 * with the runtime; the app info comes first, because the notifications file lives in the data
 * folder it settles on. Message boxes block until they are closed, and a dialog's answer is then
 * handed to QueueAnswer.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/NotificationsFile.h"
#include "engine/Runtime.h"

namespace st {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- app info

fs::path UseDataFolder(const fs::path& earlier, const fs::path& folder) {
    // Returns the folder to use: earlier only when its data could not be moved, otherwise folder.
    // Where both hold data, nothing is merged.
    std::error_code ec;
    if (!fs::is_directory(earlier, ec) || fs::is_empty(earlier, ec)) return folder;
    // An existing but empty folder does not count as taken, since SDL_GetPrefPath creates the one
    // it returns.
    if (fs::exists(folder, ec) && !(fs::is_directory(folder, ec) && fs::is_empty(folder, ec))) {
        LogLine("The player data in " + earlier.string() + " is left there: " + folder.string() +
                " already has player data");
        return folder;
    }
    // One rename moves everything or nothing; an empty target folder is replaced.
    fs::create_directories(folder.parent_path(), ec);
    fs::rename(earlier, folder, ec);
    if (ec) {
        LogError("Can not move the player data from " + earlier.string() + " to " + folder.string() + ": " +
                 ec.message() + "; using it where it is");
        return earlier;
    }
    LogLine("Player data moved from " + earlier.string() + " to " + folder.string());
    fs::remove(earlier.parent_path(), ec);  // the organisation folder, when nothing else is in it
    return folder;
}

SdlAppInfo::SdlAppInfo(const std::optional<fs::path>& dataDir) {
    if (dataDir && !dataDir->empty()) {
        dataDirectory = *dataDir;
    } else if (char* pref = SDL_GetPrefPath(nullptr, "sugartide")) {
        // "$XDG_DATA_HOME/sugartide/"; earlier builds asked SDL for
        // organisation and application "SugarTide", beside it.
        const fs::path folder = fs::path(pref).parent_path();
        // SDL allocated the string, so SDL frees it, once folder holds a copy. The string ends in
        // a separator and parent_path strips just that: share/sugartide/ gives share/sugartide,
        // with the earlier data in share/SugarTide/SugarTide.
        SDL_free(pref);
        dataDirectory = UseDataFolder(folder.parent_path() / "SugarTide" / "SugarTide", folder);
    } else {
        dataDirectory = fs::current_path() / "SugarTideData";
        LogError(std::string("No per-user data folder (") + SDL_GetError() + "); using " +
                 dataDirectory.string());
    }
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (ec) LogError("Can not create the data folder " + dataDirectory.string() + ": " + ec.message());
}

bool SdlAppInfo::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    LogError("Can not open " + url + ": " + SDL_GetError());
    return false;
}

// ---------------------------------------------------------------- dialogs

void SdlDialogs::ShowMessage(const std::string& title, const std::string& text, const std::string& button) {
    SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
         button.c_str()}};
    SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), text.c_str(), 1, buttons, nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) < 0)
        LogLine("Message \"" + title + "\": " + text + " (no display: " + SDL_GetError() + ")");
}

void SdlDialogs::ShowDialog(const std::string& title, const std::string& text, const std::string& confirm,
                            const std::string& cancel, std::function<void(bool)> onAnswer) {
    SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, confirm.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, cancel.c_str()},
    };
    SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), text.c_str(), 2, buttons, nullptr};
    // Stays -1 when the box is closed without a button, which counts as a no, as does 0 for
    // cancel.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) < 0) {
        LogLine("Dialog \"" + title + "\": " + text + " (no display: " + SDL_GetError() + "), answered " +
                cancel);
        // A dialog that can not be shown is answered with cancel, so the answer is still queued
        // and consent is not assumed.
        pressed = 0;
    }
    QueueAnswer(std::move(onAnswer), pressed == 1);
}

// ---------------------------------------------------------------- notifications

SdlNotifications::SdlNotifications(fs::path dataDir, Clock clock)
    : StoredNotifications(std::move(clock)), file_(std::move(dataDir) / kFileName) {
    Load();
}

void SdlNotifications::Load() {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a missing file counts as present and goes
    // on to be read.
    if (!fs::exists(fs::symlink_status(file_, ec))) return;  // none yet
    std::string why;
    auto bytes = ReadFile(file_, &why);
    auto read = bytes ? NotificationsFile::Read(*bytes, &why) : std::nullopt;
    if (!read) {
        // Changed writes to this same path, so a broken file left in place would be replaced by
        // the next save.
        std::string aside = KeepAside(file_);
        LogError("Broken notifications file " + file_.string() + " (" + why + ")" +
                 (aside.empty() ? std::string("; could not be moved aside") : "; kept as " + aside));
        return;
    }
    list_ = std::move(*read);
    // New ids start above the stored ones: stored 3 and 7 give at least 8, so a new id can not
    // match a loaded one.
    for (auto& n : list_) nextId_ = std::max(nextId_, n.id + 1);
}

int SdlNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& text,
                               const std::string& smallIcon, Color color) {
    int id = StoredNotifications::Schedule(delaySeconds, title, text, smallIcon, color);
    // Relies on the base Schedule leaving the new entry last in list_.
    const LocalNotification& n = list_.back();
    LogLine("Notification in " + std::to_string(n.fireAt - Now()) + " s: " + title + " - " + text);
    return id;
}

void SdlNotifications::Changed() {
    // Holds the notifications still to come. Those whose time has passed stay in list_ but drop
    // out of the file, and one firing exactly now counts as past.
    std::vector<LocalNotification> due;
    int64_t now = Now();
    for (auto& n : list_)
        if (n.fireAt > now) due.push_back(n);
    std::string error;
    if (!WriteFileAtomic(file_, NotificationsFile::Write(due), &error))
        LogError("Can not save notifications: " + error);
}

// ---------------------------------------------------------------- install

SdlPlatform InstallSdlPlatform(Runtime& runtime, SdlPlatformOptions options) {
    auto app = std::make_shared<SdlAppInfo>(options.dataDirectory);
    app->version = options.version;
    app->SetNetworkReachable(options.networkReachable);
    auto dialogs = std::make_shared<SdlDialogs>();
    dialogs->SetWindow(options.window);
    auto notifications = std::make_shared<SdlNotifications>(app->dataDirectory);
    // Plain pointers that own nothing: they last as long as the runtime keeps the services
    // installed on the next line.
    SdlPlatform installed{app.get(), dialogs.get(), notifications.get()};
    InstallPlatformServices(runtime, app, dialogs, notifications);
    return installed;
}

}  // namespace st
