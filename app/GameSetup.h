#pragma once
// Builds a runtime that is ready to run the game: resource roots, every component
// the prefabs name, the preference store, the long-lived managers and the scenes.
// The app, the tests and the tools all start the game through this.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/services/ServiceSettings.h"

namespace st {

struct GameSetupOptions {
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: a store in memory only, nothing written
    int screenWidth = 720, screenHeight = 1280;
    int level = 0;  // the level the play scene starts with (0: the test level)
    // Where the outside services are; none: from the data directory's services.json and the
    // environment (ServiceSettings::Load).
    std::optional<ServiceSettings> services;
};

// Where the game's resources are: the roots in SUGARTIDE_RESOURCES (separated by
// ':') when it is set; else the installed tree beside the running program
// (<prefix>/bin/../share/sugartide/Resources) when there is one; else this build's
// source assets, then what the build made.
std::vector<std::string> GameResourceRoots();
// The same for a given SUGARTIDE_RESOURCES value (null: unset) and program path.
std::vector<std::string> ResourceRootsFor(const char* environment, const std::filesystem::path& program);

class Game {
  public:
    explicit Game(const GameSetupOptions& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Runtime& runtime() { return *runtime_; }
    Preferences& preferences() { return preferences_; }
    // Saves what is unsaved (preferences); the pause and quit hooks call this.
    void SaveAll();

  private:
    void InstallServices(const GameSetupOptions& options);
    Preferences preferences_;
    std::unique_ptr<Runtime> runtime_;
};

// The runtime's own example scene: sprites, text, an image with a fill and a button.
void BuildExampleScene(Runtime& runtime);

}  // namespace st
