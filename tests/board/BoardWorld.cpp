/*
 * Sets up a headless game around one board, drives it and reads it back. A text picture becomes
 * level JSON, the loader takes that or a fixture, and the board is then built bare or started
 * through the real scene start. From there the scripted host supplies touches and frames, while a
 * frame hook and the headless audio record popups and sounds. Load a level before building, and
 * build before touching any cell, since those calls go straight through the board pointer.
 */
#include "BoardWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/RenderComponents.h"
#include "game/audio/AudioManager.h"
#include "game/board/BoardInvariants.h"
#include "game/board/Cage.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/TileNames.h"
#include "game/scenes/PlayCanvas.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayPopups.h"
#include "game/scenes/PlayScene.h"
#include "game/ui/play/PlayBoardView.h"

namespace st::test {

namespace {

// Anything but '.' and '_' gets a light tile, so a piece's character also lays the tile beneath
// it.
const char* CellTile(char c) {
    switch (c) {
        case '.':
            return "none_tile";
        case '_':
            return "pass_through_tile";
        default:
            return "light_tile";
    }
}

// '.', '_' and '0' have no entry and give null, which CellValue turns into 0, an empty place in
// the item layer.
const char* CellItem(char c) {
    switch (c) {
        case '1':
            return "blue";
        case '2':
            return "green";
        case '3':
            return "orange";
        case '4':
            return "purple";
        case '5':
            return "red";
        case '6':
            return "yellow";
        case '*':
            return "random_item";
        case 'g':
            return "blue_gingerbread";
        case 'M':
            return "marshmallow";
        case 'R':
            return "rainbow";
        case 'C':
            return "chocolate_1";
        case 'k':
            return "blue_rock_candy";
        case 'N':
            return "collectible_9";
        case 'A':
            return "collectible_10";
        case 'B':
            return "collectible_11";
        // Blue breakers, for the combinations.
        case 'c':
            return "blue_column_breaker";
        case 'r':
            return "blue_row_breaker";
        case 'b':
            return "blue_bomb_breaker";
        case 'x':
            return "blue_x_breaker";
        default:
            return nullptr;
    }
}

// Level data counts tiles from the firstgid of 1 that LevelText writes, so id 0 is stored as 1 and
// 0 stays free for nothing.
int CellValue(const char* name) {
    return name ? TileNames::IdOf(name) + 1 : 0;
}

}  // namespace

std::string LevelText(const Picture& picture) {
    using nlohmann::json;
    // The cookie target asks for the first colour the picture enables.
    int targetColor = 1;
    // The flags sit at even positions with commas between: in "0,1,1,1,1,1" the first '1' is at p
    // = 2, which gives colour 2. With no flag set the target stays at colour 1.
    for (size_t p = 0; p < picture.cookies.size(); p += 2)
        if (picture.cookies[p] == '1') {
            targetColor = int(p / 2) + 1;
            break;
        }
    const int rows = int(picture.rows.size());
    // The width comes from the first row, so the rows must be equally long: the layers are flat
    // lists, and a short row would shift the cells after it.
    const int columns = rows ? int(picture.rows[0].size()) : 0;
    json tiles = json::object();
    auto set = TileNames::TileSet();
    for (size_t id = 0; id < set.size(); ++id)
        tiles[std::to_string(id)] = {{"image", std::string(set[id]) + ".png"}};
    json tile = json::array(), item = json::array(), empty = json::array();
    for (const auto& row : picture.rows) {
        for (char c : row) {
            tile.push_back(CellValue(CellTile(c)));
            item.push_back(CellValue(CellItem(c)));
            empty.push_back(0);
        }
    }
    json level = {
        {"width", columns},
        {"height", rows},
        {"tilesets", json::array({{{"firstgid", 1}, {"tiles", tiles}}})},
        {"layers", json::array({{{"name", "tile_layer"}, {"data", tile}},
                                {{"name", "waffle_layer"}, {"data", empty}},
                                {{"name", "item_layer"}, {"data", item}},
                                {{"name", "cage_layer"}, {"data", empty}}})},
        {"properties",
         {{"cookies", picture.cookies},
          {"cookies_weight", "1,1,1,1,1,1"},
          {"moves", "20"},
          {"target_1", "2,10," + std::to_string(targetColor)},
          {"target_2", ""},
          {"target_3", ""},
          {"target_4", ""},
          {"score_1_star", "100"},
          {"score_2_star", "200"},
          {"score_3_star", "300"},
          {"cake", "1"},
          {"target_text", "test"}}},
    };
    return level.dump();
}

BoardWorld::BoardWorld(uint64_t seed) {
    RuntimeOptions options;
    options.seed = seed;
    options.resourceRoots = {std::string(SUGARTIDE_TEST_DIR) + "/fixtures",
                             std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                             std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
    runtime_ = std::make_unique<Runtime>(options);
    RegisterRenderComponents(runtime_->resources().components());
    RegisterBoardComponents(runtime_->resources().components());
    RegisterParticleComponents(runtime_->resources().components());
    loader_ = runtime_->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    // The game's own tuning values (swap, destroy and drop times, scores).
    runtime_->CreateObject("Configure")->AddComponent<Configure>();
    host_ = std::make_unique<HeadlessHost>(*runtime_);
    audio_ = &InstallHeadlessAudio(*runtime_);
    // Notes a popup when it is first seen under the canvas. Objects are compared, not names, so
    // one that stays open for many frames is listed once, and another of the same name is listed
    // again.
    runtime_->AddFrameHook([this](Runtime& rt) {
        GameObject* canvas = rt.Find("Canvas");
        if (!canvas) return;
        for (const auto& child : canvas->children()) {
            const std::string& name = child->name;
            // "Popup(Clone)" is 12 characters long; the length test comes first because a shorter
            // name would make the start position wrap around.
            if (name.size() < 12 || name.compare(name.size() - 12, 12, "Popup(Clone)") != 0) continue;
            bool known = false;
            for (const auto& seen : popupsKnown_) known = known || seen.get() == child.get();
            if (known) continue;
            popupsKnown_.emplace_back(child.get());
            popupsSeen_.push_back(name);
        }
    });
    runtime_->CreateObject("AudioManager")->AddComponent<AudioManager>();
    // The loader is one per thread: a second world alive at once would share the first's.
    if (loader_->IsDuplicate()) ADD_FAILURE() << "only one BoardWorld at a time";
}

BoardWorld::~BoardWorld() = default;

bool BoardWorld::LoadFixture(int level) {
    loader_->level = level;
    return loader_->LoadLevel(false);
}

bool BoardWorld::LoadPicture(const Picture& picture) {
    loader_->level = 990;
    return loader_->LoadLevelText(LevelText(picture), "picture");
}

Board& BoardWorld::Build() {
    board_ = runtime_->CreateObject("Board")->AddComponent<Board>();
    // The tests drive the steps themselves; a disabled board never runs its scene start.
    board_->SetEnabled(false);
    board_->GenerateBoard();
    return *board_;
}

Board& BoardWorld::Build(const Picture& picture) {
    LoadPicture(picture);
    return Build();
}

Board& BoardWorld::Play(const Picture& picture) {
    LoadPicture(picture);
    return Play();
}

// Runs the scene start on the loaded level. The camera and the view are in place before the first
// frame, because that is when the start runs.
Board& BoardWorld::Play() {
    AddCamera();
    board_ = runtime_->CreateObject("Board")->AddComponent<Board>();
    // The play scene's interface: top bar, target panel and popup openers.
    if (screen) {
        auto view = std::make_unique<PlayBoardView>(*runtime_);
        const LevelLoader* level = LevelLoader::instance;
        const PlayLayout layout =
            PlayLayout::For(level ? level->column : 9, level ? level->row : 9,
                            float(runtime_->screenWidth()) / float(std::max(1, runtime_->screenHeight())));
        BuildPlayCanvas(*runtime_, layout, *view);
        AddPlayPopupOpeners(*runtime_, *board_, *view);
        board_->SetView(std::move(view));
    }
    // The idle hint (and the no-move reshuffle behind it) is the tests' to start
    // with Hint(): the one the scene start asks for is skipped.
    Configure& config = *Configure::instance;
    // The old value is kept and put back at the end; the hint stays off through the first frame
    // and the wait of up to 10 seconds.
    const bool showHint = config.showHint;
    config.showHint = false;
    runtime_->StepFrame();  // the scene start runs on the first frame
    // The target popup shows first; the board is the player's once it has gone.
    host_->RunUntil([&] { return board_->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
    config.showHint = showHint;
    return *board_;
}

void BoardWorld::AddCamera() {
    if (runtime_->mainCamera()) return;
    GameObject* cameraObject = runtime_->CreateObject("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 6;
    runtime_->SetMainCamera(camera);
}

// (di, dj) is a step in rows and columns: Swipe(1, 1, 0, 1) drags from cell (1, 1) halfway to (1,
// 2). Board-local positions are used as world points, so the board must stand unmoved at the
// origin.
void BoardWorld::Swipe(int i, int j, int di, int dj) {
    const Vec3 from = board_->NodeLocalPosition(i, j);
    const Vec3 to = board_->NodeLocalPosition(i + di, j + dj);
    // Half a cell is well past the drag threshold and still on the piece's own side.
    host_->DragWorld(from, from + (to - from) * 0.5f, 4);
}

// Without the extra frame, a board that still looks settled would end the wait before the swap
// began.
bool BoardWorld::RunUntilSettled(double seconds) {
    // One frame first: a touch released this frame may start its swap only now.
    runtime_->StepFrame();
    return host_->RunUntil([&] { return board_->Settled(); }, seconds);
}

std::string BoardWorld::Faults() {
    std::string all;
    for (const std::string& fault : CheckBoardInvariants(*board_)) all += fault + "\n";
    return all;
}

// A missing cell and an empty one both show as '.', since item() gives null for either. The
// rainbow test comes before the colour test, so such a piece is 'R' whatever its colour; colours
// outside 1 to 9 show as '#'.
std::vector<std::string> BoardWorld::Colors() {
    std::vector<std::string> rows;
    for (int i = 0; i < loader_->row; ++i) {
        std::string row;
        for (int j = 0; j < loader_->column; ++j) {
            Item* piece = item(i, j);
            if (!piece)
                row += '.';
            else if (piece->type == ITEM_TYPE::COOKIE_RAINBOW)
                row += 'R';
            else if (piece->color > 0 && piece->color < 10)
                row += char('0' + piece->color);
            else
                row += '#';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> BoardWorld::RunRecordingPopups(double seconds) {
    // Marks the end of the list that the frame hook appends to: with 1 popup before and 3 after,
    // the last 2 are returned. The condition below is never met, so the full time is run.
    const size_t before = popupsSeen_.size();
    host_->RunUntil([] { return false; }, seconds);
    return {popupsSeen_.begin() + std::ptrdiff_t(before), popupsSeen_.end()};
}

int BoardWorld::Sounds(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& sound : audio_->played())
        if (sound.clip == clip) ++n;
    return n;
}

// Type and colour are set together because both are read, as in Colors(). An empty cell is left
// alone.
void BoardWorld::Paint(int i, int j, int color) {
    if (Item* piece = item(i, j)) {
        piece->color = color;
        piece->type = ItemTypes::CookieOfColor(color);
    }
}

// Cage and node are linked in both directions. Nothing happens where the board has no cell.
void BoardWorld::AddCage(int i, int j) {
    Node* n = node(i, j);
    if (!n) return;
    GameObject* obj = runtime_->CreateObject("Cage", n->gameObject());
    auto* cage = obj->AddComponent<st::Cage>();
    cage->type = CAGE_TYPE::CAGE_1;
    cage->node = n;
    n->cage = cage;
}

std::vector<Cell> BoardWorld::Cells(const RunList& run) {
    std::vector<Cell> cells;
    // Pieces that are gone or no longer on a node are skipped, so the result can be shorter than
    // the run.
    for (const auto& piece : run)
        if (piece && piece->node) cells.emplace_back(piece->node->i, piece->node->j);
    return cells;
}

// --- hints and spawned specials ---

void BoardWorld::RunFor(double seconds) {
    // Simulated time has 60 frames a second; adding 0.5 rounds to the nearest frame, so 0.33
    // seconds is 19.8 and runs 20 frames, not 19.
    host_->RunFrames(int64_t(seconds * 60 + 0.5));
}

// Slots count from 1 here and from 0 in the loader and the board, so slot 1 writes index 0;
// numbers outside 1 to 4 are ignored. The level's slot and the board's remaining count are
// separate, so both are written.
void BoardWorld::SetTarget(int slot, TARGET_TYPE type, int left, int color) {
    if (slot < 1 || slot > 4) return;
    loader_->SetTarget(size_t(slot - 1), {type, left, color});
    board_->TargetLeft(slot - 1) = left;
}

// The reverse of Paint: the type is given and the colour follows from it.
void BoardWorld::SetType(int i, int j, ITEM_TYPE type) {
    if (Item* piece = item(i, j)) {
        piece->type = type;
        piece->color = ItemTypes::Color(type);
    }
}

}  // namespace st::test
