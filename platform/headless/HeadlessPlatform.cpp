/*
 * Platform calls are logged and kept in public lists that can be read afterwards. A dialog's
 * answer is chosen at once, but its callback goes to QueueAnswer instead of being called on the
 * spot. Notifications still pass through the stored base class, with a history kept beside it.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {

bool HeadlessAppInfo::OpenURL(const std::string& url) {
    LogLine("Open URL " + url);
    openedUrls.push_back(url);
    return true;
}

void HeadlessDialogs::ShowMessage(const std::string& title, const std::string& text,
                                  const std::string& button) {
    LogLine("Message \"" + title + "\": " + text + " [" + button + "]");
    shown.push_back({title, text, {button}, std::nullopt});
}

void HeadlessDialogs::ShowDialog(const std::string& title, const std::string& text,
                                 const std::string& confirm, const std::string& cancel,
                                 std::function<void(bool)> onAnswer) {
    bool a = answer;
    // Queued answers are used up from the front: with true and false queued, the third dialog
    // falls back to `answer`, which stays set for later ones.
    if (!queuedAnswers.empty()) {
        a = queuedAnswers.front();
        queuedAnswers.erase(queuedAnswers.begin());
    }
    LogLine("Dialog \"" + title + "\": " + text + " [" + confirm + "] [" + cancel + "] -> " +
            (a ? confirm : cancel));
    shown.push_back({title, text, {confirm, cancel}, a});
    QueueAnswer(std::move(onAnswer), a);
}

int HeadlessNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& text,
                                    const std::string& smallIcon, Color color) {
    int id = StoredNotifications::Schedule(delaySeconds, title, text, smallIcon, color);
    // The base call must come first, since the entry is copied from the back of its list. The copy
    // is untouched by CancelAll.
    history.push_back(list_.back());
    return id;
}

void HeadlessNotifications::CancelAll() {
    ++cancelCount;
    StoredNotifications::CancelAll();
}

HeadlessPlatform InstallHeadlessPlatform(Runtime& runtime, HeadlessPlatformOptions options) {
    auto app = std::make_shared<HeadlessAppInfo>();
    app->dataDirectory = options.dataDirectory;
    app->version = options.version;
    app->SetNetworkReachable(options.networkReachable);
    auto dialogs = std::make_shared<HeadlessDialogs>();
    auto notifications = std::make_shared<HeadlessNotifications>(options.clock);
    // These raw pointers own nothing, so they are usable only while something else holds the
    // services after return.
    HeadlessPlatform installed{app.get(), dialogs.get(), notifications.get()};
    InstallPlatformServices(runtime, app, dialogs, notifications);
    return installed;
}

}  // namespace st
