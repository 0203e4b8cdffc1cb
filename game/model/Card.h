#pragma once

#include <string>
#include <vector>

#include "game/model/CardId.h"

namespace zelvi {

// One question of the game: a title the trip player completes and the
// answer choices. Titles and choices may hold the placeholders of the
// repository ("{{CURRENT_PLAYER}}" and "@@"), which Prepare fills in.
class Card {
public:
    // The most choices a prepared card shows.
    static constexpr int MAX_CHOICES = 5;

    // Choices equal to "" are left out.
    Card(CardId id, std::string title, const std::vector<std::string>& choices);

    const std::vector<std::string>& GetChoices() const { return Choices; }
    const std::string& GetTitle() const { return Title; }
    const CardId& GetId() const { return Id; }

    bool IsStock() const { return Id.IsStock(); }
    bool IsUser() const { return Id.IsUser(); }

    // A stock card follows the application's stock switch; a user card its
    // own selection flag (false when the card no longer exists).
    bool IsSelectedForPlay() const;

    // Fills in the placeholders for the trip player playerNames[currentPlayerIndex]
    // and leaves at most MAX_CHOICES choices. Rewrites the card in place.
    void Prepare(const std::vector<std::string>& playerNames, int currentPlayerIndex);

private:
    std::vector<std::string> Choices;
    std::string Title;
    CardId Id;
};

}  // namespace zelvi
