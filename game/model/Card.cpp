#include "game/model/Card.h"

#include "engine/random/Random.h"
#include "game/model/GameState.h"
#include "game/model/Repository.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos = text.find(from, pos + to.size());
    }
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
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
        const UserCardInfo* card = manager->FindCardWithId(Id.GetUserId());
        return card != nullptr && card->Selected;
    }
    return false;
}

void Card::Prepare(const std::vector<std::string>& playerNames, int currentPlayerIndex) {
    const int numPlayers = static_cast<int>(playerNames.size());
    if (currentPlayerIndex < 0 || currentPlayerIndex >= numPlayers) return;
    const std::string& tripPlayer = playerNames[currentPlayerIndex];

    if (Contains(Title, Repository::CURRENT_PLAYER))
        ReplaceAll(Title, Repository::CURRENT_PLAYER, tripPlayer);
    for (std::string& choice : Choices) {
        if (Contains(choice, Repository::CURRENT_PLAYER))
            ReplaceAll(choice, Repository::CURRENT_PLAYER, tripPlayer);
    }

    // With nobody else at the table there is no name to draw; drawing
    // "until it differs" would never end.
    if (Contains(Title, Repository::PLAYER) && numPlayers > 1) {
        int other = currentPlayerIndex;
        while (other == currentPlayerIndex) other = engine::Random::Range(0, numPlayers);
        ReplaceAll(Title, Repository::PLAYER, playerNames[other]);
    }

    std::size_t p = 0;
    while (p < Choices.size()) {
        if (!Contains(Choices[p], Repository::PLAYER)) {
            ++p;
            continue;
        }
        std::string removed = std::move(Choices[p]);
        Choices.erase(Choices.begin() + static_cast<std::ptrdiff_t>(p));

        std::vector<std::string> variants;
        variants.reserve(playerNames.size());
        for (int i = 0; i < numPlayers; ++i) {
            if (i == currentPlayerIndex) continue;
            std::string variant = removed;
            ReplaceAll(variant, Repository::PLAYER, playerNames[i]);
            variants.push_back(std::move(variant));
        }

        std::size_t inserted = 0;
        while (Choices.size() < static_cast<std::size_t>(MAX_CHOICES) && !variants.empty()) {
            Choices.insert(Choices.begin() + static_cast<std::ptrdiff_t>(p), Tools::ExtractRandom(variants));
            ++inserted;
        }
        p += inserted;
    }

    if (Choices.size() > static_cast<std::size_t>(MAX_CHOICES)) {
        QuorvelTools::Shuffle(Choices, -1);
        Choices.resize(MAX_CHOICES);
    }
}

}  // namespace zelvi
