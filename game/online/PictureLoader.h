#pragma once
// Downloads a picture through the social service and makes a sprite of it. A
// download that brings no picture is tried again, after a pause that doubles
// each time up to a cap, and given up (one log line) after a bounded number of
// tries: a dead address costs a few requests, never a loop.
//   owner.StartCoroutine(LoadPicture(rt, url, {}, [](auto sprite) { ... }));
#include <functional>
#include <memory>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Sprite.h"

namespace st {

class Runtime;

struct PictureRetry {
    double firstDelay = 1;  // seconds before the second try
    double factor = 2;
    double maxDelay = 60;
    int maxAttempts = 8;
    // The pause after the `failed`-th failed try (1 based).
    double DelayAfter(int failed) const;
};

// Runs as a sequence of the behaviour that starts it, so it stops with it.
// `arrived` gets the sprite (made with `settings`; the same address gives the
// same texture) once a picture has come.
Coroutine LoadPicture(Runtime& runtime, std::string url, SpriteSettings settings,
                      std::function<void(std::shared_ptr<const Sprite>)> arrived, PictureRetry retry = {});

}  // namespace st
