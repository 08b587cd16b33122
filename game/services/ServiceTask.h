#pragma once
// The answer of an outside service's asynchronous operation. The service fills
// it (from any thread); the game polls it once per frame from a sequence:
//   co_await WaitUntil([task] { return task->IsCompleted(); });
#include <atomic>
#include <memory>
#include <mutex>

namespace st {

template <class T>
class ServiceTask {
  public:
    bool IsCompleted() const { return done_.load(std::memory_order_acquire); }
    // The answer; meaningful once completed.
    T Result() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return result_;
    }
    void Complete(T result) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            result_ = std::move(result);
        }
        done_.store(true, std::memory_order_release);
    }
    static std::shared_ptr<ServiceTask> Done(T result) {
        auto task = std::make_shared<ServiceTask>();
        task->Complete(std::move(result));
        return task;
    }

  private:
    mutable std::mutex mutex_;
    T result_{};
    std::atomic<bool> done_{false};
};

}  // namespace st
