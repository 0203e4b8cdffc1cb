#pragma once

#include <string_view>

namespace zelvi {

// The marks in a card's texts that a match replaces with names: a player
// the answerer picks (in answers) and the player whose trip it is. Stock
// cards use them (Repository::PLAYER, Repository::CURRENT_PLAYER) and the
// user card editor refuses them where they do not belong, so they live
// below both.
inline constexpr std::string_view CARD_PLAYER_MARK = "@@";
inline constexpr std::string_view CARD_CURRENT_PLAYER_MARK = "{{CURRENT_PLAYER}}";

}  // namespace zelvi
