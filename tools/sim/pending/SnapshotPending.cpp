// Stands in for the board snapshot until its implementation is merged.
#include "game/board/BoardSnapshot.h"

namespace st {

nlohmann::json SaveBoardSnapshot(Board&) { return nlohmann::json::object(); }

bool LoadBoardSnapshot(Board&, const nlohmann::json&, std::string* error) {
    if (error) *error = "board snapshots are not built in yet";
    return false;
}

}  // namespace st
