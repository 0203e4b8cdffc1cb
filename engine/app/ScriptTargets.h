#pragma once

#include <optional>
#include <string>

#include "engine/scene/SceneManager.h"

namespace engine {

// How scripts name elements:
//   Canvas/Panel/Ok     a path of names from the scene root (or, failing
//                       that, from the persistent root), each a direct child
//   name:NAME           the first active element of that name, depth first
//   text:TEXT           the first active element whose own text, or the text
//                       of one of its direct children, is exactly TEXT
// name: and text: take the K-th match instead with a "#K" suffix
// (name:InputField#2); a "#" after a space belongs to the text.
// Returns nullptr and says why when nothing matches.
Element* ResolveTarget(const SceneManager& scenes, const std::string& target, std::string& why);

// The text an element shows: the display text of its first component that
// has one; else that of the first active descendant, depth first.
std::optional<std::string> GetElementText(const Element& element);

// One line per active element of the scene, then of the persistent tree,
// depth first, two spaces of indentation per level: the name, then each
// component's Describe() bracket. Ends with a newline when not empty.
std::string DumpTree(const SceneManager& scenes);

}  // namespace engine
