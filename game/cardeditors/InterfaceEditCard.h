#pragma once

#include <array>

#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"

namespace engine {
class Element;
class InputField;
}  // namespace engine

namespace zelvi {

class OverlayEditCardPreviewController;
class UserCardInfo;

// The card editor: the question and five answer slots of one user card. It
// validates the card before leaving or previewing it, stores what changed,
// deletes the card on request and previews it as a match would show it.
// The inputs are the working copy; texts are stored as typed.
class InterfaceEditCard : public InterfaceScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::EDIT_CARD;
    static constexpr const char* SCENE_EDIT_GROUP = SceneNames::EDIT_GROUP;
    static constexpr int NUM_ANSWERS = 5;

    void OnSceneStart() override;

    // Bound in the scene.
    void OnClickContinue();
    void OnClickDelete();
    void OnClickPreview();

    // The card named by the application's editing indices; nullptr when
    // they name none.
    UserCardInfo* GetEditingCard() const;
    // Validates the inputs; on an error shows its text in a message box and
    // answers false.
    bool ValidateEditingCard();
    // Stores the inputs that differ from the card, starting the rotation
    // afresh when any did.
    void ApplyCardChanges();
    // The confirmed deletion.
    void DeleteCard();

    // Set in the scene.
    engine::InputField* inputQuestion = nullptr;
    std::array<engine::InputField*, NUM_ANSWERS> inputAnswers{};
    OverlayEditCardPreviewController* overlayEditCardPreviewController = nullptr;
    engine::Element* transformCanvas = nullptr;
};

}  // namespace zelvi
