#pragma once
// Opening the economy's popups from any screen (map buttons, the level popup,
// the play scene's shop button): "LifePopup", "DailyRewardsPopup",
// "LuckySpinPopup", "ShopPopupMap", "ShopPopupPlay", "PackagePopup".
#include <string>

namespace st {

class GameObject;
class Runtime;

namespace EconomyScreens {

// Opens "Popups/<name>" on the canvas through a popup opener; none when it can not
// (no canvas, no resource: one error line) or when it is open already.
GameObject* Open(Runtime& rt, const std::string& name);
// The popup "<name>(Clone)" is open under the canvas.
bool IsOpen(Runtime& rt, const std::string& name);

}  // namespace EconomyScreens
}  // namespace st
