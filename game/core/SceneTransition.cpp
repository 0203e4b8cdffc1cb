/*
 * Stores a pair of scene names and compares two pairs by exact text, in either order.
 */
#include "game/core/SceneTransition.h"

#include <utility>

namespace zelvi {

SceneTransition::SceneTransition(std::string sceneFrom, std::string sceneTo)
    : SceneFrom(std::move(sceneFrom)), SceneTo(std::move(sceneTo)) {}

bool SceneTransition::Matches(const SceneTransition* other) const {
    if (other == nullptr) return false;
    if (SceneFrom == other->SceneFrom && SceneTo == other->SceneTo) return true;
    // With Start to Game stored, Game to Start matches here.
    return SceneTo == other->SceneFrom && SceneFrom == other->SceneTo;
}

}  // namespace zelvi
