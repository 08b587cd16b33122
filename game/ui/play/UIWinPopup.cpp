#include "game/ui/play/UIWinPopup.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "game/ui/play/PopupParts.h"

namespace st {

void UIWinPopup::Awake() {
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    scoreText = PopupPart<Text>(popup, "ScoreText", "a Text");
    star1 = PopupPart<Image>(popup, "Star1", "an Image");
    star2 = PopupPart<Image>(popup, "Star2", "an Image");
    star3 = PopupPart<Image>(popup, "Star3", "an Image");
    buttonText = PopupPart<Text>(popup, "ButtonText", "a Text");
    Ref<UIWinPopup> self(this);
    BindLabelButton(buttonText.get(), [self] {
        if (UIWinPopup* p = self.get()) p->ReplayButtonClick();
    });
}

void UIWinPopup::OnEnable() {
    Instance = this;
}

void UIWinPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIWinPopup::Start() {
    if (const LevelLoader* level = LevelLoader::instance)
        if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level->level);
    const Board* board = Board::Instance;
    if (Text* t = scoreText.get()) t->text = std::to_string(board ? board->score : 0);
    ShowStars(board ? board->star : 0);
}

void UIWinPopup::ShowStars(int stars) {
    Image* images[] = {star1.get(), star2.get(), star3.get()};
    for (int k = 0; k < 3; ++k)
        if (images[k]) images[k]->gameObject()->SetActive(k < stars);
}

void UIWinPopup::ReplayButtonClick() {
    runtime().LoadScene("Play");
}

}  // namespace st
