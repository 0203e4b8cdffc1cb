#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace zelvi {

class UserCardInfo;

// One card row of the group editor: the question, "x<answers>" and a
// selection switch. Pressing the row opens the card; the switch only
// recolours the row until the screen is left.
class CardItemController : public engine::Component {
public:
    static constexpr const char* COLOR_SELECTED = "00DD00";
    static constexpr const char* COLOR_DESELECTED = "AFAFAF";

    // Set in the template.
    engine::Text* textQuestion = nullptr;
    engine::Text* textNumAnswers = nullptr;
    engine::Toggle* toggleSelected = nullptr;
    engine::Image* imageSelectedBackground = nullptr;

    // The card shown, borrowed from the manager for the life of the screen.
    const UserCardInfo* userCardInfo = nullptr;
    int userGroupIndex = -1;
    int userCardIndex = -1;
    std::function<void(int, int)> onClickCallback;

    void InitializeCardItem(const UserCardInfo& card, int groupIndex, int cardIndex,
                            std::function<void(int, int)> onClick);
    void UpdateToggleColors();

    // Bound in the template.
    void OnClick();
    void OnToggleSelectedValueChanged(bool selected);

    bool IsSelected() const;
};

}  // namespace zelvi
