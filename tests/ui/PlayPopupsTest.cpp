// The play scene's popups: every resource opens cleanly and shows the level's
// and the board's values.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/core/LevelLoader.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/play/UILosePopup.h"
#include "game/ui/play/UITargetPopup.h"
#include "game/ui/play/UIWinPopup.h"
#include "tests/ui/PlayPopupWorld.h"

namespace st::test {
namespace {

// Opens play-scene popups on real levels in a PlayPopupWorld and compares their texts, icons,
// slots and layout with the level's targets and the board's values. The tests build a world, set
// any board fields they need, open a popup through its PopupOpener, run some frames and then read
// the popup's children by name. TextOf does the text lookups: a missing object or Text component
// gives a "<no ...>" string, so a comparison fails with the part's name in its message instead of
// crashing. The order matters: board values go in before OpenPopup, and frames run before anything
// is read.
std::string TextOf(GameObject* popup, const char* part) {
    GameObject* o = popup ? popup->FindInChildren(part) : nullptr;
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no " + std::string(part) + ">";
}

TEST(PlayPopups, EveryPopupOpensAndClosesWithoutAnErrorLine) {
    const std::vector<std::string_view> popups = {
        PopupName::Target,    PopupName::Completed, PopupName::Sucess,     PopupName::Win,
        PopupName::Lose,      PopupName::NoMatches, PopupName::Plus5Moves, PopupName::Amazing,
        PopupName::Excellent, PopupName::Great,     PopupName::LoseAnim};
    for (int level : {1, 15}) {
        PlayPopupWorld world(level);
        // Starts capturing after the world is built, so only lines logged while the popups open
        // and close count.
        LogCapture capture;
        for (std::string_view name : popups) {
            GameObject* popup = world.opener(name)->OpenPopup();
            ASSERT_NE(popup, nullptr) << name;
            world.RunSeconds(0.5);
            // The next popup opens straight after this call, with no frames in between, so a
            // closing popup and an opening one may overlap here.
            popup->GetComponent<Popup>()->Close();
        }
        // The last popup has had no frames since its Close; without this wait its background could
        // still be found below.
        world.RunSeconds(0.6);
        // The message runs only when the expectation fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(capture.Errors().empty()) << "level " << level << ": " << capture.Errors().front();
        EXPECT_EQ(world.Find("PopupBackground"), nullptr);
    }
}

// What one visible slot must show: the icon's sprite path, the amount as displayed text, and the x
// scale of the icon object.
struct ShownTarget {
    const char* sprite;
    std::string amount;
    float scale;
};

struct TargetCase {
    int level;
    const char* targetText;
    std::vector<ShownTarget> shown;  // in slot order; the other slots are hidden
};

TEST(PlayPopups, TheTargetPopupShowsTheLevelItsTextAndEachCountedTarget) {
    const TargetCase cases[] = {
        {1, "Collect 12 red hearts!", {{"Sprites/Cookies/red", "12", 1}}},
        // The fourth slot is a score target: not shown.
        {12,
         "Drop the lollipops and keys into the trays!",
         {{"Sprites/Items/collectible_12", "2", 1},
          {"Sprites/Items/collectible_3", "2", 1},
          {"Sprites/Cookies/yellow", "16", 1}}},
        {15,
         "Everything at once: good luck!",
         {{"Sprites/Items/collectible_20", "2", 1},
          {"Sprites/Items/waffle_1", "15", 0.75f},
          {"Sprites/Items/rock_candy_generic", "4", 1},
          {"Sprites/Items/cage_1", "4", 0.75f}}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayPopupWorld world(c.level);
        GameObject* popup = world.opener(PopupName::Target)->OpenPopup();
        ASSERT_NE(popup, nullptr);
        world.RunSeconds(0.1);
        EXPECT_EQ(TextOf(popup, "LevelText"), "Level " + std::to_string(c.level));
        EXPECT_EQ(TextOf(popup, "TargetText"), c.targetText);
        auto* ui = popup->GetComponent<UITargetPopup>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->targetCount, int(c.shown.size()));

        std::vector<float> xs;
        // Slot names count from 1 and the expected list from 0, so Target3 is checked against
        // shown[2]. Slots past the end of the list must exist but be inactive, and they add
        // nothing to xs.
        for (int k = 1; k <= 4; ++k) {
            GameObject* slot = popup->FindInChildren("Target" + std::to_string(k));
            ASSERT_NE(slot, nullptr);
            const bool shown = k <= int(c.shown.size());
            EXPECT_EQ(slot->activeSelf(), shown) << "slot " << k;
            if (!shown) continue;
            const ShownTarget& want = c.shown[size_t(k - 1)];
            auto* icon = slot->Find("Icon")->GetComponent<Image>();
            ASSERT_NE(icon->sprite, nullptr) << "slot " << k;
            EXPECT_EQ(icon->sprite->path, want.sprite);
            EXPECT_EQ(icon->color, Color::White());
            EXPECT_FLOAT_EQ(icon->gameObject()->localScale().x, want.scale);
            EXPECT_EQ(TextOf(slot, "Amount"), want.amount);
            xs.push_back(RectTransform::Of(slot)->anchoredPosition().x);
        }
        // One row, centred on the dialog.
        for (size_t k = 0; k < xs.size(); ++k) {
            // Mirrored slots must have opposite x positions. With three shown, slot 0 pairs with
            // slot 2, and slot 1 pairs with itself, which forces it to 0; a single slot must
            // likewise sit at 0.
            EXPECT_NEAR(xs[k], -xs[xs.size() - 1 - k], 0.01f);
            if (k > 0) {
                EXPECT_NEAR(xs[k] - xs[k - 1], UITargetPopup::kSlotSpacing, 0.01f);
            }
        }
    }
}

TEST(PlayPopups, TheWinPopupShowsLevelScoreAndRevealsTheStarsWon) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        PlayPopupWorld world(4);
        // The score differs on each pass, 1230 to 1233, and both fields are set before opening so
        // the popup finds them whenever it reads the board.
        world.board().score = 1230 + stars;
        world.board().star = stars;
        GameObject* popup = world.opener(PopupName::Win)->OpenPopup();
        ASSERT_NE(popup, nullptr);
        world.RunSeconds(0.1);
        EXPECT_EQ(UIWinPopup::Instance, popup->GetComponent<UIWinPopup>());
        EXPECT_EQ(TextOf(popup, "LevelText"), "Level 4");
        // The score counts up to the board's, before the first star.
        EXPECT_LT(std::stoi(TextOf(popup, "ScoreText")), 1230 + stars);
        // Brings the popup to 0.95 s: the count must be finished, while the first star, due at one
        // second, must still be hidden.
        world.RunSeconds(0.85);
        EXPECT_EQ(TextOf(popup, "ScoreText"), std::to_string(1230 + stars));
        // None at first; one by one from a second on, half a second apart.
        for (int k = 1; k <= 3; ++k)
            EXPECT_FALSE(popup->FindInChildren("Star" + std::to_string(k))->activeSelf());
        // Brings the popup to 2.3 s, past the third star's turn at about 2.0 s, so a star still
        // hidden now was not won.
        world.RunSeconds(1.35);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(popup->FindInChildren("Star" + std::to_string(k))->activeSelf(), k <= stars)
                << "star " << k;
    }
    // Each world is destroyed at the end of its pass, and its popup must not leave the static
    // pointer dangling.
    EXPECT_EQ(UIWinPopup::Instance, nullptr);
}

TEST(PlayPopups, TheLosePopupShowsLevelAndScore) {
    PlayPopupWorld world(7);
    world.board().score = 455;
    GameObject* popup = world.opener(PopupName::Lose)->OpenPopup();
    ASSERT_NE(popup, nullptr);
    world.RunSeconds(0.1);
    EXPECT_EQ(UILosePopup::Instance, popup->GetComponent<UILosePopup>());
    EXPECT_EQ(TextOf(popup, "LevelText"), "Level 7");
    EXPECT_EQ(TextOf(popup, "ScoreText"), "455");
}

// Out of moves, the banner before it said so: the lose popup says what was left
// to do, each target not met with its amount; given up with moves left, it says so.
TEST(PlayPopups, TheLosePopupNamesTheTargetsNotMet) {
    for (const bool outOfMoves : {true, false}) {
        SCOPED_TRACE(outOfMoves ? "out of moves" : "given up");
        PlayPopupWorld world(12);
        Board& board = world.board();
        const auto targets = LevelLoader::instance->Targets();
        // Zero moves selects the "Still to go" form with its row of targets; four moves left
        // selects the plain failure form.
        board.moveLeft = outOfMoves ? 0 : 4;
        board.target1Left = 0;  // the first target met, the others not
        GameObject* popup = world.opener(PopupName::Lose)->OpenPopup();
        ASSERT_NE(popup, nullptr);
        world.RunSeconds(0.1);
        EXPECT_EQ(TextOf(popup, "Heading"), outOfMoves ? "Still to go" : "Level failed!");
        GameObject* row = popup->FindInChildren("TargetsLeft");
        // The row must exist exactly when the moves ran out; the given-up pass then ends at the
        // continue below.
        ASSERT_EQ(row != nullptr, outOfMoves);
        if (!row) continue;
        // Starts at the second target, so left[k - 1] belongs to targets[k]: targets[1] pairs with
        // target2Left.
        const int left[] = {board.target2Left, board.target3Left, board.target4Left};
        int shown = 0;
        for (size_t k = 1; k < targets.size(); ++k)
            if (targets[k].type != TARGET_TYPE::NONE && left[k - 1] > 0) {
                // Slots are numbered by unmet target, without gaps, not by the target's own
                // position: with the first target met, an unmet targets[1] is expected in
                // TargetLeft1.
                ++shown;
                GameObject* slot = row->FindInChildren("TargetLeft" + std::to_string(shown));
                ASSERT_NE(slot, nullptr);
                EXPECT_EQ(TextOf(slot, "Amount"), std::to_string(left[k - 1]));
            }
        // Keeps the pass from succeeding with no target compared at all; the next check rules out
        // a surplus slot.
        EXPECT_GT(shown, 0);
        EXPECT_EQ(row->FindInChildren("TargetLeft" + std::to_string(shown + 1)), nullptr);

        // Top to bottom, nothing overlaps: the coins, the heading, the row (each
        // amount beside its icon), then the score.
        const auto box = [&](GameObject* o) {
            // A non-fatal check, since ASSERT macros cannot be used in a lambda that returns a
            // value. A missing object yields zeroed corners and the test carries on.
            EXPECT_NE(o, nullptr);
            return o ? RectTransform::Of(o)->GetWorldCorners() : std::array<Vec3, 4>{};
        };
        // Corners 0 and 2 are diagonally opposite, so their smaller and larger y give the edges
        // whichever comes first.
        const auto bottom = [](const std::array<Vec3, 4>& c) { return std::min(c[0].y, c[2].y); };
        const auto top = [](const std::array<Vec3, 4>& c) { return std::max(c[0].y, c[2].y); };
        const auto heading = box(popup->FindInChildren("Heading"));
        // World y grows upwards, so being below means a top edge no higher than the other's bottom
        // edge; touching edges pass.
        EXPECT_LE(top(heading), bottom(box(popup->FindInChildren("CoinTextPlate"))));
        const auto score = box(popup->FindInChildren("ScoreLabel"));
        for (int k = 1; k <= shown; ++k) {
            GameObject* slot = row->FindInChildren("TargetLeft" + std::to_string(k));
            const auto icon = box(slot->FindInChildren("Icon"));
            const auto amount = box(slot->FindInChildren("Amount"));
            for (const auto& part : {icon, amount}) {
                EXPECT_LE(top(part), bottom(heading)) << "slot " << k;
                EXPECT_GE(bottom(part), top(score)) << "slot " << k;
            }
            // The icon's right edge may touch the amount's left edge but not cross it.
            EXPECT_LE(std::max(icon[0].x, icon[2].x), std::min(amount[0].x, amount[2].x)) << "slot " << k;
        }
    }
}

}  // namespace
}  // namespace st::test
