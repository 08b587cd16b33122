#pragma once
// Touches, the mouse as one touch, and the back key. Hosts queue events between
// frames; the game reads the state of the current frame.
#include <vector>

#include "engine/Math.h"

namespace st {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels of the game view, origin at the top left
};

class Input {
  public:
    // --- host side ---
    void QueuePointer(int fingerId, TouchPhase phase, Vec2 screen);
    void QueueBackKey() { queuedBack_ = true; }
    void QueueKey(int key) { queuedKeys_.push_back(key); }
    // Applied by the runtime at the start of each frame.
    void BeginFrame();

    // --- game side ---
    int touchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[size_t(index)]; }
    // The first finger (or the mouse) as a mouse button 0.
    bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
    bool GetMouseButton(int button) const { return button == 0 && (held_ || down_); }
    bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
    Vec2 mousePosition() const { return mouse_; }
    bool GetBackKeyDown() const { return back_; }
    bool GetKeyDown(int key) const;
    // Nothing touched, held, pressed or waiting to be applied.
    bool Quiet() const {
        return queued_.empty() && !queuedBack_ && queuedKeys_.empty() && touches_.empty() && keys_.empty() &&
               !down_ && !held_ && !up_ && !back_;
    }

  private:
    struct Event {
        int fingerId;
        TouchPhase phase;
        Vec2 position;
    };
    std::vector<Event> queued_;
    bool queuedBack_ = false;
    std::vector<int> queuedKeys_;
    std::vector<Touch> touches_;
    std::vector<int> keys_;
    bool down_ = false, held_ = false, up_ = false, back_ = false;
    int primaryFinger_ = -1;
    Vec2 mouse_;
};

}  // namespace st
