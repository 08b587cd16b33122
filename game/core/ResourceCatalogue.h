/*
 * Spells out the resource paths as functions and declares the lookups that pick one from a type or
 * colour. The fixed paths are defined inline; the lookups are defined in the .cpp, where some call
 * these functions and others build the same text from a colour word, a number or a level-file
 * name. A renamed path may therefore have to change in both places, or the fixed function and the
 * lookup will name different resources. In the colour families 1 to 6 stand for blue, green,
 * orange, purple, red and yellow.
 */
#pragma once
// Where every piece, tile, effect and tutorial picture is created from: fixed
// resource paths. Configure inherits these, so Configure::Cookie1() reads as the
// game spells it. None of them looks at any state.
#include <string>

#include "game/core/Types.h"

namespace st {

// Has static functions and no data, so inheriting it adds names and nothing else. Each call
// returns a string of its own.
struct ResourceCatalogue {
    // --- pieces and layers ---
    static std::string Cookie1() { return "Prefabs/Cookies/blue"; }
    // The function carries the colour number, the path the colour word in lower case; the effects
    // further down use the capitalised word.
    static std::string Cookie2() { return "Prefabs/Cookies/green"; }
    static std::string Cookie3() { return "Prefabs/Cookies/orange"; }
    static std::string Cookie4() { return "Prefabs/Cookies/purple"; }
    static std::string Cookie5() { return "Prefabs/Cookies/red"; }
    static std::string Cookie6() { return "Prefabs/Cookies/yellow"; }
    // ItemResource does not call the breaker functions. It puts "Prefabs/Cookies/" before the
    // piece's level-file name, so these texts and the suffixes in TileNames.cpp must stay the
    // same.
    static std::string Cookie1ColumnBreaker() { return "Prefabs/Cookies/blue_column_breaker"; }
    static std::string Cookie2ColumnBreaker() { return "Prefabs/Cookies/green_column_breaker"; }
    static std::string Cookie3ColumnBreaker() { return "Prefabs/Cookies/orange_column_breaker"; }
    static std::string Cookie4ColumnBreaker() { return "Prefabs/Cookies/purple_column_breaker"; }
    static std::string Cookie5ColumnBreaker() { return "Prefabs/Cookies/red_column_breaker"; }
    static std::string Cookie6ColumnBreaker() { return "Prefabs/Cookies/yellow_column_breaker"; }
    // In the item name table a row breaker comes right after the column breaker of its colour: 4
    // and 5 for the first colour.
    static std::string Cookie1RowBreaker() { return "Prefabs/Cookies/blue_row_breaker"; }
    static std::string Cookie2RowBreaker() { return "Prefabs/Cookies/green_row_breaker"; }
    static std::string Cookie3RowBreaker() { return "Prefabs/Cookies/orange_row_breaker"; }
    static std::string Cookie4RowBreaker() { return "Prefabs/Cookies/purple_row_breaker"; }
    static std::string Cookie5RowBreaker() { return "Prefabs/Cookies/red_row_breaker"; }
    static std::string Cookie6RowBreaker() { return "Prefabs/Cookies/yellow_row_breaker"; }
    // Bomb breakers close each colour's run of four item values (plain, column, row, bomb): the
    // first colour ends at 6 and the second starts at 7.
    static std::string Cookie1BombBreaker() { return "Prefabs/Cookies/blue_bomb_breaker"; }
    static std::string Cookie2BombBreaker() { return "Prefabs/Cookies/green_bomb_breaker"; }
    static std::string Cookie3BombBreaker() { return "Prefabs/Cookies/orange_bomb_breaker"; }
    static std::string Cookie4BombBreaker() { return "Prefabs/Cookies/purple_bomb_breaker"; }
    static std::string Cookie5BombBreaker() { return "Prefabs/Cookies/red_bomb_breaker"; }
    static std::string Cookie6BombBreaker() { return "Prefabs/Cookies/yellow_bomb_breaker"; }
    // X breakers have item values apart from the other cookies, 48 to 53, yet their prefabs share
    // the folder and the naming rule.
    static std::string Cookie1XBreaker() { return "Prefabs/Cookies/blue_x_breaker"; }
    static std::string Cookie2XBreaker() { return "Prefabs/Cookies/green_x_breaker"; }
    static std::string Cookie3XBreaker() { return "Prefabs/Cookies/orange_x_breaker"; }
    static std::string Cookie4XBreaker() { return "Prefabs/Cookies/purple_x_breaker"; }
    static std::string Cookie5XBreaker() { return "Prefabs/Cookies/red_x_breaker"; }
    static std::string Cookie6XBreaker() { return "Prefabs/Cookies/yellow_x_breaker"; }
    // Has no colour and so no number. ItemResource and TargetIcon both call this function, so a
    // change here reaches both.
    static std::string CookieRainbow() { return "Prefabs/Cookies/rainbow"; }
    // Lies under Items, so the cookie rule of folder plus piece name would miss it; ItemResource
    // handles it separately.
    static std::string Marshmallow() { return "Prefabs/Items/marshmallow"; }
    // The path ends in the colour number while the level-file name begins with the colour word, so
    // that name cannot be pasted in: item value 30 is the second colour's gingerbread and its
    // prefab is gingerbread_2.
    static std::string Gingerbread1() { return "Prefabs/Items/gingerbread_1"; }
    static std::string Gingerbread2() { return "Prefabs/Items/gingerbread_2"; }
    static std::string Gingerbread3() { return "Prefabs/Items/gingerbread_3"; }
    static std::string Gingerbread4() { return "Prefabs/Items/gingerbread_4"; }
    static std::string Gingerbread5() { return "Prefabs/Items/gingerbread_5"; }
    static std::string Gingerbread6() { return "Prefabs/Items/gingerbread_6"; }
    // The picture for a gingerbread target, whatever the colour passed. TargetIcon returns it;
    // ItemResource never does.
    static std::string GingerbreadGeneric() { return "Prefabs/Items/gingerbread_generic"; }
    // The number follows the chocolate type, not a colour: CHOCOLATE_1_LAYER gives 1. A chocolate
    // target shows this first prefab.
    static std::string Chocolate1() { return "Prefabs/Items/chocolate_1"; }
    static std::string Chocolate2() { return "Prefabs/Items/chocolate_2"; }
    static std::string Chocolate3() { return "Prefabs/Items/chocolate_3"; }
    static std::string Chocolate4() { return "Prefabs/Items/chocolate_4"; }
    static std::string Chocolate5() { return "Prefabs/Items/chocolate_5"; }
    static std::string Chocolate6() { return "Prefabs/Items/chocolate_6"; }
    // Numbered by colour like gingerbread: item value 44 is 41 + 3, the third colour, so its path
    // ends in 3.
    static std::string RockCandy1() { return "Prefabs/Items/rock_candy_1"; }
    static std::string RockCandy2() { return "Prefabs/Items/rock_candy_2"; }
    static std::string RockCandy3() { return "Prefabs/Items/rock_candy_3"; }
    static std::string RockCandy4() { return "Prefabs/Items/rock_candy_4"; }
    static std::string RockCandy5() { return "Prefabs/Items/rock_candy_5"; }
    static std::string RockCandy6() { return "Prefabs/Items/rock_candy_6"; }
    // The picture for a rock candy target, whose colour TargetIcon ignores.
    static std::string RockCandyGeneric() { return "Prefabs/Items/rock_candy_generic"; }
    // The number is the collectible's own, 1 to 20, not a cookie colour. Adding a twenty-first
    // also means a new entry and a higher limit in TargetIcon, and a new name in TileNames.cpp.
    static std::string Collectible1() { return "Prefabs/Items/collectible_1"; }
    static std::string Collectible2() { return "Prefabs/Items/collectible_2"; }
    static std::string Collectible3() { return "Prefabs/Items/collectible_3"; }
    static std::string Collectible4() { return "Prefabs/Items/collectible_4"; }
    static std::string Collectible5() { return "Prefabs/Items/collectible_5"; }
    static std::string Collectible6() { return "Prefabs/Items/collectible_6"; }
    static std::string Collectible7() { return "Prefabs/Items/collectible_7"; }
    static std::string Collectible8() { return "Prefabs/Items/collectible_8"; }
    static std::string Collectible9() { return "Prefabs/Items/collectible_9"; }
    static std::string Collectible10() { return "Prefabs/Items/collectible_10"; }
    static std::string Collectible11() { return "Prefabs/Items/collectible_11"; }
    static std::string Collectible12() { return "Prefabs/Items/collectible_12"; }
    static std::string Collectible13() { return "Prefabs/Items/collectible_13"; }
    static std::string Collectible14() { return "Prefabs/Items/collectible_14"; }
    static std::string Collectible15() { return "Prefabs/Items/collectible_15"; }
    static std::string Collectible16() { return "Prefabs/Items/collectible_16"; }
    static std::string Collectible17() { return "Prefabs/Items/collectible_17"; }
    static std::string Collectible18() { return "Prefabs/Items/collectible_18"; }
    static std::string Collectible19() { return "Prefabs/Items/collectible_19"; }
    static std::string Collectible20() { return "Prefabs/Items/collectible_20"; }
    // Outside the numbered run: neither ItemResource nor TargetIcon returns it, so it is reached
    // by this name.
    static std::string CollectibleBox() { return "Prefabs/Items/collectible_box"; }
    // One picture covers both directions, because the target COLUMN_ROW_BREAKER does not tell
    // column from row.
    static std::string ColumnRowBreaker() { return "Prefabs/Items/column_row_breaker"; }
    // This and the X picture below are for targets, which ignore the colour here; the pieces
    // themselves have coloured prefabs under Cookies.
    static std::string GenericBombBreaker() { return "Prefabs/Items/generic_bomb_breaker"; }
    static std::string GenericXBreaker() { return "Prefabs/Items/generic_x_breaker"; }
    // WaffleResource picks one of the three by type, while a waffle target shows this first one.
    static std::string Waffle1() { return "Prefabs/Items/waffle_1"; }
    static std::string Waffle2() { return "Prefabs/Items/waffle_2"; }
    static std::string Waffle3() { return "Prefabs/Items/waffle_3"; }
    // Serves both CageResource and the cage target.
    static std::string Cage1() { return "Prefabs/Items/cage_1"; }
    static std::string Node() { return "Prefabs/PlayScene/Node"; }
    static std::string LightTile() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
    static std::string DarkTile() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
    // The fallback of TileResource, also for a value its switch does not name, so a tile lookup
    // never comes back empty.
    static std::string NoneTile() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
    // These four border paths end in a slash: they are prefixes, and a prefab name must be added
    // before anything can be created from them. Without the slash, folder and name would run
    // together.
    static std::string TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
    static std::string TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
    static std::string TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
    static std::string TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }
    static std::string Mask() { return "Prefabs/PlayScene/Mask"; }

    // --- effects (colour words capitalised) ---
    static std::string BlueCookieExplosion() { return "Effects/Cookie Explosion (Blue)"; }
    // CookieExplosion(2) builds this same text from kColorWords, so spaces, brackets and capitals
    // must agree in both places.
    static std::string GreenCookieExplosion() { return "Effects/Cookie Explosion (Green)"; }
    static std::string OrangeCookieExplosion() { return "Effects/Cookie Explosion (Orange)"; }
    static std::string PurpleCookieExplosion() { return "Effects/Cookie Explosion (Purple)"; }
    static std::string RedCookieExplosion() { return "Effects/Cookie Explosion (Red)"; }
    static std::string YellowCookieExplosion() { return "Effects/Cookie Explosion (Yellow)"; }
    // The function is numbered but the path holds the word: 1 is Blue, as in BreakerExplosion(1).
    static std::string BreakerExplosion1() { return "Effects/Explosion (Blue)"; }
    static std::string BreakerExplosion2() { return "Effects/Explosion (Green)"; }
    static std::string BreakerExplosion3() { return "Effects/Explosion (Orange)"; }
    static std::string BreakerExplosion4() { return "Effects/Explosion (Purple)"; }
    static std::string BreakerExplosion5() { return "Effects/Explosion (Red)"; }
    static std::string BreakerExplosion6() { return "Effects/Explosion (Yellow)"; }
    // ColRowBreaker(color) builds the same six texts. The path names a colour but no direction.
    static std::string ColRowBreaker1() { return "Effects/Striped (Blue)"; }
    static std::string ColRowBreaker2() { return "Effects/Striped (Green)"; }
    static std::string ColRowBreaker3() { return "Effects/Striped (Orange)"; }
    static std::string ColRowBreaker4() { return "Effects/Striped (Purple)"; }
    static std::string ColRowBreaker5() { return "Effects/Striped (Red)"; }
    static std::string ColRowBreaker6() { return "Effects/Striped (Yellow)"; }
    // Here the colour enters the path as a digit, with no colour word: ColumnBreakerAnimation(4)
    // gives "StripeAnim/StripeAnim4".
    static std::string ColumnBreakerAnimation1() { return "StripeAnim/StripeAnim1"; }
    static std::string ColumnBreakerAnimation2() { return "StripeAnim/StripeAnim2"; }
    static std::string ColumnBreakerAnimation3() { return "StripeAnim/StripeAnim3"; }
    static std::string ColumnBreakerAnimation4() { return "StripeAnim/StripeAnim4"; }
    static std::string ColumnBreakerAnimation5() { return "StripeAnim/StripeAnim5"; }
    static std::string ColumnBreakerAnimation6() { return "StripeAnim/StripeAnim6"; }
    // Same folder and numbering as the family above; only the "Big" in the name keeps the two
    // apart.
    static std::string BigColumnBreakerAnimation1() { return "StripeAnim/BigStripeAnim1"; }
    static std::string BigColumnBreakerAnimation2() { return "StripeAnim/BigStripeAnim2"; }
    static std::string BigColumnBreakerAnimation3() { return "StripeAnim/BigStripeAnim3"; }
    static std::string BigColumnBreakerAnimation4() { return "StripeAnim/BigStripeAnim4"; }
    static std::string BigColumnBreakerAnimation5() { return "StripeAnim/BigStripeAnim5"; }
    static std::string BigColumnBreakerAnimation6() { return "StripeAnim/BigStripeAnim6"; }
    static std::string RainbowExplosion() { return "Effects/Rainbow"; }
    static std::string RingExplosion() { return "Effects/Moves Ring"; }
    static std::string MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
    static std::string ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
    static std::string BoosterActive() { return "Effects/Booster Active"; }
    static std::string StarExplode() { return "Effects/StarExplode"; }
    // The resource name differs from the function name, so a search for one will not find the
    // other.
    static std::string FireWorkExplode() { return "Effects/2D_Firework_01"; }

    // --- interface ---
    static std::string StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
    // Names the same prefab as StarGold, but as a separate literal: changing one leaves the other
    // as it was.
    static std::string ProgressGoldStar() { return "Prefabs/PlayScene/UI/StarGold"; }
    static std::string LoadingImage() { return "Prefabs/MapScene/Loading Image"; }
    // The name is appended as given, so an empty one leaves just the prefix "Cakes/".
    static std::string Cake(const std::string& name) { return "Cakes/" + name; }

    // --- tutorial steps ---
    static std::string Level1Step1() { return "Prefabs/PlayScene/Help/Level1Step1"; }
    // Steps count from 1 within a level and their number varies: three for level 1, five for level
    // 3, one for level 6.
    static std::string Level1Step2() { return "Prefabs/PlayScene/Help/Level1Step2"; }
    static std::string Level1Step3() { return "Prefabs/PlayScene/Help/Level1Step3"; }
    static std::string Level2Step1() { return "Prefabs/PlayScene/Help/Level2Step1"; }
    static std::string Level2Step2() { return "Prefabs/PlayScene/Help/Level2Step2"; }
    static std::string Level2Step3() { return "Prefabs/PlayScene/Help/Level2Step3"; }
    static std::string Level3Step1() { return "Prefabs/PlayScene/Help/Level3Step1"; }
    static std::string Level3Step2() { return "Prefabs/PlayScene/Help/Level3Step2"; }
    static std::string Level3Step3() { return "Prefabs/PlayScene/Help/Level3Step3"; }
    static std::string Level3Step4() { return "Prefabs/PlayScene/Help/Level3Step4"; }
    static std::string Level3Step5() { return "Prefabs/PlayScene/Help/Level3Step5"; }
    static std::string Level4Step1() { return "Prefabs/PlayScene/Help/Level4Step1"; }
    static std::string Level4Step2() { return "Prefabs/PlayScene/Help/Level4Step2"; }
    static std::string Level4Step3() { return "Prefabs/PlayScene/Help/Level4Step3"; }
    static std::string Level5Step1() { return "Prefabs/PlayScene/Help/Level5Step1"; }
    static std::string Level5Step2() { return "Prefabs/PlayScene/Help/Level5Step2"; }
    static std::string Level6Step1() { return "Prefabs/PlayScene/Help/Level6Step1"; }
    static std::string Level7Step1() { return "Prefabs/PlayScene/Help/Level7Step1"; }
    static std::string Level7Step2() { return "Prefabs/PlayScene/Help/Level7Step2"; }
    // Level numbers have gaps (there is no 8, 11 or 14), so a path built from an arbitrary level
    // number may name no step listed here.
    static std::string Level9Step1() { return "Prefabs/PlayScene/Help/Level9Step1"; }
    // For levels 10, 20 and 23 "Begin" is part of the prefab name and must be kept.
    static std::string Level10BeginStep1() { return "Prefabs/PlayScene/Help/Level10BeginStep1"; }
    static std::string Level12Step1() { return "Prefabs/PlayScene/Help/Level12Step1"; }
    static std::string Level12Step2() { return "Prefabs/PlayScene/Help/Level12Step2"; }
    static std::string Level13Step1() { return "Prefabs/PlayScene/Help/Level13Step1"; }
    static std::string Level13Step2() { return "Prefabs/PlayScene/Help/Level13Step2"; }
    static std::string Level15Step1() { return "Prefabs/PlayScene/Help/Level15Step1"; }
    static std::string Level15Step2() { return "Prefabs/PlayScene/Help/Level15Step2"; }
    static std::string Level16Step1() { return "Prefabs/PlayScene/Help/Level16Step1"; }
    static std::string Level18Step1() { return "Prefabs/PlayScene/Help/Level18Step1"; }
    static std::string Level18Step2() { return "Prefabs/PlayScene/Help/Level18Step2"; }
    static std::string Level20BeginStep1() { return "Prefabs/PlayScene/Help/Level20BeginStep1"; }
    static std::string Level23BeginStep1() { return "Prefabs/PlayScene/Help/Level23BeginStep1"; }
    static std::string Level25Step1() { return "Prefabs/PlayScene/Help/Level25Step1"; }
    static std::string Level25Step2() { return "Prefabs/PlayScene/Help/Level25Step2"; }
    static std::string Level31Step1() { return "Prefabs/PlayScene/Help/Level31Step1"; }
    static std::string Level61Step1() { return "Prefabs/PlayScene/Help/Level61Step1"; }
    static std::string Level76Step1() { return "Prefabs/PlayScene/Help/Level76Step1"; }

    // --- by type and colour ---
    // The prefab of a piece type; empty for NONE and the three placeholders.
    static std::string ItemResource(ITEM_TYPE type);
    // The prefab of a layer piece; empty for NONE.
    static std::string WaffleResource(WAFFLE_TYPE type);
    // Empty for anything but CAGE_1.
    static std::string CageResource(CAGE_TYPE type);
    // Light, dark, or the none tile for NONE and PASS_THROUGH.
    static std::string TileResource(TILE_TYPE type);
    // The prefab whose picture stands for a target (by colour for cookies and
    // collectibles): the panel's icons and the pieces flying to them. Empty for
    // NONE, SCORE and colours out of range.
    static std::string TargetIcon(TARGET_TYPE type, int color);
    // Colour-indexed effects (1..6); empty outside.
    static std::string CookieExplosion(int color);
    // Takes the same colour numbers as CookieExplosion: 5 gives "Effects/Explosion (Red)".
    static std::string BreakerExplosion(int color);
    static std::string ColRowBreaker(int color);
    // Puts the number itself into the path, after the same 1 to 6 test.
    static std::string ColumnBreakerAnimation(int color);
    static std::string BigColumnBreakerAnimation(int color);
};

}  // namespace st
