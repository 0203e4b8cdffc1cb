#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/FontCollection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Element;
class Image;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace zelvi {

class OverlayTabController;

// One swatch of the colour grid: the colour, a selection mark in a colour
// that reads on it, and a border that only selectable swatches show. A
// swatch whose colour is taken elsewhere is faded and cannot be picked.
class OverlayChooseColorItem : public engine::Component {
public:
    // Alpha of a swatch whose colour cannot be picked.
    static constexpr std::uint8_t DISABLED_ALPHA = 32;

    // Sets the swatch up for palette colour `colourIndex` and places it under
    // parent (scale 1), its toggle in the group and appended to toggles.
    void InitializePaletteColour(engine::Element* parent, engine::ToggleGroup* group,
                                 std::vector<engine::Toggle*>& toggles, const engine::Color& color,
                                 int colourIndex, std::function<void(int)> callback, bool isEnabled);
    // Bound to the toggle's value change: tells the callback this swatch's
    // index, whether the toggle went on or off.
    void OnValueChanged(bool value);

    int GetColorIndex() const { return colourIndex; }

    // Set in the template.
    engine::Image* imageBackground = nullptr;
    engine::Image* imageCheckmark = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Image* border = nullptr;
    // Shown only on a swatch that cannot be picked; may be absent.
    engine::Element* markTaken = nullptr;

private:
    std::function<void(int)> callback;
    int colourIndex = -1;
};

// The content of the palette page: the element that carries it is the
// parent of the swatches, and its toggle group keeps one swatch on.
class OverlayChooseColorPaletteController : public engine::Component {
public:
    // Set in the template.
    engine::ToggleGroup* toggleGroupPaletteGrid = nullptr;
};

// A colour chooser overlay: a grid with one swatch per palette colour, of
// which exactly one is selected once one was, and OK and back. The caller
// makes it from its template for a single choice; it destroys itself when
// it closes and hands the chosen colour to the OK action.
class OverlayChooseColour : public engine::Component {
public:
    static constexpr int TAB_INDEX_STOCK = 0;
    // A free colour page; no screen of the game asks for it, so it is not
    // built.
    static constexpr int TAB_INDEX_CUSTOM = 1;

    // Sets the overlay up and loads the palette. excludedColors are shown
    // faded and cannot be picked; overlayBackground (may be nullptr) is shown
    // behind the overlay and hidden with it; onColorChanged (may be empty)
    // hears every change of the selection.
    void ShowColorChooser(bool allowCustomColors, const std::vector<engine::Color>& colorList,
                          engine::FontStyle titleFont, const std::string& titleText,
                          const engine::Color& initialColor, std::function<void(engine::Color)> onOk,
                          std::optional<std::vector<engine::Color>> excludedColors,
                          engine::Element* overlayBackground,
                          std::function<void(engine::Color)> onColorChanged);

    // Builds the page of the tab: the swatch grid for TAB_INDEX_STOCK.
    void OnTabLoaded(int tabIndex);
    // OK: the OK action hears the selected colour.
    void OnColorChosen();
    // Back: the caller's colour stays as it was.
    void OnCancel();
    // A swatch's toggle changed: its colour becomes the selection, and the
    // selection is never left empty.
    void PickColour(int colourIndex);
    void PickColour(const engine::Color& color);
    // Switches that swatch on (which selects its colour); out of range does
    // nothing.
    void SetActiveToggle(int index);
    // The toggle of the first palette colour equal to colour, or nullptr.
    engine::Toggle* GetToggleByColor(const engine::Color& color) const;
    const std::vector<engine::Color>& GetColorList() const { return colorList; }
    // Active in the screen and not closing.
    bool IsShown() const;

    const engine::Color& GetCurrentColor() const { return currentColor; }
    const std::vector<engine::Toggle*>& GetToggleButtons() const { return toggleButtons; }
    engine::ToggleGroup* GetToggleGroup() const { return toggleGroup; }

    // Set in the template.
    engine::Template swatchTemplate;  // makes an element carrying an OverlayChooseColorItem
    engine::Element* transformViewport = nullptr;
    OverlayTabController* overlayTabController = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Template paletteTemplate;  // makes an element carrying an OverlayChooseColorPaletteController
    bool verticalScroll = true;

protected:
    // Hides and destroys the overlay, and the background with it.
    void Close();
    bool IsClosing() const { return closing; }

private:
    engine::Color currentColor;
    engine::ToggleGroup* toggleGroup = nullptr;
    std::function<void(engine::Color)> onOkAction;
    std::function<void(engine::Color)> onColorChanged;
    std::vector<engine::Toggle*> toggleButtons;
    std::vector<engine::Color> colorList;
    std::optional<std::vector<engine::Color>> excludedColors;
    engine::Element* overlayBackground = nullptr;
    bool closing = false;
};

// The chooser of a player's colour, with its own OK and back: both close
// the overlay (through the overlay frame when there is one, so the frame's
// own bookkeeping and the dimming background go too).
class OverlayChoosePlayerColor : public OverlayChooseColour {
public:
    void OnOk();
    void OnBack();
    // The back key works as back.
    void OnUpdate() override;
};

// The chooser with the game's look, built under parent (the screen's
// overlay layer): the overlay frame as a single white card with the title,
// a grid of round swatches five to a row, and the frame's back and OK
// buttons. The frame's own dimming is left out: the screen hands its
// background to ShowColorChooser. Returns the overlay's element, which
// carries the OverlayChoosePlayerColor.
engine::Element* BuildColorChooser(engine::Element& parent);
engine::Template ColorChooserTemplate();

}  // namespace zelvi
