#include "game/model/GameState.h"

#include <algorithm>
#include <vector>

namespace zelvi {
namespace {

// Every live state, newest last; the newest is current. States need not be
// destroyed in the reverse order of their creation.
std::vector<GameState*>& LiveStates() {
    static std::vector<GameState*> states;
    return states;
}

}  // namespace

GameState* GameState::Current() {
    const std::vector<GameState*>& states = LiveStates();
    return states.empty() ? nullptr : states.back();
}

GameState::GameState() {
    LiveStates().push_back(this);
}

GameState::~GameState() {
    std::vector<GameState*>& states = LiveStates();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

}  // namespace zelvi
