#pragma once
// Desktop platform services: SDL message boxes, the browser for URLs, the
// player's data folder, and notifications kept in a file (a desktop has no
// notification centre to hand them to, so they are listed and logged).
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Platform.h"

struct SDL_Window;

namespace st {

// The player's data folder `folder`, taking over the folder `earlier` an older
// build used: when `earlier` has files and `folder` has none, `earlier` is
// renamed to `folder`; when both have files, `earlier` is left alone (one line
// says so). Returns the folder to use: `folder`, or `earlier` when it could not
// be moved, so no progress is ever left behind unseen.
std::filesystem::path UseDataFolder(const std::filesystem::path& earlier,
                                    const std::filesystem::path& folder);

class SdlAppInfo : public AppInfo {
  public:
    // Uses `dataDir` when given, else SDL's per-user folder "sugartide"
    // ($XDG_DATA_HOME/sugartide, by default ~/.local/share/sugartide), taking
    // over the folder of older builds; the folder is created if missing.
    explicit SdlAppInfo(const std::optional<std::filesystem::path>& dataDir = std::nullopt);
    bool OpenURL(const std::string& url) override;
};

class SdlDialogs : public Dialogs {
  public:
    // Dialogs are modal over `window` (none: free-standing).
    void SetWindow(SDL_Window* window) { window_ = window; }
    void ShowMessage(const std::string& title, const std::string& text,
                     const std::string& button = "OK") override;
    // Blocks until answered, like any native modal dialog; the answer is still
    // delivered from the frame loop. Without a display it is logged and answered "cancel".
    void ShowDialog(const std::string& title, const std::string& text, const std::string& confirm,
                    const std::string& cancel, std::function<void(bool)> onAnswer) override;

  private:
    SDL_Window* window_ = nullptr;
};

// Pending notifications in "<data dir>/notifications.json", rewritten atomically
// on every change. A broken file is moved aside with one error line.
class SdlNotifications : public StoredNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    explicit SdlNotifications(std::filesystem::path dataDir, Clock clock = {});
    int Schedule(double delaySeconds, const std::string& title, const std::string& text,
                 const std::string& smallIcon, Color color) override;
    const std::filesystem::path& file() const { return file_; }

  protected:
    void Changed() override;

  private:
    void Load();
    std::filesystem::path file_;
};

struct SdlPlatformOptions {
    std::optional<std::filesystem::path> dataDirectory;  // from --data-dir
    bool networkReachable = false;
    std::string version = "0.1.0";
    SDL_Window* window = nullptr;
};

struct SdlPlatform {
    SdlAppInfo* app = nullptr;
    SdlDialogs* dialogs = nullptr;
    SdlNotifications* notifications = nullptr;
};

// Sets the three services on the runtime and hooks dialog answers to its frame loop.
SdlPlatform InstallSdlPlatform(Runtime& runtime, SdlPlatformOptions options = {});

}  // namespace st
