/*
 * Fetches a picture over several tries, waiting between them without blocking the frame loop. A
 * try counts as failed when the download fails or when its bytes do not make a sprite.
 */
#include "game/online/PictureLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/online/OnlineServices.h"

namespace st {

double PictureRetry::DelayAfter(int failed) const {
    // With the defaults the pauses run 1, 2, 4, 8, 16 and 32 seconds, and the seventh, 64, is cut
    // to 60. A `failed` below 1 counts as 1.
    return std::min(maxDelay, firstDelay * std::pow(factor, std::max(0, failed - 1)));
}

Coroutine LoadPicture(Runtime& runtime, std::string url, SpriteSettings settings,
                      std::function<void(std::shared_ptr<const Sprite>)> arrived, PictureRetry retry) {
    struct Attempt {
        bool done = false, ok = false;
        std::string bytes;
    };
    for (int attempt = 1; attempt <= retry.maxAttempts; ++attempt) {
        SocialService* social = runtime.GetService<SocialService>();
        if (!social || url.empty()) co_return;
        // Shared with the callback, which may still write its answer after this sequence was
        // stopped and its frame is gone.
        auto state = std::make_shared<Attempt>();
        social->DownloadPicture(url, [state](bool ok, const std::string& bytes) {
            state->done = true;
            state->ok = ok;
            state->bytes = bytes;
        });
        // The state lives in this frame; the wait sees it through a plain pointer
        // (g++ 12 destroys a temporary that owns something twice in a co_await).
        const Attempt* waiting = state.get();
        co_await WaitUntil([waiting] { return waiting->done; });
        if (state->ok) {
            std::string why;
            if (auto sprite = Sprites(runtime).FromMemory(url, std::move(state->bytes), settings, &why)) {
                if (arrived) arrived(sprite);
                co_return;
            }
        }
        // No pause follows the last try, so giving up is logged at once.
        if (attempt < retry.maxAttempts) co_await WaitForSeconds(retry.DelayAfter(attempt));
    }
    LogLine("Picture not downloaded after " + std::to_string(retry.maxAttempts) + " tries: " + url);
}

}  // namespace st
