/*
 * Keeps a trial game on a thread of its own and runs work there one task at a time. NewGame and
 * Call hand a closure to Post, which wakes Serve and blocks until the closure has run, so the
 * caller and the session do not run at once. mutex_ guards the handover, and the costs are added
 * before Post returns.
 */
#include "tools/sim/Scratch.h"

#include <stdexcept>

namespace st::sim {

// thread_ is declared last, so the members Serve uses exist before the thread starts.
Scratch::Scratch(int stepFps) : stepFps_(stepFps), thread_([this] { Serve(); }) {}

Scratch::~Scratch() {
    // The session is made and destroyed on its own thread.
    Post([this] { session_.reset(); });
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Scratch::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || busy_; });
        if (busy_) {
            auto task = std::move(task_);
            lock.unlock();
            std::exception_ptr failure;
            const double cpu = ThreadCpuSeconds();
            const int64_t swipes = session_ ? session_->swipes() : 0;
            try {
                task();
            } catch (...) {
                failure = std::current_exception();
            }
            const double used = ThreadCpuSeconds() - cpu;
            const int64_t swiped = session_ ? session_->swipes() - swipes : 0;
            lock.lock();
            cpuSeconds_ += used;
            // When a new session counts from 0 after one that reached 40, the difference of -40 is
            // added as 0.
            swipes_ += std::max<int64_t>(0, swiped);
            failure_ = failure;
            busy_ = false;
            done_.notify_one();
            continue;
        }
        if (quit_) return;
    }
}

void Scratch::Post(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    task_ = std::move(task);
    busy_ = true;
    wake_.notify_one();
    done_.wait(lock, [this] { return !busy_; });
    if (failure_) {
        auto failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void Scratch::NewGame(int level) {
    Post([this, level] {
        session_.reset();
        session_ = std::make_unique<PlaySession>(level, 1, stepFps_);
        session_->Start();
    });
}

void Scratch::Call(const std::function<void(PlaySession&)>& work) {
    Post([this, &work] {
        if (!session_) throw std::logic_error("scratch game used before NewGame");
        work(*session_);
    });
}

}  // namespace st::sim
