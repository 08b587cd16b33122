#pragma once
// Platform services the game calls: application info, native dialogs and local
// notifications. Each is an interface set on the runtime as a service
// (rt.SetService<AppInfo>(...)); the desktop host installs the SDL ones
// (platform/sdl/SdlPlatform.h), tests and bots the headless ones
// (platform/headless/HeadlessPlatform.h).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace st {

class Component;
class Runtime;

class AppInfo {
  public:
    virtual ~AppInfo() = default;

    std::string productName = "Sugar Tide";
    std::string version = "0.1.0";
    std::string identifier = "com.sugartide.game";
    // Where the player's files live (preferences, player data, notifications).
    std::filesystem::path dataDirectory;

    // Asks the host to end the application after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a web page or store page outside the game. False when it could not be opened.
    virtual bool OpenURL(const std::string& url) = 0;

    // The game is offline-first: nothing reports the network as reachable
    // unless a setting turns it on.
    bool IsNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Hooks the host calls when the application is paused or resumed (paused =
    // true / false) and when it is about to quit. A hook with an owner is
    // skipped and dropped once the owner is destroyed.
    using HookId = uint64_t;
    HookId AddPauseHook(std::function<void(bool paused)> hook, Component* owner = nullptr);
    HookId AddQuitHook(std::function<void()> hook, Component* owner = nullptr);
    void RemoveHook(HookId id);
    void NotifyPause(bool paused);
    void NotifyQuit();

  private:
    template <class F>
    struct Hook {
        HookId id;
        F fn;
        Ref<Component> owner;
        bool hasOwner;
    };
    template <class F, class... Args>
    void Run(std::vector<Hook<F>>& hooks, Args... args);
    std::vector<Hook<std::function<void(bool)>>> pauseHooks_;
    std::vector<Hook<std::function<void()>>> quitHooks_;
    HookId nextHook_ = 1;
    bool quitRequested_ = false;
    bool networkReachable_ = false;
};

// Native dialogs. Answers come back on the game thread from the frame loop
// (never from inside the Show call), so a callback may change the scene. A
// callback that captures a component should hold a Ref to it.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Title, text and one button; the game waits for nothing.
    virtual void ShowMessage(const std::string& title, const std::string& text,
                             const std::string& button = "OK") = 0;
    // Two buttons; the answer is true for `confirm`, false for `cancel` (or the dialog closed).
    virtual void ShowDialog(const std::string& title, const std::string& text, const std::string& confirm,
                            const std::string& cancel, std::function<void(bool confirmed)> onAnswer) = 0;

    // Delivers the answers given since the last call. The install functions hook it to the frame loop.
    void DeliverAnswers();
    size_t pendingAnswers() const { return answers_.size(); }

  protected:
    void QueueAnswer(std::function<void(bool)> onAnswer, bool confirmed);

  private:
    std::vector<std::pair<std::function<void(bool)>, bool>> answers_;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;  // name of the small icon resource, "icon_small"
    Color color;            // accent colour of the notification
    int64_t fireAt = 0;     // Unix time in seconds
};

// Reminders shown by the system while the game is closed ("your lives are full").
class LocalNotifications {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    virtual ~LocalNotifications() = default;

    // Returns the id of the new notification.
    virtual int Schedule(double delaySeconds, const std::string& title, const std::string& text,
                         const std::string& smallIcon, Color color) = 0;
    virtual void CancelAll() = 0;
    // The ones still to fire, soonest first.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
};

// Notifications kept in memory, timed by a clock the caller may replace (tests
// move it to see reminders fall due). Subclasses persist them in Changed().
class StoredNotifications : public LocalNotifications {
  public:
    // No clock: the system clock.
    explicit StoredNotifications(Clock clock = {});

    int Schedule(double delaySeconds, const std::string& title, const std::string& text,
                 const std::string& smallIcon, Color color) override;
    void CancelAll() override;
    std::vector<LocalNotification> Scheduled() const override;
    void SetClock(Clock clock);
    int64_t Now() const;

  protected:
    virtual void Changed() {}
    std::vector<LocalNotification> list_;  // in order of scheduling; past ones are dropped on change
    int nextId_ = 1;

  private:
    Clock clock_;
};

// Sets the three services on the runtime and delivers dialog answers from its frame loop.
void InstallPlatformServices(Runtime& runtime, std::shared_ptr<AppInfo> app, std::shared_ptr<Dialogs> dialogs,
                             std::shared_ptr<LocalNotifications> notifications);

// The wall clock of the platform layer as Unix seconds.
int64_t UnixSeconds(std::chrono::system_clock::time_point t);

}  // namespace st
