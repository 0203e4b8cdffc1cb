#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Element;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace zelvi {

class UserCardGroupInfo;

// One row of the group list: the stock cards (locked, not editable) or one
// user group, with its title, "selected/all" cards and a selection switch.
// The switch only recolours the row; the screen reads it when it is left.
class GroupItemController : public engine::Component {
public:
    static constexpr const char* COLOR_SELECTED = "00DD00";
    static constexpr const char* COLOR_DESELECTED = "AFAFAF";

    // Set in the template.
    engine::Text* textTitle = nullptr;
    engine::Text* textNumCards = nullptr;
    engine::Toggle* toggleSelected = nullptr;
    engine::Image* imageSelectedBackground = nullptr;
    engine::Button* buttonEdit = nullptr;
    engine::Element* lockIcon = nullptr;
    // Shown in place of an empty title, so that such a row does not look
    // broken; optional.
    engine::Element* emptyTitleHint = nullptr;

    int userGroupIndex = -1;
    std::function<void(int)> onClickCallback;

    void InitializeGroupItemStock(const std::string& title, int numCards, bool selected);
    void InitializeGroupItemUser(const UserCardGroupInfo& group, int groupIndex,
                                 std::function<void(int)> onClick);
    void UpdateToggleColors();

    // Bound in the template.
    void OnClickGroup();
    void OnToggleSelectedValueChanged(bool selected);

    bool IsSelected() const;
};

}  // namespace zelvi
