#include "game/ui/play/UILosePopup.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "game/ui/play/PopupParts.h"

namespace st {

void UILosePopup::Awake() {
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    scoreText = PopupPart<Text>(popup, "ScoreText", "a Text");
    buttonText = PopupPart<Text>(popup, "ButtonText", "a Text");
    Ref<UILosePopup> self(this);
    BindLabelButton(buttonText.get(), [self] {
        if (UILosePopup* p = self.get()) p->ReplayButtonClick();
    });
}

void UILosePopup::OnEnable() {
    Instance = this;
}

void UILosePopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UILosePopup::Start() {
    if (const LevelLoader* level = LevelLoader::instance)
        if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level->level);
    const Board* board = Board::Instance;
    if (Text* t = scoreText.get()) t->text = std::to_string(board ? board->score : 0);
}

void UILosePopup::ReplayButtonClick() {
    runtime().LoadScene("Play");
}

}  // namespace st
