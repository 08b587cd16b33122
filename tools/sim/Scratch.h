#pragma once
// A second game of the same level for a bot to try moves on. It runs on a thread
// of its own: the game's managers and the board are reached through the current
// runtime (their `instance` fields are per runtime), and a runtime of its own
// thread stays current there whatever the bot's thread steps.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "tools/sim/PlaySession.h"

namespace st::sim {

class Scratch {
  public:
    explicit Scratch(int stepFps);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // A fresh game of `level` with the player's turn waiting. Every bot game starts
    // with one, so what a game tries never depends on the games before it.
    void NewGame(int level);
    // Runs `work` on the scratch thread with its session and waits for it.
    void Call(const std::function<void(PlaySession&)>& work);

    // What the scratch game has cost so far: swipes played and CPU seconds.
    int64_t swipes() const { return swipes_; }
    double cpuSeconds() const { return cpuSeconds_; }

  private:
    void Serve();
    void Post(std::function<void()> task);

    int stepFps_;
    std::unique_ptr<PlaySession> session_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> task_;
    bool busy_ = false, quit_ = false;
    std::exception_ptr failure_;
    int64_t swipes_ = 0;
    double cpuSeconds_ = 0;
    std::thread thread_;
};

}  // namespace st::sim
