#include "game/scenes/PlayScene.h"

#include <algorithm>
#include <memory>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Tile.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/scenes/BoardClip.h"
#include "game/scenes/PlayBoosterBar.h"
#include "game/scenes/PlayCanvas.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayPopups.h"
#include "game/scenes/PlayViewFit.h"
#include "game/ui/common/PopupComponents.h"
#include "game/ui/play/PieceHighlight.h"
#include "game/ui/play/PlayBoardView.h"

namespace st {

namespace {

constexpr int kFramedCells = 9;

const char* const kBackgroundSprite = "Sprites/PlayScene/Background";

}  // namespace

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register("Item", [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<Item>();
    });
    registry.Register("Tile", [](GameObject& target, const nlohmann::json& entry) -> Component* {
        auto* tile = target.AddComponent<Tile>();
        if (auto it = entry.find("borderPosition"); it != entry.end() && it->is_number())
            tile->borderPosition = it->get<float>();
        return tile;
    });
    registry.Register("Waffle", [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<Waffle>();
    });
    registry.Register("Cage", [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<Cage>();
    });
    registry.Register("Node", [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<Node>();
    });
    RegisterPopupComponents(registry);
}

void BuildPlayScene(Runtime& runtime) {
    RegisterBoardComponents(runtime.resources().components());

    // Entered straight from the command line, the managers do not exist yet.
    if (!LevelLoader::instance) runtime.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    if (!Configure::instance) runtime.CreateObject("Configure")->AddComponent<Configure>();
    if (!AudioManager::instance) runtime.CreateObject("AudioManager")->AddComponent<AudioManager>();
    LevelLoader* level = LevelLoader::instance;
    // Level 0 means none was chosen: the board loads the test level when it wakes.
    if (level && level->level != 0) level->LoadLevel(false);
    // First, so the camera frames the level the board has loaded.
    GameObject* boardObject = runtime.CreateObject("Board");
    Board* board = boardObject->AddComponent<Board>();
    boardObject->AddComponent<BoardClip>();

    const int columns = level ? level->column : kFramedCells;
    const int rows = level ? level->row : kFramedCells;
    const float aspect = float(runtime.screenWidth()) / float(std::max(1, runtime.screenHeight()));
    const PlayLayout layout = PlayLayout::For(columns, rows, aspect);

    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    // The board stays at the scene origin (the fall logic compares scene positions
    // with node positions); the camera looks a little above it instead.
    cameraObject->SetPosition({0, layout.cameraY, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = layout.cameraSize;
    camera->backgroundColor = Color::Rgb(58, 36, 84);
    runtime.SetMainCamera(camera);
    auto* fit = cameraObject->AddComponent<PlayViewFit>();
    fit->columns = columns;
    fit->rows = rows;

    // A background picture when the art has one; the camera's colour otherwise.
    if (runtime.resources().Resolve(kBackgroundSprite, {".png"})) {
        GameObject* background = runtime.CreateObject("Background");
        auto* renderer = background->AddComponent<SpriteRenderer>();
        renderer->sprite = LoadSprite(runtime, kBackgroundSprite);
        renderer->sortingLayer = SortingLayer::Background;
        fit->background = Ref<GameObject>(background);
    }
    fit->Apply(aspect);

    // The play theme starts silent and rises as the level comes in (when music is on).
    GameObject* musicObject = runtime.CreateObject("BackgroundMusic");
    auto* music = musicObject->AddComponent<AudioSource>();
    music->clip = LoadAudioClip(runtime, "Sounds/play_theme");
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->volume = 0;
    musicObject->AddComponent<BackgroundMusic>()->fadeInOnStart = true;
    music->Play();

    // The glow under the piece the finger is on, or the one a tap picked.
    GameObject* highlightObject = runtime.CreateObject("PieceHighlight");
    auto* highlight = highlightObject->AddComponent<PieceHighlight>();
    highlight->board = Ref<Board>(board);
    GameObject* glowObject = runtime.CreateObject("Glow", highlightObject);
    auto* glow = glowObject->AddComponent<SpriteRenderer>();
    glow->sprite = LoadSprite(runtime, "Sprites/Effects/cell_glow", {.pixelsPerUnit = 125});
    glow->sortingLayer = SortingLayer::Waffle;
    glow->sortingOrder = 50;
    glow->color = Color::Rgb(255, 240, 150);
    glowObject->SetActive(false);
    highlight->glow = Ref<SpriteRenderer>(glow);

    auto view = std::make_unique<PlayBoardView>(runtime);
    BuildPlayCanvas(runtime, layout, *view);
    BuildBoosterBar(runtime, *board, layout);
    AddPlayPopupOpeners(runtime, *board, *view);
    board->SetView(std::move(view));
}

}  // namespace st
