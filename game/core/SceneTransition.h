#pragma once

#include <string>

namespace zelvi {

// One change of screen: the scene being left and the scene being loaded.
// A fade list names transitions; a listed transition fades in both
// directions, which is why Matches also accepts the reverse.
class SceneTransition {
public:
    SceneTransition() = default;
    SceneTransition(std::string sceneFrom, std::string sceneTo);

    const std::string& GetSceneFrom() const { return SceneFrom; }
    void SetSceneFrom(const std::string& value) { SceneFrom = value; }
    const std::string& GetSceneTo() const { return SceneTo; }
    void SetSceneTo(const std::string& value) { SceneTo = value; }

    // False for none; true for the same pair of names or the reverse pair.
    bool Matches(const SceneTransition* other) const;
    bool Matches(const SceneTransition& other) const { return Matches(&other); }

private:
    std::string SceneFrom;
    std::string SceneTo;
};

}  // namespace zelvi
