#pragma once
// Every popup's name, in one place. A popup's resource is "Popups/<name>" and its
// copy on the screen canvas is the object "<name>(Clone)": the board asks for
// popups by these names, the interface opens and finds them by them, and bots
// press their buttons by them.
#include <string>
#include <string_view>

namespace st::PopupName {

// The level's start and the moves bonus.
inline constexpr std::string_view Target = "TargetPopup";
inline constexpr std::string_view Plus5Moves = "Plus5MovesPopup";
// Praise after a long cascade.
inline constexpr std::string_view Amazing = "AmazingPopup";
inline constexpr std::string_view Excellent = "ExcellentPopup";
inline constexpr std::string_view Great = "GreatPopup";
// The level's end: targets met (then the moves left fire), the banner, the result.
inline constexpr std::string_view Sucess = "SucessPopup";
inline constexpr std::string_view Completed = "CompletedPopup";
inline constexpr std::string_view Win = "WinPopup";
// Out of moves: the animation, then the result.
inline constexpr std::string_view LoseAnim = "levelFaildAnimPopup";
inline constexpr std::string_view Lose = "LosePopup";
// No move left: the board is reshuffled.
inline constexpr std::string_view NoMatches = "NoMatchesdPopup";
inline constexpr std::string_view Rate = "RatePopup";

// "Popups/<name>": what an opener creates.
inline std::string Resource(std::string_view name) {
    return "Popups/" + std::string(name);
}
// "<name>(Clone)": the popup's object on the canvas.
inline std::string Clone(std::string_view name) {
    return std::string(name) + "(Clone)";
}
// "Canvas/<name>(Clone)": the path that finds it from the scene's root.
inline std::string OnCanvas(std::string_view name) {
    return "Canvas/" + Clone(name);
}

}  // namespace st::PopupName
