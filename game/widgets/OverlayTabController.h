#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/FontCollection.h"
#include "engine/scene/Component.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace zelvi {

// One tab of the row: its image and label, dimmed unless it is the tab
// shown, and the border shown only around the tab shown. Set in the scene.
struct TabInfo {
    engine::Image* activeImage = nullptr;
    engine::Element* activeBorder = nullptr;
    engine::Text* text = nullptr;
};

// The frame of a choice overlay: a title, a row of tabs, a body whose content
// the owner loads per tab, and OK and back. The owner sets onOkCallback and
// onCancelCallback, then calls Initialize(); the frame destroys itself when
// it closes (OK, back button or back key) and hides the owner's dimming
// background with it.
class OverlayTabController : public engine::Component {
public:
    // Alpha of the tabs that are not shown.
    static constexpr float INACTIVE_TAB_ALPHA = 160.0f / 255.0f;

    // initialTabIndex -1 makes a single page: the tab row is hidden, the body
    // moves up into its place and page 0 is loaded.
    void Initialize(std::function<void(int)> onTabLoaded, int initialTabIndex, engine::FontStyle titleFont,
                    engine::Element* overlayBackground, const std::string& titleText);
    // Highlights the tab, then asks the owner to load it.
    void LoadTab(int tabIndex);
    void ReloadCurrentTab();
    // Bound to the tabs: loads the tab unless it is the one shown.
    void OnTabClick(int index);
    void OnClickBack();
    void OnClickOk();
    // The owner's cancel action, then OnClose().
    void Cancel();
    // Hides the frame and the dimming background and destroys the frame.
    // Once closed, every later button or key is ignored.
    void OnClose();

    // The back key works like the back button.
    void OnUpdate() override;

    int GetCurrentTabIndex() const { return currentTabIndex; }
    bool IsClosed() const { return closed; }

    // Set in the scene; any of them may be missing.
    engine::Element* tabHeader = nullptr;
    engine::Element* rectTransformBody = nullptr;
    std::vector<TabInfo> tabInfoList;
    engine::Text* textTitle = nullptr;

    // Set by the owner before Initialize().
    std::function<void()> onOkCallback;
    std::function<void()> onCancelCallback;

private:
    std::function<void(int)> onTabLoadedCallback;
    engine::Element* overlayBackground = nullptr;
    int currentTabIndex = -1;
    bool closed = false;
};

// The frame with the game's look, built under a parent (a canvas, usually):
// a dimming background that catches taps behind the overlay and, above it, a
// white rounded card with the title, a row of tabs in the game's colour, the
// body and the back and OK buttons (labelled with the catalogue's
// "ConfirmCancel" and "ConfirmAccept"). The owner fills `body` per tab and
// passes `background` to Initialize().
struct OverlayTabFrame {
    OverlayTabController* controller = nullptr;
    engine::Element* background = nullptr;
    engine::Element* body = nullptr;
};
OverlayTabFrame BuildOverlayTabFrame(engine::Element& parent, const std::vector<std::string>& tabLabels);

}  // namespace zelvi
