/*
 * Keeps achievement progress and best scores on this machine and shows them on two screens. The
 * constructor loads the store from the data directory, and a report or unlock for which the store
 * returns true writes the whole store back. Reports, unlocks and screens are ignored while
 * signedIn_ is false; it turns true only when a queued SignIn answer is delivered, from the frame
 * hook that InstallLocalGamesService sets. At most one screen is open, tracked through screen_,
 * and opening another closes it first.
 */
#include "game/online/LocalGamesService.h"

#include <optional>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UI.h"

namespace st {

namespace {

// Above the loading cover (1000) and the test ad card (1100).
constexpr int kScreenOrder = 1200;
constexpr const char* kScreenCanvas = "GamesServiceScreen";
constexpr const char* kLockedSprite = "Sprites/UI/Map/lock";
constexpr const char* kUnlockedSprite = "Sprites/UI/Map/trophy";

// A child or Text component that the prefab lacks is skipped silently, so a screen may leave out a
// field.
void SetText(GameObject& root, const std::string& name, const std::string& value) {
    if (GameObject* o = root.FindInChildren(name))
        if (Text* t = o->GetComponent<Text>()) t->text = value;
}

// Digits in groups of three: "12,345".
std::string Grouped(long long n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 12345 it follows the
        // 2, with 3 digits to go. The '-' test keeps -123 from becoming "-,123".
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

LocalGamesService::LocalGamesService(Runtime& runtime, GamesSettings settings,
                                     std::filesystem::path dataDirectory)
    : runtime_(runtime), settings_(std::move(settings)), dataDirectory_(std::move(dataDirectory)) {
    Load();
}

std::filesystem::path LocalGamesService::File() const {
    return dataDirectory_.empty() ? std::filesystem::path() : dataDirectory_ / kFileName;
}

void LocalGamesService::Load() {
    const auto file = File();
    // An empty path means there is no data directory: the store then lasts for the run only, and
    // Save returns early in the same way.
    if (file.empty()) return;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is reported below, while a file that is truly absent is a quiet first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    std::string why;
    std::optional<GamesServiceStore> store;
    if (const auto text = ReadFile(file, &why)) store = GamesServiceStore::Read(*text, &why);
    if (!store) {
        // Kept for a look by hand; the next unlock writes a fresh file.
        const std::string kept = KeepAside(file);
        LogError("Games service: " + file.string() + " is unreadable (" + why +
                 "); achievements and scores start again" +
                 (kept.empty() ? std::string() : "; kept it as " + kept));
        return;
    }
    store_ = std::move(*store);
}

void LocalGamesService::Save() const {
    const auto file = File();
    if (file.empty()) return;
    std::string error;
    // A failure is only logged. store_ keeps the values, and the next accepted change writes all
    // of them again.
    if (!WriteFileAtomic(file, store_.Write(), &error))
        LogError("Games service: can not keep the achievements and scores in " + file.string() + ": " +
                 error);
}

void LocalGamesService::SignIn(Done done) {
    const AppInfo* app = runtime_.GetService<AppInfo>();
    // The refusal is queued just like a success, so the caller gets both through the same
    // delivery.
    if (!app || !app->IsNetworkReachable()) return answers_.Queue(std::move(done), false, kNoNetwork);
    // Signed in from the answer on: a caller that asks at once still sees signed out.
    answers_.Queue(
        [this, done = std::move(done)](bool, const std::string&) {
            // Set before done runs, so that the callback can report a score or open a screen
            // straight away.
            signedIn_ = true;
            if (done) done(true, {});
        },
        true, {});
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    CloseScreen();
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, long long score) {
    // The sign-in test comes first, so a score reported while signed out never reaches the store
    // and is dropped, not held for later. A false from the store spares the file write.
    // UnlockAchievement works the same way.
    if (signedIn_ && store_.Report(leaderboardId, score)) Save();
}

void LocalGamesService::UnlockAchievement(const std::string& achievementId, double progress) {
    if (signedIn_ && store_.Unlock(achievementId, progress)) Save();
}

double LocalGamesService::AchievementProgress(const std::string& id) const {
    const auto it = store_.achievements.find(id);
    return it == store_.achievements.end() ? 0 : it->second;
}

// -1 stands for no kept score, so a best score of 0 still counts as an entry in FillLeaderboard.
long long LocalGamesService::BestScore(const std::string& leaderboardId) const {
    const auto it = store_.scores.find(leaderboardId);
    return it == store_.scores.end() ? -1 : it->second;
}

GameObject* LocalGamesService::shownScreen() const {
    GameObject* screen = screen_.get();
    // A screen already marked for destruction counts as closed, so CloseScreen does not destroy it
    // twice and TakeBackKey does not claim the key for it.
    return screen && !screen->IsPendingDestroy() ? screen : nullptr;
}

bool LocalGamesService::CloseScreen() {
    GameObject* screen = shownScreen();
    if (!screen) return false;
    runtime_.Destroy(screen);
    screen_ = {};
    return true;
}

bool LocalGamesService::TakeBackKey() {
    return CloseScreen();
}

GameObject* LocalGamesService::OpenScreen(const char* prefab) {
    CloseScreen();
    // The canvas is made first because the prefab is instantiated beneath it. If that fails, the
    // holder is destroyed again so that no empty canvas stays behind.
    GameObject* holder = runtime_.CreateObject(kScreenCanvas);
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->sortingOrder = kScreenOrder;
    // The whole reference area on screen whatever its shape, as the map's popups.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    GameObject* screen = runtime_.Instantiate(prefab, holder);
    if (!screen) {
        LogError(std::string("Games service: no screen resource \"") + prefab + "\"");
        runtime_.Destroy(holder);
        return nullptr;
    }
    screen->SetActive(true);
    // The holder is remembered, not the screen inside it, so that CloseScreen removes the canvas
    // along with its content. The caller gets the inner screen to fill in.
    screen_ = Ref<GameObject>(holder);
    if (GameObject* close = screen->FindInChildren("CloseButton"))
        if (Button* b = close->GetComponent<Button>()) b->onClick.push_back([this] { CloseScreen(); });
    return screen;
}

void LocalGamesService::ShowAchievements() {
    if (!signedIn_) return;
    if (GameObject* screen = OpenScreen(kAchievementsScreen)) FillAchievements(*screen);
}

void LocalGamesService::ShowLeaderboard() {
    if (!signedIn_) return;
    if (GameObject* screen = OpenScreen(kLeaderboardScreen)) FillLeaderboard(*screen);
}

void LocalGamesService::FillAchievements(GameObject& screen) const {
    int unlocked = 0;
    for (size_t k = 0; k < settings_.achievements.size(); ++k) {
        const GamesAchievement& a = settings_.achievements[k];
        // Rows are named from 1, so the first achievement fills "Achievement1"; the order in the
        // settings decides which row an achievement gets.
        GameObject* row = screen.FindInChildren("Achievement" + std::to_string(k + 1));
        if (!row) continue;
        const double progress = AchievementProgress(a.id);
        // Progress is a percentage: 100 or more shows "Unlocked", 42.9 shows "42%" because the
        // cast cuts the fraction, and 0 shows nothing.
        const bool done = progress >= 100;
        unlocked += done;
        SetText(*row, "Title", a.title);
        SetText(*row, "Description", a.description);
        SetText(*row, "Progress",
                done           ? "Unlocked"
                : progress > 0 ? std::to_string(int(progress)) + "%"
                               : "");
        if (GameObject* icon = row->FindInChildren("Icon"))
            if (Image* i = icon->GetComponent<Image>()) i->SetSprite(done ? kUnlockedSprite : kLockedSprite);
    }
    SetText(screen, "Summary",
            std::to_string(unlocked) + " of " + std::to_string(settings_.achievements.size()) + " unlocked");
}

void LocalGamesService::FillLeaderboard(GameObject& screen) const {
    const long long best = BestScore(settings_.leaderboard);
    // Entry and EmptyText are switched in opposite ways, so one of them shows at a time. Just the
    // one kept best score is listed, which is why the place and the name below are fixed.
    if (GameObject* entry = screen.FindInChildren("Entry")) entry->SetActive(best >= 0);
    if (GameObject* empty = screen.FindInChildren("EmptyText")) empty->SetActive(best < 0);
    if (best >= 0) {
        SetText(screen, "Place", "1");
        SetText(screen, "Name", "You");
        SetText(screen, "Score", Grouped(best));
    }
}

LocalGamesService& InstallLocalGamesService(Runtime& runtime, GamesSettings settings,
                                            const std::filesystem::path& dataDirectory) {
    auto games = std::make_shared<LocalGamesService>(runtime, std::move(settings), dataDirectory);
    // Weak, so that the hook does not keep the service alive by itself. The returned reference
    // owns nothing either: it is good only while a shared pointer to the service remains.
    std::weak_ptr<LocalGamesService> weak = games;
    runtime.SetService<GamesService>(games);
    runtime.AddFrameHook([weak](Runtime&) {
        if (auto g = weak.lock()) g->answers().Deliver();
    });
    return *games;
}

}  // namespace st
