#pragma once

// A canvas over the whole window at the root of the active scene: what a
// widget test lays its elements out in, so they get reference units and
// pointer events as on a screen.
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace zelvi::testing {

inline engine::Element* AddStretchedCanvas(engine::SceneManager& scenes, const char* name = "Canvas") {
    engine::Element* canvas = scenes.GetActiveScene().GetRoot()->AddChild(name);
    canvas->GetRectTransform().SetStretch();
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

}  // namespace zelvi::testing
