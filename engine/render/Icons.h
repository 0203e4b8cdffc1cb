#pragma once

namespace engine::icons {

// Paths of the embedded icons (assets/icons), for Sprite::FromEmbedded. Each
// is drawn white on a transparent 96 x 96 square: an Image's colour tints it,
// and it can be rasterised at any size.
inline constexpr const char* BACK = "assets/icons/back.svg";
inline constexpr const char* CIRCLE = "assets/icons/circle.svg";
inline constexpr const char* CROSS = "assets/icons/cross.svg";
inline constexpr const char* GEAR = "assets/icons/gear.svg";
inline constexpr const char* HEART = "assets/icons/heart.svg";
inline constexpr const char* MENU = "assets/icons/menu.svg";
inline constexpr const char* PENCIL = "assets/icons/pencil.svg";
inline constexpr const char* PLUS = "assets/icons/plus.svg";
inline constexpr const char* TICK = "assets/icons/tick.svg";
inline constexpr const char* TRASH = "assets/icons/trash.svg";
inline constexpr const char* TROPHY = "assets/icons/trophy.svg";

inline constexpr const char* ALL[] = {BACK,   CIRCLE, CROSS, GEAR,  HEART, MENU,
                                      PENCIL, PLUS,   TICK,  TRASH, TROPHY};

}  // namespace engine::icons
