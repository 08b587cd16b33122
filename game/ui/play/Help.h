#pragma once
// The tutorial: on its levels, the first time they are played, step objects
// ("Prefabs/PlayScene/Help/Level1Step1" and the rest) point at the swap to make,
// the booster to press or the begin booster to pick. Help decides which step
// shows and when the tutorial ends; HelpPopup is the step objects' own script
// (their Next and Skip buttons, the dimming mask, the looping arrow).
//
// One Help per scene (`Help::instance`; a second one removes itself); it does not
// survive scene loads. The play scene's board reaches it through its view.
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/Types.h"

namespace st {

class Board;
class ComponentRegistry;

class Help : public MonoBehaviour {
  public:
    static inline InstanceSlot<Help> instance;

    int step = 0;             // steps shown so far on this level
    Ref<GameObject> current;  // the step object on screen (or the last one)
    bool help = false;        // a tutorial runs on this level
    bool onMap = false;       // this one belongs to the map

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The next step of the play scene's tutorial, or its end.
    void Show();
    // The map's step for the level whose start popup is open.
    void ShowOnMap();
    // A swap started, a booster button was pressed or a booster was used.
    void Hide();
    // A swap was undone: it made no run.
    void HideOnSwapBack();
    void SelfDisactive();

    // A booster button of the bar was pressed: on that booster's lesson level the
    // lesson moves on to its second step.
    void BoosterPressed(BOOSTER_TYPE type);

    // Makes the step object `resource` named `name` under this object, as `current`.
    GameObject* CreateStep(const std::string& resource, const std::string& name);

    // The level the tutorial reads (the loader's), and the levels it runs on.
    static int Level();
    static bool IsTutorialLevel(int level);
    // The booster a level teaches (levels 7, 12, 15, 18 and 25), NONE elsewhere.
    static BOOSTER_TYPE TaughtBooster(int level);
    static int BoosterStock(BOOSTER_TYPE type);
};

class HelpPopup : public MonoBehaviour {
  public:
    // What the step points at: "swap" (the taught swap on the board), "booster"
    // (the bar's button of the level's booster), "begin" (a begin booster of the
    // level start popup), "board" (the board's middle) or "none".
    std::string focus = "none";
    bool mask = true;  // dims the screen but for the focus, and takes the touches there
    Ref<GameObject> arrow;

    void Start() override;
    void LateUpdate() override;
    bool ChangesOnlyLooks() const override { return true; }

    void NextButtonDown();
    void NextButtonUp();
    void SkipButtonDown();
    void SkipButtonUp();
    void MaskDown();
    void MaskUp();

  private:
    void Layout();
    bool FocusRect(Vec3* centre, Vec2* size) const;
    Vec3 arrowHome_{};
    enum class BubbleTail { Down, Up, None };
    BubbleTail bubbleTail_ = BubbleTail::Down;  // the prefab's bubble has its tail down
};

// Prefab entries {"type":"HelpPopup","focus":...,"mask":...}: the step objects' script,
// which binds the children "Next", "Skip", "Mask/..." and "Hand/Arrow".
void RegisterHelpComponents(ComponentRegistry& registry);

}  // namespace st
