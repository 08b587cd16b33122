#pragma once
// Timed sequences as C++20 coroutines.
//
//   Coroutine Board::DestroyMatches() {
//       co_await WaitForSeconds(0.1);
//       co_await WaitUntil([this] { return droppingItems == 0; });
//       co_await OtherSequence();   // runs nested, continues when it ends
//   }
//   StartCoroutine(DestroyMatches());
//
// A sequence belongs to the behaviour that started it and stops (its frame is
// destroyed, never resumed) when that behaviour is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace st {

class Component;
class CoroutineScheduler;
using CoroutineId = uint64_t;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedUpdate, Until };

struct CoroutineEntry {
    CoroutineId id = 0;
    Ref<Component> owner;
    bool hasOwner = false;
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;  // the innermost frame that is waiting
    WaitKind wait = WaitKind::None;
    Ticks until = 0;
    int64_t issuedFrame = 0;
    uint64_t issuedSerial = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    bool running = false;
    CoroutineScheduler* scheduler = nullptr;
};

class [[nodiscard]] Coroutine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.entry) p.entry->done = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        CoroutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Coroutine() {
        if (h_) h_.destroy();
    }

    // Awaiting a sequence runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().entry = parent.promise().entry;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

namespace detail {
// Every leaf wait records itself on the entry of the sequence it runs in.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void Record(Coroutine::Handle h, WaitKind kind, Ticks duration, std::function<bool()> pred);
};
}  // namespace detail

struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Coroutine::Handle h) { Record(h, WaitKind::Seconds, SecondsToTicks(seconds), {}); }
};
struct NextFrame : detail::WaitBase {
    void await_suspend(Coroutine::Handle h) { Record(h, WaitKind::NextFrame, 0, {}); }
};
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Coroutine::Handle h) { Record(h, WaitKind::EndOfFrame, 0, {}); }
};
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Coroutine::Handle h) { Record(h, WaitKind::FixedUpdate, 0, {}); }
};
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Coroutine::Handle h) { Record(h, WaitKind::Until, 0, std::move(pred)); }
};

// Owned by the runtime; resumes sequences in the frame-loop phases.
class CoroutineScheduler {
  public:
    CoroutineScheduler(const Time& time) : time_(time) {}
    ~CoroutineScheduler();

    CoroutineId Start(Component* owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAllOf(const Component* owner);
    bool IsRunning(CoroutineId id) const;
    size_t Count() const;
    // Whether a running sequence waits in this way.
    bool HasWaiting(WaitKind kind) const;
    // The earliest time a sequence that can change the game resumes: its timed wait's
    // end, or just after `now` for a wait on frames; kNever when none waits.
    Ticks NextDue(Ticks now) const;

    // Frame-loop phases.
    void ResumeFrameWaits();  // seconds, next frame, until
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();
    // Drops finished sequences and those whose owner is gone.
    void Sweep();

    uint64_t serial() const { return serial_; }
    const Time& time() const { return time_; }

  private:
    void Resume(CoroutineEntry& e);
    void Resume(WaitKind phase);
    const Time& time_;
    std::vector<std::unique_ptr<CoroutineEntry>> entries_;
    CoroutineId nextId_ = 1;
    uint64_t serial_ = 1;
};

}  // namespace st
