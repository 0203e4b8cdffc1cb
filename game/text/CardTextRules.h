#pragma once

#include <string_view>

namespace zelvi {

// What a card's texts may hold. The model, the user cards and the texts that
// explain the rules all need these, so they live below all three.

// The marks that a match replaces with names: a player the answerer picks
// (in answers) and the player whose trip it is. Stock cards use them
// (Repository::PLAYER, Repository::CURRENT_PLAYER); the user card editor
// refuses them where they do not belong.
inline constexpr std::string_view CARD_PLAYER_MARK = "@@";
inline constexpr std::string_view CARD_CURRENT_PLAYER_MARK = "{{CURRENT_PLAYER}}";

// The longest question and answer of a user card, in UTF-16 code units
// (UserCardInfo::MAX_QUESTION_LENGTH, MAX_ANSWER_LENGTH; the catalogue's
// {MAX_QUESTION_LENGTH} and {MAX_ANSWER_LENGTH}).
inline constexpr int CARD_MAX_QUESTION_LENGTH = 180;
inline constexpr int CARD_MAX_ANSWER_LENGTH = 120;

}  // namespace zelvi
