/*
 * Turns a card with placeholders into one ready to show for a given trip player. Prepare fills the
 * title, then goes through the choices, where one that names another player becomes several, one
 * for each name there is room for, and finally cuts the list to MAX_CHOICES. The placeholders are
 * overwritten, so a card has to be made afresh to be prepared for another turn.
 */
#include "game/model/Card.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/model/GameState.h"
#include "game/model/Repository.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {
namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Fills both placeholders in one pass over the text as written, so a name
// that itself reads "@@" or "{{CURRENT_PLAYER}}" is shown as typed instead
// of being filled in turn. Without another player (nullptr) "@@" stays.
std::string Fill(const std::string& text, const std::string& tripPlayer, const std::string* otherPlayer) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Takes whichever placeholder comes first. npos is the largest possible value, so min
        // ignores a placeholder that was not found and gives npos only when both are missing. With
        // Ann on the trip and Bo as the other, "@@ asks {{CURRENT_PLAYER}}" becomes "Bo asks Ann".
        const std::size_t current = text.find(Repository::CURRENT_PLAYER, pos);
        const std::size_t other =
            otherPlayer != nullptr ? text.find(Repository::PLAYER, pos) : std::string::npos;
        const std::size_t next = std::min(current, other);
        if (next == std::string::npos) break;
        filled.append(text, pos, next - pos);
        if (next == current) {
            filled += tripPlayer;
            pos = next + Repository::CURRENT_PLAYER.size();
        } else {
            filled += *otherPlayer;
            pos = next + Repository::PLAYER.size();
        }
    }
    filled.append(text, pos, std::string::npos);
    return filled;
}

}  // namespace

Card::Card(CardId id, std::string title, const std::vector<std::string>& choices)
    : Title(std::move(title)), Id(std::move(id)) {
    Choices.reserve(choices.size());
    for (const std::string& choice : choices) {
        if (!choice.empty()) Choices.push_back(choice);
    }
}

bool Card::IsSelectedForPlay() const {
    GameState* state = GameState::Current();
    if (state == nullptr) return false;
    if (IsStock()) return state->GetStockCardsSelected();
    if (IsUser()) {
        UserCardGroupManager* manager = state->GetUserCardGroupManager();
        if (manager == nullptr) return false;
        // Looked up at each call, so a change of the selection counts at once for cards already
        // made.
        const UserCardInfo* card = manager->FindCardWithId(Id.GetUserId());
        return card != nullptr && card->Selected;
    }
    return false;
}

void Card::Prepare(const std::vector<std::string>& playerNames, int currentPlayerIndex) {
    const int numPlayers = static_cast<int>(playerNames.size());
    // An index outside the names, or an empty list of names, leaves the card untouched.
    if (currentPlayerIndex < 0 || currentPlayerIndex >= numPlayers) return;
    const std::string& tripPlayer = playerNames[currentPlayerIndex];

    // With nobody else at the table there is no name to draw; drawing
    // "until it differs" would never end.
    const std::string* titlePlayer = nullptr;
    if (Contains(Title, Repository::PLAYER) && numPlayers > 1) {
        int other = currentPlayerIndex;
        while (other == currentPlayerIndex) other = engine::Random::Range(0, numPlayers);
        // Points into playerNames, which outlives its use here. The title gets one name, the same
        // at every "@@" in it.
        titlePlayer = &playerNames[other];
    }
    Title = Fill(Title, tripPlayer, titlePlayer);

    std::size_t p = 0;
    while (p < Choices.size()) {
        if (!Contains(Choices[p], Repository::PLAYER)) {
            Choices[p] = Fill(Choices[p], tripPlayer, nullptr);
            ++p;
            continue;
        }
        std::string removed = std::move(Choices[p]);
        // Taken out before the room is counted, so its own place is free for a name. From "Yes",
        // "@@", "No" with four players, two choices remain and all three other names fit in
        // between, making five. Had there been three plain choices, two of the names would be
        // drawn at random.
        Choices.erase(Choices.begin() + static_cast<std::ptrdiff_t>(p));

        std::vector<std::string> variants;
        variants.reserve(playerNames.size());
        for (int i = 0; i < numPlayers; ++i) {
            if (i == currentPlayerIndex) continue;
            variants.push_back(Fill(removed, tripPlayer, &playerNames[i]));
        }

        std::size_t inserted = 0;
        while (Choices.size() < static_cast<std::size_t>(MAX_CHOICES) && !variants.empty()) {
            Choices.insert(Choices.begin() + static_cast<std::ptrdiff_t>(p), Tools::ExtractRandom(variants));
            ++inserted;
        }
        // Steps over the new choices, so a name that itself contains "@@" is not expanded again.
        // If nothing was inserted, for want of room or of other players, the choice is gone and p
        // already stands at the next one.
        p += inserted;
    }

    // The loop above never inserts beyond the limit, so this happens only when the card came with
    // too many plain choices. Shuffling first makes it chance which ones are dropped; shorter
    // lists are not shuffled.
    if (Choices.size() > static_cast<std::size_t>(MAX_CHOICES)) {
        QuorvelTools::Shuffle(Choices, -1);
        Choices.resize(MAX_CHOICES);
    }
}

}  // namespace zelvi
