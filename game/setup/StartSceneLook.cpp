/*
 * Lays out and styles the parts shared by these screens: a fixed-width, full-height column and a
 * pill button look scaled to its font.
 */
#include "game/setup/StartSceneLook.h"

#include "engine/render/Sprite.h"

namespace zelvi::startlook {

engine::Element* AddColumn(engine::Element& parent, const std::string& name) {
    engine::Element* column = parent.AddChild(name);
    engine::RectTransform& rt = column->GetRectTransform();
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    return column;
}

look::ButtonLook PillLook(engine::Color fill, engine::Color labelColor, int fontSize) {
    // A font size of 88 may shrink to 44; odd sizes round down.
    return {.fill = fill,
            .labelColor = labelColor,
            .fontSize = fontSize,
            .labelInset = 48,
            .minSize = fontSize / 2,
            .cornerRadius = 200};
}

}  // namespace zelvi::startlook
