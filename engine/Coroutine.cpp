/*
 * Runs timed sequences by keeping one entry for each and resuming it in the matching frame-loop
 * phase. Start runs a sequence straight to its first wait, which records on the entry what to
 * resume and when. Each phase pass then checks the entries and resumes those that are ready.
 * Stopping only sets a flag; the frames are destroyed in Sweep or with the scheduler, so a
 * sequence can be stopped while it is running.
 */
#include "engine/Coroutine.h"

#include <algorithm>

#include "engine/Object.h"

namespace st {

void detail::WaitBase::Record(Coroutine::Handle h, WaitKind kind, Ticks duration,
                              std::function<bool()> pred) {
    CoroutineEntry* e = h.promise().entry;
    if (!e) std::terminate();  // a sequence must be started with StartCoroutine
    const Time& t = e->scheduler->time();
    // The innermost frame is stored, so a pass resumes the nested sequence directly and not the
    // outer one awaiting it.
    e->leaf = h;
    e->wait = kind;
    e->until = t.now + duration;
    e->issuedFrame = t.frameCount;
    e->issuedSerial = e->scheduler->serial();
    e->predicate = std::move(pred);
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e->top) e->top.destroy();
}

CoroutineId CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->hasOwner = owner != nullptr;
    entry->top = handle;
    entry->leaf = handle;
    entry->scheduler = this;
    // Must be set before the first Resume, because Record ends the program if it finds no entry.
    handle.promise().entry = entry.get();
    CoroutineEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*raw);
    return raw->id;
}

void CoroutineScheduler::Resume(CoroutineEntry& e) {
    // Cleared before resuming, because the sequence records its next wait during the call and a
    // later reset would erase it.
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.running = true;
    auto leaf = e.leaf;
    leaf.resume();
    // e may not be touched if the vector reallocated: entries are heap-allocated, so it is safe.
    e.running = false;
}

void CoroutineScheduler::Stop(CoroutineId id) {
    // Only marks the entry, since the caller may be the very sequence being stopped.
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
}

void CoroutineScheduler::StopAllOf(const Component* owner) {
    // Sequences started without an owner never match, not even for a null argument.
    for (auto& e : entries_)
        if (e->hasOwner && e->owner.get() == owner) e->stopped = true;
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->done && !e->stopped;
    return false;
}

size_t CoroutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->done && !e->stopped) ++n;
    return n;
}

bool CoroutineScheduler::HasWaiting(WaitKind kind) const {
    for (auto& e : entries_)
        if (!e->done && !e->stopped && e->wait == kind) return true;
    return false;
}

Ticks CoroutineScheduler::NextDue(Ticks now) const {
    Ticks due = kNever;
    for (auto& e : entries_) {
        if (e->done || e->stopped) continue;
        if (e->hasOwner) {
            const Component* owner = e->owner.get();
            if (!owner) continue;  // stops at its next pass without running
            if (owner->ChangesOnlyLooks()) continue;
        }
        // A timed wait that is already over counts as due on the next tick: at now = 100, an end
        // of 250 gives 250 and an end of 80 gives 101.
        const Ticks at = e->wait == WaitKind::Seconds ? std::max(e->until, now + 1) : now + 1;
        due = std::min(due, at);
    }
    return due;
}

void CoroutineScheduler::Resume(WaitKind phase) {
    ++serial_;
    const uint64_t passSerial = serial_;
    const size_t count = entries_.size();  // sequences started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        CoroutineEntry& e = *entries_[i];
        if (e.done || e.stopped || e.running) continue;
        if (e.hasOwner) {
            Component* owner = e.owner.get();
            if (!owner || owner->pendingDestroy_ || !owner->gameObject() ||
                !owner->gameObject()->activeInHierarchy()) {
                // Deactivation ends the sequence for good; activating the object again does not
                // revive it.
                e.stopped = true;
                continue;
            }
        }
        // A wait recorded during this pass carries its serial and is left for a later one.
        if (e.issuedSerial >= passSerial) continue;
        bool ready = false;
        switch (e.wait) {
            case WaitKind::Seconds:
                // The frame check makes even a wait of 0 seconds last until a later frame.
                ready =
                    phase == WaitKind::NextFrame && time_.frameCount > e.issuedFrame && time_.now >= e.until;
                break;
            case WaitKind::NextFrame:
                ready = phase == WaitKind::NextFrame && time_.frameCount > e.issuedFrame;
                break;
            case WaitKind::Until:
                ready = phase == WaitKind::NextFrame && time_.frameCount > e.issuedFrame && e.predicate &&
                        e.predicate();
                break;
            case WaitKind::EndOfFrame:
                // With no frame check, a wait issued earlier in a frame can end in that same
                // frame.
                ready = phase == WaitKind::EndOfFrame;
                break;
            case WaitKind::FixedUpdate:
                ready = phase == WaitKind::FixedUpdate;
                break;
            case WaitKind::None:
                break;
        }
        if (ready) Resume(e);
    }
}

void CoroutineScheduler::ResumeFrameWaits() {
    Resume(WaitKind::NextFrame);
}
void CoroutineScheduler::ResumeEndOfFrame() {
    Resume(WaitKind::EndOfFrame);
}
void CoroutineScheduler::ResumeFixedUpdate() {
    Resume(WaitKind::FixedUpdate);
}

void CoroutineScheduler::Sweep() {
    for (auto& e : entries_) {
        if (e->running || e->done || e->stopped) continue;
        if (e->hasOwner) {
            Component* owner = e->owner.get();
            if (!owner || owner->pendingDestroy_ || !owner->gameObject() ||
                !owner->gameObject()->activeInHierarchy())
                e->stopped = true;
        }
    }
    // Closes the gaps in place and keeps the order: if the second of three entries is finished,
    // the third moves to slot 1 and the size becomes 2.
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        auto& e = entries_[r];
        // A frame that is still executing must not be destroyed, so a running entry is kept for a
        // later sweep.
        if ((e->done || e->stopped) && !e->running) {
            // Destroying the top frame destroys the nested frames it holds.
            if (e->top) e->top.destroy();
            e->top = {};
            continue;
        }
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
}

}  // namespace st
