/*
 * Looks up the card's four parts by name and writes a score record into them.
 */
#include "game/ui/map/LeadboardObject.h"

#include "engine/Json.h"
#include "engine/Sprite.h"

namespace st {

namespace {

template <class T>
Ref<T> Part(GameObject& row, const char* name) {
    GameObject* o = row.FindInChildren(name);
    // A missing child or component gives an empty Ref, and SetPlayerData skips that part.
    return Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

}  // namespace

void LeadboardObject::Awake() {
    GameObject& row = *gameObject();
    icon = Part<Image>(row, "Icon");
    place = Part<Text>(row, "Place");
    playerName = Part<Text>(row, "PlayerName");
    score = Part<Text>(row, "Score");
}

void LeadboardObject::SetPlayerData(Score data) {
    // `data` is moved from here, so everything below reads `playerData_`.
    playerData_ = std::move(data);
    if (Image* i = icon.get()) {
        if (playerData_.userImage)
            i->sprite = playerData_.userImage;
        else
            i->SetSprite(kDefaultPicture);
    }
    if (Text* t = place.get()) t->text = std::to_string(playerData_.position);
    // Only the shown text is cut; the record keeps the full name.
    if (Text* t = playerName.get()) t->text = Json::Cut(playerData_.playername, kNameChars);
    if (Text* t = score.get()) t->text = std::to_string(playerData_.score);
}

}  // namespace st
