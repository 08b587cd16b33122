#pragma once
// The play scene of a level with its screen canvas "Canvas" (or without it), for
// opening its popups.
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/core/PopupNames.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/play/PlayBoardView.h"
#include "platform/headless/HeadlessHost.h"

namespace st::test {

class PlayPopupWorld {
  public:
    explicit PlayPopupWorld(int level = 1, bool withCanvas = true)
        : game_(Options(level)), host_(game_.runtime()) {
        Configure::rateIncrementer = 0;
        runtime().LoadScene("Play");
        runtime().StepFrame();
        // The level opens with its own target popup: the tests start once it has gone.
        host_.RunUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
        // The scene brings its own canvas; a world without one takes it away.
        canvas_ = runtime().Find("Canvas");
        if (!withCanvas && canvas_) {
            runtime().Destroy(canvas_);
            runtime().StepFrame();
            canvas_ = nullptr;
        } else if (withCanvas && !canvas_) {
            AddCanvas();
        }
    }
    ~PlayPopupWorld() { Configure::rateIncrementer = 0; }

    Runtime& runtime() { return game_.runtime(); }
    HeadlessHost& host() { return host_; }
    Board& board() { return *Board::Instance; }
    // The play scene's opener of popup `name` (a PopupName).
    PopupOpener* opener(std::string_view name) { return PlayBoardView::Of(board())->Opener(name); }

    GameObject* AddCanvas() {
        canvas_ = runtime().CreateObject("Canvas");
        canvas_->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
        return canvas_;
    }
    GameObject* canvas() const { return canvas_; }

    void RunSeconds(double seconds) { host_.RunFrames(int64_t(seconds * 60 + 0.5)); }
    // Where the small test popups live (Popups/RatePopup and others).
    void AddFixtureResources() {
        runtime().resources().AddRoot(std::string(SUGARTIDE_TEST_DIR) + "/fixtures");
    }
    GameObject* Find(std::string_view path) { return runtime().Find(path); }

  private:
    static GameSetupOptions Options(int level) {
        GameSetupOptions options;
        options.seed = 7;
        options.level = level;
        return options;
    }
    Game game_;
    HeadlessHost host_;
    GameObject* canvas_ = nullptr;
};

}  // namespace st::test
