#pragma once
// Small looks of the popups, set in their prefabs:
//   {"type":"UIPopIn","from":0.4,"time":0.35,"delay":0.1}  grows the object from
//       `from` times its scale with an ease-out-back when it wakes;
//   {"type":"UISpin","speed":-30}  turns the object by `speed` degrees a second.
#include "engine/Object.h"

namespace st {

class UIPopIn : public MonoBehaviour {
  public:
    float from = 0.4f;
    float time = 0.35f;
    float delay = 0;

    // At once, so the first frame the popup is drawn already shows the small size.
    void Awake() override;
};

class UISpin : public MonoBehaviour {
  public:
    float speed = 30;

    void Update() override;
    bool ChangesOnlyLooks() const override { return true; }
};

}  // namespace st
