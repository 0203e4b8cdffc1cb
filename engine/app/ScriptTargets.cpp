/*
 * Finds elements for scripts and turns the element trees into text. A target is a name, a shown
 * text or a path; names and texts are searched depth first over active elements, while a path is
 * looked up from the root of the active scene and then from the persistent root. Text comes from
 * the components, through a helper shared by the text search and GetElementText. The tree dump
 * walks the same active elements, so what it lists can be found by name.
 */
#include "engine/app/ScriptTargets.h"

#include <functional>

namespace engine {

namespace {

// The first created component that has a display text decides; children are not looked at.
std::optional<std::string> OwnText(const Element& e) {
    for (const auto& c : e.GetAllComponents())
        if (c->IsCreated())
            if (std::optional<std::string> t = c->GetDisplayText()) return t;
    return std::nullopt;
}

// Depth first over the active elements of both trees, roots left out.
void ForEachActive(const SceneManager& scenes, const std::function<bool(Element&)>& visit) {
    std::function<bool(Element&)> walk = [&](Element& e) {
        for (const auto& child : e.GetChildren()) {
            // Skipping the child also skips everything below it, so checking each element's own
            // flag is enough.
            if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
            // True from visit ends the whole walk, which lets the search stop at its match. A
            // parent is visited before its children.
            if (visit(*child) || walk(*child)) return true;
        }
        return false;
    };
    for (Element* root : scenes.GetRoots())
        if (walk(*root)) return;
}

}  // namespace

// An element's own text wins over its children's; otherwise the first text found depth first is
// used, so a button answers with its label's text.
std::optional<std::string> GetElementText(const Element& element) {
    if (std::optional<std::string> own = OwnText(element)) return own;
    for (const auto& child : element.GetChildren()) {
        if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
        if (std::optional<std::string> t = GetElementText(*child)) return t;
    }
    return std::nullopt;
}

Element* ResolveTarget(const SceneManager& scenes, const std::string& target, std::string& why) {
    // Splits a trailing match number off value: "Row#3" becomes "Row" and 3. A "#" at the start,
    // after a space or before anything but digits stays part of the text, so "Level #3" is kept
    // whole with index 1. False means a bad number, such as "Row#0".
    auto splitIndex = [](std::string& value, int& index) {
        std::size_t hash = value.rfind('#');
        if (hash == std::string::npos || hash == 0 || hash + 1 >= value.size()) return true;
        if (value[hash - 1] == ' ') return true;
        for (std::size_t i = hash + 1; i < value.size(); ++i)
            if (value[i] < '0' || value[i] > '9') return true;
        // At most six digits, so stoi cannot overflow.
        if (value.size() - hash - 1 > 6) return false;
        index = std::stoi(value.substr(hash + 1));
        value = value.substr(0, hash);
        return index >= 1;
    };
    bool byName = target.rfind("name:", 0) == 0;
    bool byText = target.rfind("text:", 0) == 0;
    if (byName || byText) {
        std::string wanted = target.substr(5);
        int index = 1;
        if (!splitIndex(wanted, index)) {
            why = "bad match number in \"" + target + "\" (counting starts at #1)";
            return nullptr;
        }
        // Only a name must not be empty; "text:" alone looks for an element that shows an empty
        // text.
        if (wanted.empty() && byName) {
            why = "\"name:\" needs a name";
            return nullptr;
        }
        int seen = 0;
        Element* found = nullptr;
        ForEachActive(scenes, [&](Element& e) {
            bool match = false;
            if (byName) {
                match = e.GetName() == wanted;
            } else {
                std::optional<std::string> own = OwnText(e);
                match = own && *own == wanted;
                // Direct children count too, so "text:PLAY" finds the button around a label. The
                // button is visited first and is match 1; the label itself is match 2.
                for (const auto& child : e.GetChildren()) {
                    if (match) break;
                    if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
                    std::optional<std::string> t = OwnText(*child);
                    match = t && *t == wanted;
                }
            }
            // The count rises only on a match, so after a failed search seen is the total reported
            // below.
            if (match && ++seen == index) {
                found = &e;
                return true;
            }
            return false;
        });
        if (!found) {
            std::string what = byName ? "no active element named \"" + wanted + "\""
                                      : "no active element shows the text \"" + wanted + "\"";
            if (index > 1)
                what += " (found " + std::to_string(seen) + ", wanted #" + std::to_string(index) + ")";
            why = what;
        }
        return found;
    }
    if (target.empty()) {
        why = "no target given";
        return nullptr;
    }
    Element* e = scenes.GetActiveScene().GetRoot()->FindPath(target);
    // Getting the root itself back counts as no match, so the persistent tree is tried next.
    // Activity is not checked for paths here; the caller does that.
    if (!e || e == scenes.GetActiveScene().GetRoot()) e = scenes.GetPersistentRoot()->FindPath(target);
    if (!e || e == scenes.GetPersistentRoot()) {
        why = "no element at the path \"" + target + "\" in scene \"" + scenes.GetActiveSceneName() + "\"";
        return nullptr;
    }
    return e;
}

std::string DumpTree(const SceneManager& scenes) {
    std::string out;
    std::function<void(const Element&, int)> walk = [&](const Element& e, int depth) {
        for (const auto& child : e.GetChildren()) {
            if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
            // Two spaces per level; the roots are not printed, so their children start at the left
            // edge.
            out.append(static_cast<std::size_t>(depth) * 2, ' ');
            out += child->GetName();
            for (const auto& c : child->GetAllComponents()) {
                if (!c->IsCreated() || !c->IsEnabled()) continue;
                std::string d = c->Describe();
                if (!d.empty()) out += " " + d;
            }
            out += "\n";
            walk(*child, depth + 1);
        }
    };
    for (Element* root : scenes.GetRoots()) walk(*root, 0);
    return out;
}

}  // namespace engine
