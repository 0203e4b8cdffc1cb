#include "game/model/GameState.h"

namespace zelvi {
namespace {
GameState* current = nullptr;
}  // namespace

GameState* GameState::Current() {
    return current;
}

GameState::GameState() : previous(current) {
    current = this;
}

GameState::~GameState() {
    if (current == this) current = previous;
}

}  // namespace zelvi
