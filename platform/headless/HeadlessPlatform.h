#pragma once
// Platform services for tests and bots: nothing leaves the process. Dialogs are
// logged and answered with an answer the test sets; opened URLs and scheduled
// notifications are recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace st {

class HeadlessAppInfo : public AppInfo {
  public:
    bool OpenURL(const std::string& url) override;
    std::vector<std::string> openedUrls;
};

struct ShownDialog {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // one for a message box, two for a dialog
    std::optional<bool> answer;        // given to a two-button dialog
};

class HeadlessDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& title, const std::string& text,
                     const std::string& button = "OK") override;
    void ShowDialog(const std::string& title, const std::string& text, const std::string& confirm,
                    const std::string& cancel, std::function<void(bool)> onAnswer) override;

    // What the next two-button dialogs answer: queued answers first, then `answer`.
    bool answer = false;
    std::vector<bool> queuedAnswers;
    std::vector<ShownDialog> shown;
};

class HeadlessNotifications : public StoredNotifications {
  public:
    using StoredNotifications::StoredNotifications;
    int Schedule(double delaySeconds, const std::string& title, const std::string& text,
                 const std::string& smallIcon, Color color) override;
    // Every notification ever scheduled, cancelled or not.
    std::vector<LocalNotification> history;
    int cancelCount = 0;
    void CancelAll() override;
};

struct HeadlessPlatformOptions {
    std::filesystem::path dataDirectory;
    bool networkReachable = false;
    std::string version = "0.1.0";
    LocalNotifications::Clock clock;  // none: the system clock
};

struct HeadlessPlatform {
    HeadlessAppInfo* app = nullptr;
    HeadlessDialogs* dialogs = nullptr;
    HeadlessNotifications* notifications = nullptr;
};

// Sets the three services on the runtime and hooks dialog answers to its frame loop.
HeadlessPlatform InstallHeadlessPlatform(Runtime& runtime, HeadlessPlatformOptions options = {});

}  // namespace st
