// The level's bookkeeping on the board: what counts for the targets, the flights
// of counted pieces to the target panel, the level's start with its target
// popup, praise after long cascades, the pre-win auto play that fires the moves
// left, and the level's end with the result saved.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"
#include "game/core/PopupNames.h"
#include "game/core/ResourceCatalogue.h"
#include "game/progress/GameData.h"

namespace st {

namespace {

constexpr double kPoll = 0.1;

LevelLoader* Level() {
    return LevelLoader::instance;
}
AudioManager* Audio() {
    return AudioManager::instance;
}

// The flying object's name; its picture is the target's panel icon.
const char* FlyingName(TARGET_TYPE type) {
    switch (type) {
        case TARGET_TYPE::COOKIE:
            return "Flying Cookie";
        case TARGET_TYPE::MARSHMALLOW:
            return "Flying Marshmallow";
        case TARGET_TYPE::WAFFLE:
            return "Flying Waffle";
        case TARGET_TYPE::COLLECTIBLE:
            return "Flying Collectible";
        case TARGET_TYPE::COLUMN_ROW_BREAKER:
            return "Flying Column Row Breaker";
        case TARGET_TYPE::BOMB_BREAKER:
            return "Flying Bomb Breaker";
        case TARGET_TYPE::X_BREAKER:
            return "Flying X Breaker";
        case TARGET_TYPE::CAGE:
            return "Flying Cage";
        case TARGET_TYPE::RAINBOW:
            return "Flying Rainbow";
        case TARGET_TYPE::GINGERBREAD:
            return "Flying Gingerbread";
        case TARGET_TYPE::CHOCOLATE:
            return "Flying Chocolate";
        case TARGET_TYPE::ROCK_CANDY:
            return "Flying Rock Candy";
        default:
            return "Flying";
    }
}

// The target a destroyed piece counts for, by the first kind it is; NONE for
// pieces that count for nothing.
TARGET_TYPE TargetOf(const Item& item) {
    const ITEM_TYPE t = item.type;
    if (ItemTypes::IsCookie(t)) return TARGET_TYPE::COOKIE;
    if (ItemTypes::IsGingerbread(t)) return TARGET_TYPE::GINGERBREAD;
    if (ItemTypes::IsMarshmallow(t)) return TARGET_TYPE::MARSHMALLOW;
    if (ItemTypes::IsChocolate(t)) return TARGET_TYPE::CHOCOLATE;
    if (ItemTypes::IsColumnBreaker(t) || ItemTypes::IsRowBreaker(t)) return TARGET_TYPE::COLUMN_ROW_BREAKER;
    if (ItemTypes::IsBombBreaker(t)) return TARGET_TYPE::BOMB_BREAKER;
    if (ItemTypes::IsXBreaker(t)) return TARGET_TYPE::X_BREAKER;
    if (t == ITEM_TYPE::COOKIE_RAINBOW) return TARGET_TYPE::RAINBOW;
    if (ItemTypes::IsRockCandy(t)) return TARGET_TYPE::ROCK_CANDY;
    return TARGET_TYPE::NONE;
}

void PlayVoice(const AudioClipPtr AudioManager::*clip) {
    if (AudioManager* audio = Audio()) audio->PlaySound(audio->*clip);
}

// A smooth curve through three keys at t = 0, 0.2 and 0.4.
float ThroughKeys(float t, float at0, float at2, float at4) {
    const float u = t / 0.2f;  // 0, 1, 2 at the keys
    return at0 * (u - 1) * (u - 2) / 2 - at2 * u * (u - 2) + at4 * u * (u - 1) / 2;
}

}  // namespace

// --- counting ---

// The first open slot of `type` (and of `color` where colour matters) counts one;
// its number, or 0 when none counts.
static int CountSlot(Board& board, TARGET_TYPE type, int color) {
    const LevelLoader* level = Level();
    if (!level) return 0;
    const int k = CountingSlot(level->Targets(), board.TargetsLeft(), type, color);
    if (k < 0) return 0;
    --board.TargetLeft(k);
    return k + 1;
}

// A copy of the counted piece's picture that flies to the panel.
static void Fly(Board& board, TARGET_TYPE type, int color, Vec3 from, int slot) {
    Runtime& runtime = board.runtime();
    GameObject* flying = runtime.CreateObject(FlyingName(type));
    flying->SetPosition(from);
    // Waffles and cages fly smaller; everything else at its own size.
    if (type == TARGET_TYPE::WAFFLE || type == TARGET_TYPE::CAGE) flying->SetLocalScale({0.75f, 0.75f, 1});
    auto* renderer = flying->AddComponent<SpriteRenderer>();
    renderer->sprite = PrefabPicture(runtime, ResourceCatalogue::TargetIcon(type, color));
    renderer->sortingLayer = SortingLayer::OnTopUI;
    board.StartCoroutine(board.CollectItemAnim(flying, slot));
}

void Board::CollectItem(Item* item) {
    if (!item) return;
    const TARGET_TYPE type = TargetOf(*item);
    if (const int slot = CountSlot(*this, type, item->color))
        Fly(*this, type, item->color, item->gameObject()->position(), slot);
}

void Board::CollectWaffle(Waffle* waffle) {
    if (!waffle) return;
    if (const int slot = CountSlot(*this, TARGET_TYPE::WAFFLE, 0))
        Fly(*this, TARGET_TYPE::WAFFLE, 0, waffle->gameObject()->position(), slot);
}

void Board::CollectCage(Cage* cage) {
    if (!cage) return;
    if (const int slot = CountSlot(*this, TARGET_TYPE::CAGE, 0))
        Fly(*this, TARGET_TYPE::CAGE, 0, cage->gameObject()->position(), slot);
}

bool Board::CollectCollectible() {
    const LevelLoader* level = Level();
    if (!level) return false;
    if (!HasTargetType(level->Targets(), TARGET_TYPE::COLLECTIBLE)) return false;
    auto listed = [](const std::vector<int>& list, int value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    for (const auto& ref : GetListItems()) {
        Item* item = ref.get();
        Node* node = item ? item->node.get() : nullptr;
        if (!node || !item->IsCollectible() || item->destroying) continue;
        const bool atExit =
            (node->i == level->row - 1 && listed(level->collectibleCollectColumnMarkers, node->j)) ||
            listed(level->collectibleCollectNodeMarkers, node->OrderOnBoard());
        if (!atExit) continue;
        const int slot = CountSlot(*this, TARGET_TYPE::COLLECTIBLE, item->color);
        if (!slot) continue;
        Fly(*this, TARGET_TYPE::COLLECTIBLE, item->color, item->gameObject()->position(), slot);
        item->Destroy(true);
        return true;
    }
    return false;
}

namespace {
// A collected piece's copy lands at this share of its flight's `speed` in seconds;
// the frames from this long before are played one by one even unwatched.
constexpr float kFlightLanding = 0.4f;
constexpr double kFlightWatchedEnd = 0.1;
}  // namespace

Coroutine Board::CollectItemAnim(Ref<GameObject> item, int order) {
    co_await WaitForFixedUpdate();
    if (!item) co_return;
    const Vec3 from = item->position();
    const Vec3 to = view().TargetIconPosition(order).value_or(from);
    ++flyingItems;
    Random& visual = runtime().visualRandom();
    const float bendX = from.x + visual.Range(-2.0f, 2.0f);
    const float bendY = from.y + visual.Range(-1.0f, 0.0f);
    const double startTime = TicksToSeconds(runtime().time().now);
    const double speed = 2 + 0.25 * flyingItems;
    // With nobody watching (a bot's game) the flight's path is not drawn: it waits
    // at once until a little before it lands, then lands frame by frame, in the
    // frame a watched flight lands in.
    if (runtime().looksSkipped()) co_await WaitForSeconds(kFlightLanding * speed - kFlightWatchedEnd);
    for (;;) {
        const float t = float((TicksToSeconds(runtime().time().now) - startTime) / speed);
        if (!item) {
            --flyingItems;
            co_return;
        }
        const float u = std::min(t, kFlightLanding);
        item->SetPosition({ThroughKeys(u, from.x, bendX, to.x), ThroughKeys(u, from.y, bendY, to.y), 0});
        co_await WaitForFixedUpdate();
        if (t >= kFlightLanding) break;
    }
    if (AudioManager* audio = Audio()) audio->CollectTargetAudio();
    view().TargetCollected(order);
    if (item) runtime().Destroy(item.get());
    --flyingItems;
}

bool Board::IsLevelCompleted() const {
    return AllTargetsMet(TargetsLeft());
}

// --- the level's start ---

void Board::TargetPopup() {
    StartCoroutine(StartTargetPopup());
}

Coroutine Board::StartTargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitForSeconds(0.5);
    if (AudioManager* audio = Audio()) {
        audio->PopupTargetAudio();
        audio->PlaySound(audio->laughClip_02);
    }
    view().OpenPopup(PopupName::Target);
    co_await WaitForSeconds(1.9);
    view().ClosePopup(PopupName::Target);
    co_await WaitForSeconds(0.5);
    state = GAME_STATE::WAITING_USER_SWAP;
    if (view().HelpRunning())
        view().ShowHelp();
    else
        StartCoroutine(CheckHint());
    if (Configure::instance && Configure::instance->beginFiveMoves) StartCoroutine(Plus5MovesPopup());
}

Coroutine Board::Plus5MovesPopup() {
    if (Configure::instance) Configure::instance->beginFiveMoves = false;
    view().OpenPopup(PopupName::Plus5Moves);
    co_await WaitForSeconds(1.0);
    view().ClosePopup(PopupName::Plus5Moves);
}

// --- praise ---

void Board::ShowInspiringPopup() {
    // Which praise is a matter of looks: it never touches the board's own random sequence.
    const int r = runtime().visualRandom().Range(0, 3);
    if (AudioManager* audio = Audio()) {
        const AudioClipPtr* voices[] = {&audio->amazing, &audio->exellent, &audio->great};
        audio->PlaySingleSound(*voices[r]);
    }
    StartCoroutine(InspiringPopup(r));
}

Coroutine Board::InspiringPopup(int encouraging) {
    static constexpr std::string_view kPraise[] = {PopupName::Amazing, PopupName::Excellent,
                                                   PopupName::Great};
    const std::string_view praise = kPraise[std::clamp(encouraging, 0, 2)];
    showingInspiringPopup = true;
    view().OpenPopup(praise);
    co_await WaitForSeconds(1.0);
    view().ClosePopup(praise);
    co_await WaitForSeconds(1.0);
    showingInspiringPopup = false;
}

// --- the moves left turn into breakers ---

std::vector<Ref<Item>> Board::GetRandomItems(int number) {
    std::vector<Ref<Item>> candidates;
    for (const auto& ref : GetListItems())
        if (Item* item = ref.get(); item && item->node && item->IsCookie()) candidates.push_back(ref);
    std::vector<Ref<Item>> picked;
    Random& random = runtime().random();
    while (int(picked.size()) < number && !candidates.empty()) {
        const size_t k = size_t(random.Range(0, int(candidates.size())));
        picked.push_back(candidates[k]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(k));
    }
    return picked;
}

std::vector<Ref<Item>> Board::GetAllSpecialItems() const {
    std::vector<Ref<Item>> specials;
    for (const auto& ref : GetListItems())
        if (Item* item = ref.get();
            item && (item->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(item->type)))
            specials.push_back(ref);
    return specials;
}

void Board::SkipFinaleOnTap() {
    if (!finalePlaying || runtime().playingAhead()) return;
    if (runtime().input().GetMouseButtonDown(0)) runtime().PlayAhead(kFinaleSkipLimit);
}

void Board::EndFinale() {
    if (!finalePlaying) return;
    // A skipped finale shows again from here: the result popup and its sound.
    finalePlaying = false;
    runtime().StopPlayAhead();
}

Coroutine Board::FinaleStar(Ref<Item> piece) {
    ++finaleStars;
    // A star flies from the moves counter to the piece along a little arc.
    const Vec3 from = view().MovesCounterPosition().value_or(piece->gameObject()->position());
    Ref<GameObject> star = runtime().Instantiate(Configure::StarGold(), from);
    if (star)
        if (auto* renderer = star->GetComponentInChildren<SpriteRenderer>(true))
            renderer->sortingLayer = SortingLayer::OnTopUI;
    const double startTime = TicksToSeconds(runtime().time().now);
    for (;;) {
        const float f = float((TicksToSeconds(runtime().time().now) - startTime) / kFinaleStarFlight);
        if (f >= 1 || !piece) break;
        if (star) {
            const Vec3 to = piece->gameObject()->position();
            const float lift = std::sin(std::clamp(f, 0.0f, 1.0f) * std::numbers::pi_v<float>);
            star->SetPosition(from + (to - from) * f + Vec3(1, 1, 0) * lift);
        }
        co_await NextFrame();
    }
    if (star) runtime().Destroy(star.get());
    if (piece) piece->Destroy(false);
    --finaleStars;
}

Coroutine Board::PreWinAutoPlay() {
    finalePlaying = true;
    HideHint();
    dropTime = 1;
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitForSeconds(0.3);
    view().OpenPopup(PopupName::Sucess);
    PlayVoice(&AudioManager::laughClip_02);
    co_await WaitForSeconds(1.5);
    view().ClosePopup(PopupName::Sucess);
    co_await WaitForSeconds(0.3);

    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    // One star after the other, each flying while the next sets off.
    for (const Ref<Item>& piece : GetRandomItems(moveLeft)) {
        if (!piece) continue;
        piece->SetRandomNextType();
        piece->nextSound = false;
        --moveLeft;
        view().MoveSpent(true);
        StartCoroutine(FinaleStar(piece));
        co_await WaitForSeconds(kFinaleStarGap);
    }
    while (finaleStars > 0) co_await NextFrame();

    co_await WaitForSeconds(0.3);
    // Fired specials feed the cycles that make new ones (rainbows end in cycles of
    // their own); on boards of few colours that loop could run for minutes with a
    // score that grows without end, so the finale fires a bounded number. They go
    // off a few at a time, so a finale of many moves stays short.
    for (int fired = 0; fired < kMaxFinaleSpecials;) {
        std::vector<Ref<Item>> specials = GetAllSpecialItems();
        if (specials.empty()) {
            // The breakers made so far may have left runs: one full cycle, then look again.
            co_await DestroyMatches();
            if (GetAllSpecialItems().empty()) break;
            continue;
        }
        for (int k = 0; k < kFinaleSpecialsAtOnce && !specials.empty() && fired < kMaxFinaleSpecials;
             ++k, ++fired) {
            const size_t pick = size_t(runtime().random().Range(0, int(specials.size())));
            const Ref<Item> special = specials[pick];
            specials.erase(specials.begin() + std::ptrdiff_t(pick));
            // An earlier one of this wave may have set it off already.
            if (!special || special->destroying) continue;
            if (special->type == ITEM_TYPE::COOKIE_RAINBOW)
                if (LevelLoader* level = Level()) special->DestroyItemsSameColor(level->RandomColor());
            special->Destroy(false);
        }
        while (destroyingItems > 0) co_await WaitForSeconds(kPoll);
        co_await NextFrame();
        Drop();
        while (droppingItems > 0) co_await WaitForSeconds(kPoll);
        co_await NextFrame();
    }

    while (destroyingItems > 0) co_await WaitForSeconds(kPoll);
    co_await NextFrame();
    while (droppingItems > 0) co_await WaitForSeconds(kPoll);
    co_await NextFrame();
    co_await WaitForSeconds(0.3);

    co_await CompletedThenWin();
}

// --- the level's end ---

Coroutine Board::LevelEnd() {
    if (IsLevelCompleted()) {
        co_await CompletedThenWin();
    } else {
        view().OpenPopup(PopupName::LoseAnim);
        PlayVoice(&AudioManager::Cry_01);
        co_await WaitForSeconds(2.3);
        view().ClosePopup(PopupName::LoseAnim);
        state = GAME_STATE::OPENING_POPUP;
        StartCoroutine(FailedLevel());
        if (AudioManager* audio = Audio()) audio->PopupLoseAudio();
    }
}

Coroutine Board::CompletedThenWin() {
    // A win popup already up (bought moves finishing the level) skips the banner.
    if (!view().IsPopupOpen(PopupName::Win)) {
        view().OpenPopup(PopupName::Completed);
        PlayVoice(&AudioManager::laughClip_01);
        co_await WaitForSeconds(kCompletedBanner);
        view().ClosePopup(PopupName::Completed);
        co_await WaitForSeconds(0.3);
    }
    co_await WinStep();
}

Coroutine Board::WinStep() {
    EndFinale();
    SaveLevelInfo();
    state = GAME_STATE::OPENING_POPUP;
    if (Configure* config = Configure::instance) {
        config->adType = AD_TYPE::WIN;
        config->adTypetemp = AD_TYPE::WIN;
    }
    if (!view().IsPopupOpen(PopupName::Win)) view().OpenPopup(PopupName::Win);
    if (AudioManager* audio = Audio()) audio->PopupWinAudio();
    co_await WaitForSeconds(0.1);
}

void Board::SaveLevelInfo() {
    const LevelLoader* level = Level();
    if (!level) return;
    star = StarsForScore(score, level->score1Star, level->score2Star, level->score3Star);

    GameData* data = GameData::instance;
    if (!data) return;  // a run without a data directory keeps nothing
    // The test and benchmark levels are not part of the game: their results would
    // sit among the player's as levels the map never shows.
    if (!data->KeepsResultsOf(level->level)) return;
    currentLevelScore = data->GetLevelScore(level->level);
    previousScore = currentLevelScore;
    data->SaveLevelStatistics(level->level, score, star);
    data->SaveGameData(data->PrepareGameData());
    const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 500;
    if (data->GetOpendedLevel() == level->level && data->GetOpendedLevel() < maxLevel)
        data->SaveOpendedLevel(level->level + 1);
}

Coroutine Board::FailedLevel() {
    EndFinale();
    view().OpenPopup(PopupName::Lose);
    if (Configure* config = Configure::instance) {
        config->adType = AD_TYPE::FAIL;
        config->adTypetemp = AD_TYPE::FAIL;
    }
    co_await WaitForSeconds(0.1);
}

void Board::OpenFailPopup() {
    state = GAME_STATE::OPENING_POPUP;
    StartCoroutine(FailedLevel());
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->UIPopupLose);
}

void Board::CallLosePopup() {
    if (!view().IsPopupOpen(PopupName::Lose) && !IsLevelCompleted()) StartCoroutine(FailedLevel());
}

// --- fireworks over the completed popup ---

Coroutine Board::FireworkParticles(Ref<GameObject> parentObj) {
    if (!parentObj) co_return;
    Random& visual = runtime().visualRandom();
    auto pointInDisc = [&visual] {
        const float angle = visual.Range(0.0f, 2 * std::numbers::pi_v<float>);
        const float radius = 6 * std::sqrt(visual.Range(0.0f, 1.0f));
        return Vec3(radius * std::cos(angle), radius * std::sin(angle), 0);
    };
    ParticlePool& pool = ParticlePool::Get(runtime());
    Ref<GameObject> first = pool.Spawn(Configure::FireWorkExplode(), pointInDisc(), parentObj.get());
    Ref<GameObject> second = pool.Spawn(Configure::FireWorkExplode(), pointInDisc(), parentObj.get());
    auto burst = [&](const Ref<GameObject>& copy) {
        if (!parentObj || !copy) return;
        copy->SetPosition(pointInDisc());
        std::vector<ParticleEmitter*> emitters;
        copy->GetComponentsInChildren<ParticleEmitter>(emitters, true);
        for (ParticleEmitter* emitter : emitters) emitter->Restart();
        if (AudioManager* audio = Audio()) {
            static const std::string kFirework = "Sounds/firework";
            audio->PlaySingleSound(LoadAudioClip(runtime(), kFirework));
        }
    };
    for (int k = 0; k < 10; ++k) {
        co_await WaitForSeconds(0.5);
        burst(first);
        co_await WaitForSeconds(0.5);
        burst(second);
    }
    if (!parentObj) co_return;
    if (first) runtime().Destroy(first.get(), 1.0f);
    if (second) runtime().Destroy(second.get(), 1.0f);
}

}  // namespace st
