/*
 * Turns prefab JSON entries into popup components. RegisterPopupComponents ties type names to
 * maker functions; a maker adds its component to the target object and then copies in the fields
 * that the entry gives. An absent field keeps the component's own default, and so does one of the
 * wrong type, which is also logged with the object's path. A faulty field therefore never costs
 * the object its component.
 */
#include "game/ui/common/PopupComponents.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/common/UIMotion.h"

namespace st {

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for other characters, which ReadColor takes
// as a malformed colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
std::optional<Color> ReadColor(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // Lengths 7 and 9 leave three or four whole pairs after the '#', so the loop below can
        // read s[i + 1] without passing the end.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        // Alpha is preset to 255, so "#RRGGBB" comes out opaque.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // For "#00000099" the last pair gives 9 * 16 + 9 = 153, and 153 / 255 is an alpha of
            // 0.6.
            bytes[k] = hi * 16 + lo;
        }
        return Color::Rgb(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // A three-number array leaves the preset alpha of 1, so it is opaque as well.
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return std::nullopt;
            v[i] = value[i].get<float>();
        }
        return Color(v[0], v[1], v[2], v[3]);
    }
    return std::nullopt;
}

// The colour has to be set before Popup::Open, which copies it to the dimming layer; a change
// after that does not reach the layer.
Component* MakePopup(GameObject& target, const nlohmann::json& entry) {
    auto* popup = target.AddComponent<Popup>();
    if (auto it = entry.find("backgroundColor"); it != entry.end()) {
        if (auto color = ReadColor(*it))
            popup->backgroundColor = *color;
        else
            LogError("Prefab Popup on " + target.Path() +
                     ": \"backgroundColor\" must be a colour like \"#RRGGBBAA\"");
    }
    return popup;
}

Component* MakePopupOpener(GameObject& target, const nlohmann::json& entry) {
    auto* opener = target.AddComponent<PopupOpener>();
    if (auto it = entry.find("popupPrefab"); it != entry.end()) {
        // Only the type is checked here. A path that leads nowhere shows up when
        // PopupOpener::OpenPopup tries to instantiate it.
        if (it->is_string())
            opener->popupPrefab = it->get<std::string>();
        else
            LogError("Prefab PopupOpener on " + target.Path() + ": \"popupPrefab\" must be a resource path");
    }
    return opener;
}

// A number of an entry, when it is given; an error line when it is not a number.
void ReadFloat(GameObject& target, const nlohmann::json& entry, const char* type, const char* key,
               float& out) {
    auto it = entry.find(key);
    // An absent key is no error: `out` keeps the value the component started with.
    if (it == entry.end()) return;
    if (it->is_number())
        out = it->get<float>();
    else
        LogError(std::string("Prefab ") + type + " on " + target.Path() + ": \"" + key +
                 "\" must be a number");
}

Component* MakePopIn(GameObject& target, const nlohmann::json& entry) {
    auto* pop = target.AddComponent<UIPopIn>();
    ReadFloat(target, entry, "UIPopIn", "from", pop->from);
    ReadFloat(target, entry, "UIPopIn", "time", pop->time);
    ReadFloat(target, entry, "UIPopIn", "delay", pop->delay);
    return pop;
}

Component* MakeSpin(GameObject& target, const nlohmann::json& entry) {
    auto* spin = target.AddComponent<UISpin>();
    ReadFloat(target, entry, "UISpin", "speed", spin->speed);
    return spin;
}

}  // namespace

// These strings are what prefab entries give as "type", so renaming one means changing the prefabs
// that use it.
void RegisterPopupComponents(ComponentRegistry& registry) {
    registry.Register("Popup", MakePopup);
    registry.Register("PopupOpener", MakePopupOpener);
    registry.Register("UIPopIn", MakePopIn);
    registry.Register("UISpin", MakeSpin);
}

}  // namespace st
