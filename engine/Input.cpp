/*
 * Turns the pointer, key and back events queued between frames into the state the game reads
 * during one frame. BeginFrame first ages the touches of the last frame, then replays the queue in
 * arrival order, so the state holds still until the next call. One finger at a time also drives
 * the mouse position and button 0.
 */
#include "engine/Input.h"

#include <algorithm>

namespace st {

void Input::QueuePointer(int fingerId, TouchPhase phase, Vec2 screen) {
    queued_.push_back({fingerId, phase, screen});
}

bool Input::GetKeyDown(int key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    // Ended touches leave; the rest become stationary until they move again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    if (up_) held_ = false;
    if (down_) held_ = true;
    down_ = up_ = false;

    for (const Event& e : queued_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end())
                touches_.push_back({e.fingerId, TouchPhase::Began, e.position});
            else
                *it = {e.fingerId, TouchPhase::Began, e.position};
            // A finger already down does not take over when the primary one lifts; the next Began
            // does.
            if (primaryFinger_ < 0) {
                primaryFinger_ = e.fingerId;
                down_ = true;
                mouse_ = e.position;
            }
        } else if (it != touches_.end()) {
            it->position = e.position;
            // A press that moves within the same frame stays Began, or the game would miss it.
            if (it->phase != TouchPhase::Began || e.phase != TouchPhase::Moved) it->phase = e.phase;
            if (e.fingerId == primaryFinger_) {
                mouse_ = e.position;
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                    up_ = true;
                    primaryFinger_ = -1;
                }
            }
        } else if (e.phase == TouchPhase::Moved && primaryFinger_ < 0) {
            mouse_ = e.position;  // hover
        }
    }
    queued_.clear();
    back_ = queuedBack_;
    queuedBack_ = false;
    // Last frame's keys go into the queue and are cleared there, so a key reads as down for one
    // frame.
    keys_.swap(queuedKeys_);
    queuedKeys_.clear();
}

}  // namespace st
