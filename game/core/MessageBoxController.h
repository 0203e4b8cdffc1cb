#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace zelvi {

// The one modal message of the game: a text with a single accept button, or
// accept and cancel. A box is made from the message box template under a
// parent the calling screen names, and destroys itself when it closes (by
// accept, cancel or the back key). Several may be open at once; each closes
// on its own.
class MessageBoxController : public engine::Component {
public:
    // Accept only.
    void InitializeAccept(const std::string& text);
    // Accept and cancel; onAccept runs after the box has closed with accept.
    void InitializeAcceptCancel(const std::string& text, std::function<void()> onAccept);
    // Replaces the message; the buttons stay as they are.
    void SetText(const std::string& text);

    // Bound to both accept buttons: closes, then runs the accept action.
    void OnAccept();
    // Bound to the cancel button: closes without the accept action.
    void OnCancel();
    // Destroys the box (at the end of the frame). A box that has closed
    // ignores every later button and key, so a double tap or a tap and the
    // back key in one frame cannot run the accept action twice or late.
    void Hide();

    // The back key closes the box as a cancel.
    void OnUpdate() override;

    bool IsClosed() const { return closed; }
    std::string GetText() const;

    // Set in the template.
    engine::Text* textMessage = nullptr;
    engine::Element* objectCancelAcceptPanel = nullptr;
    engine::Element* objectAcceptPanel = nullptr;

private:
    std::function<void()> onAcceptCallback;
    bool closed = false;
};

// The look of the box: a white rounded card on a dimmed background that
// catches every tap behind it, the message in dark grey, the buttons in the
// game's colour. Builds the box under the parent (a canvas, usually) and
// returns its root, which carries the MessageBoxController. The button
// labels are the catalogue texts "ConfirmAccept" and "ConfirmCancel".
engine::Element* BuildMessageBox(engine::Element& parent);
// BuildMessageBox as a template, for the application object's
// messageBoxTemplate.
engine::Template MessageBoxTemplate();

}  // namespace zelvi
