#include "fuzz/FuzzBoard.h"

#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/RenderComponents.h"
#include "game/audio/AudioManager.h"
#include "game/board/FastForward.h"
#include "game/core/Configure.h"
#include "game/scenes/PlayScene.h"
#include "platform/headless/HeadlessAudio.h"

namespace st::fuzz {

namespace {
// Simulated seconds: a target popup ends well before the first; a swap's cascades
// before the second, even one the board cuts off at its bound of cascades
// (200 waves of a few tenths of a second each).
constexpr double kStartSeconds = 20;
constexpr double kSettleSeconds = 600;
}  // namespace

FuzzBoard& FuzzBoard::Get() {
    // Never destroyed: the runtime's objects outlive the statics they would unregister from.
    static FuzzBoard* world = new FuzzBoard;
    return *world;
}

FuzzBoard::FuzzBoard() {
    RuntimeOptions options;
    options.seed = 1;
    // The prefabs; pictures and sounds are not needed to play (a missing one is none).
    options.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                             std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
    runtime_ = std::make_unique<Runtime>(options);
    RegisterRenderComponents(runtime_->resources().components());
    RegisterBoardComponents(runtime_->resources().components());
    RegisterParticleComponents(runtime_->resources().components());
    loader_ = runtime_->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    runtime_->CreateObject("Configure")->AddComponent<Configure>();
    runtime_->CreateObject("AudioManager")->AddComponent<AudioManager>();
    host_ = std::make_unique<HeadlessHost>(*runtime_);
    host_->SetLooksSkipped(true);
    // The 60 Hz grid with quiet frames jumped, as the bots play.
    runtime_->SetFrameStep(1, kReferenceFps);
    host_->SetJumpQuietFrames(true);
    InstallHeadlessAudio(*runtime_);
    GameObject* cameraObject = runtime_->CreateObject("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 6;
    runtime_->SetMainCamera(camera);
    // The idle hint waits seconds for nothing here.
    Configure::instance->showHint = false;
}

bool FuzzBoard::Load(const std::string& text) {
    // Not a level of the game: its results are never kept.
    loader_->level = LevelLoader::kTestLevel - 1;
    // Each input names its own tiles, as if it were the first level of a run,
    // so an input plays the same whatever ran before it.
    loader_->names.clear();
    return loader_->LoadLevelText(text, "fuzz.json");
}

bool FuzzBoard::Start(uint64_t seed) {
    Clear();
    runtime_->Seed(seed);
    boardObject_ = runtime_->CreateObject("Board");
    board_ = boardObject_->AddComponent<Board>();
    runtime_->StepFrame();  // the scene start runs on the first frame
    return host_->RunUntil(
        [&] { return board_->state == GAME_STATE::WAITING_USER_SWAP && board_->Settled(); }, kStartSeconds);
}

bool FuzzBoard::Swipe(int i, int j, int di, int dj) {
    const Vec3 from = board_->NodeLocalPosition(i, j);
    const Vec3 to = board_->NodeLocalPosition(i + di, j + dj);
    host_->DragWorld(from, from + (to - from) * 0.5f, 4);
    runtime_->StepFrame();
    return host_->RunUntil([&] { return board_->Settled(); }, kSettleSeconds);
}

void FuzzBoard::Clear() {
    if (!boardObject_) return;
    runtime_->Destroy(boardObject_);
    boardObject_ = nullptr;
    board_ = nullptr;
    runtime_->StepFrame();  // flushes the board and the pieces it made
}

}  // namespace st::fuzz
