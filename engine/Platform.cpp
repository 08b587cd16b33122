/*
 * Implements the shared parts of three platform services: pause and quit hooks, queued dialog
 * answers and a list of timed notifications. InstallPlatformServices sets them on the runtime and
 * adds the frame hook that drains the answer queue. Hooks and answers run from a list apart from
 * the member one, so a callback can change the original while it runs.
 */
#include "engine/Platform.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace st {

AppInfo::HookId AppInfo::AddPauseHook(std::function<void(bool)> hook, Component* owner) {
    // The flag tells a hook made without an owner from one whose owner is gone, as both hold an
    // empty Ref. Pause and quit hooks draw ids from one counter, so RemoveHook can search both
    // lists with no mix-up.
    pauseHooks_.push_back({nextHook_, std::move(hook), Ref<Component>(owner), owner != nullptr});
    return nextHook_++;
}

AppInfo::HookId AppInfo::AddQuitHook(std::function<void()> hook, Component* owner) {
    quitHooks_.push_back({nextHook_, std::move(hook), Ref<Component>(owner), owner != nullptr});
    return nextHook_++;
}

void AppInfo::RemoveHook(HookId id) {
    std::erase_if(pauseHooks_, [id](const auto& h) { return h.id == id; });
    std::erase_if(quitHooks_, [id](const auto& h) { return h.id == id; });
}

template <class F, class... Args>
void AppInfo::Run(std::vector<Hook<F>>& hooks, Args... args) {
    std::erase_if(hooks, [](const Hook<F>& h) { return h.hasOwner && !h.owner; });
    // A copy: a hook may add or remove hooks.
    auto snapshot = hooks;
    // Both checks are repeated for each hook because an earlier one may have destroyed this owner
    // or removed this id. A hook added during the run is not in the snapshot and waits for the
    // next one.
    for (auto& h : snapshot) {
        if (h.hasOwner && !h.owner) continue;
        if (std::none_of(hooks.begin(), hooks.end(), [&](const Hook<F>& k) { return k.id == h.id; }))
            continue;
        h.fn(args...);
    }
}

void AppInfo::NotifyPause(bool paused) {
    Run(pauseHooks_, paused);
}
void AppInfo::NotifyQuit() {
    Run(quitHooks_);
}

void Dialogs::QueueAnswer(std::function<void(bool)> onAnswer, bool confirmed) {
    if (onAnswer) answers_.emplace_back(std::move(onAnswer), confirmed);
}

void Dialogs::DeliverAnswers() {
    // An answer may open another dialog; that one waits for the next delivery.
    auto due = std::move(answers_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks queue into
    // it.
    answers_.clear();
    for (auto& [fn, confirmed] : due) fn(confirmed);
}

StoredNotifications::StoredNotifications(Clock clock) {
    SetClock(std::move(clock));
}

void StoredNotifications::SetClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); });
}

int64_t StoredNotifications::Now() const {
    return UnixSeconds(clock_());
}

int StoredNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& text,
                                  const std::string& smallIcon, Color color) {
    int64_t now = Now();
    // A notification due exactly now counts as fired, which matches the strict comparison in
    // Scheduled().
    std::erase_if(list_, [now](const LocalNotification& n) { return n.fireAt <= now; });
    LocalNotification n;
    n.id = nextId_++;
    n.title = title;
    n.text = text;
    n.smallIcon = smallIcon;
    n.color = color;
    // Whole seconds, never in the past, at most ten years ahead.
    double delay = std::isfinite(delaySeconds) ? std::clamp(delaySeconds, 0.0, 315360000.0) : 0.0;
    // Rounds up: at now = 1000 a delay of 1.2 fires at 1002. A delay of 0 or less gives 1000,
    // which Scheduled() already leaves out.
    n.fireAt = now + int64_t(std::ceil(delay));
    list_.push_back(n);
    Changed();
    return n.id;
}

void StoredNotifications::CancelAll() {
    list_.clear();
    Changed();
}

std::vector<LocalNotification> StoredNotifications::Scheduled() const {
    int64_t now = Now();
    std::vector<LocalNotification> out;
    for (auto& n : list_)
        if (n.fireAt > now) out.push_back(n);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.fireAt < b.fireAt; });
    return out;
}

int64_t UnixSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

void InstallPlatformServices(Runtime& runtime, std::shared_ptr<AppInfo> app, std::shared_ptr<Dialogs> dialogs,
                             std::shared_ptr<LocalNotifications> notifications) {
    // Taken before the move below empties `dialogs`. Being weak, it lets the hook outlast the
    // service without keeping it alive.
    std::weak_ptr<Dialogs> weak = dialogs;
    runtime.SetService<AppInfo>(std::move(app));
    runtime.SetService<Dialogs>(std::move(dialogs));
    runtime.SetService<LocalNotifications>(std::move(notifications));
    runtime.AddFrameHook([weak](Runtime&) {
        if (auto d = weak.lock()) d->DeliverAnswers();
    });
}

}  // namespace st
