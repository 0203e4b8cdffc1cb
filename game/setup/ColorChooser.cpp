/*
 * Builds a page of colour swatches and tracks which one is selected until OK or back ends the
 * overlay. ShowColorChooser stores the palette and callbacks, then has the page built, through the
 * tab frame when there is one. Each swatch reports its palette index to PickColour, which updates
 * currentColor, and OK hands that colour to the caller. Index lookups treat toggleButtons and
 * colorList as parallel lists, so both need the same order.
 */
#include "game/setup/ColorChooser.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/tools/QuorvelTools.h"
#include "game/tools/QuorvelToolsColor.h"
#include "game/widgets/OverlayTabController.h"

namespace zelvi {

namespace {

// The colour as the screen can show it: each component on an 8-bit step.
engine::Color32 Rounded(const engine::Color& color) {
    // Comparing rounded colours lets tiny float differences pass: 0.601 and 0.6015 are both step
    // 153 of 255, so they count as the same colour.
    return color.ToColor32();
}

}  // namespace

// ---------------------------------------------------------------- swatch

void OverlayChooseColorItem::InitializePaletteColour(engine::Element* parent, engine::ToggleGroup* group,
                                                     std::vector<engine::Toggle*>& toggles,
                                                     const engine::Color& color, int index,
                                                     std::function<void(int)> onPicked, bool isEnabled) {
    callback = std::move(onPicked);
    colourIndex = index;
    if (toggle) toggle->SetInteractable(isEnabled);
    if (border) border->SetEnabled(isEnabled);
    if (markTaken) markTaken->SetActive(!isEnabled);
    if (imageBackground) {
        // A taken colour keeps its hue but gets alpha 32 of 255, about one eighth, so it can still
        // be recognised.
        imageBackground->SetColor(
            isEnabled ? color
                      : engine::Color::FromColor32(QuorvelColorTools::ColorToColor32(color, DISABLED_ALPHA)));
    }
    if (imageCheckmark)
        imageCheckmark->SetColor(
            QuorvelColorTools::GetContrastColor(QuorvelColorTools::ColorToString(color)));
    engine::Element* self = GetElement();
    // A swatch instantiated straight into the grid already has the right parent, and is then not
    // attached a second time.
    if (parent && self->GetParent() != parent) self->SetParent(parent);
    self->GetRectTransform().SetScale(1);
    if (toggle) {
        toggle->SetGroup(group);
        // The position in this list later serves as the palette index, so swatches have to be set
        // up in palette order.
        toggles.push_back(toggle);
    }
}

void OverlayChooseColorItem::OnValueChanged(bool) {
    if (callback) callback(colourIndex);
}

// ---------------------------------------------------------------- chooser

void OverlayChooseColour::ShowColorChooser(bool allowCustomColors, const std::vector<engine::Color>& colors,
                                           engine::FontStyle titleFont, const std::string& titleText,
                                           const engine::Color& initialColor,
                                           std::function<void(engine::Color)> onOk,
                                           std::optional<std::vector<engine::Color>> excluded,
                                           engine::Element* background,
                                           std::function<void(engine::Color)> onChanged) {
    // All the state that OnTabLoaded reads is stored before the page is loaded. Selecting the
    // first swatch can already reach PickColour, which needs colorList and onColorChanged.
    currentColor = initialColor;
    colorList = colors;
    if (overlayTabController) {
        overlayTabController->onOkCallback = [this] { OnColorChosen(); };
        overlayTabController->onCancelCallback = [this] { OnCancel(); };
    }
    excludedColors = std::move(excluded);
    onOkAction = std::move(onOk);
    onColorChanged = std::move(onChanged);
    overlayBackground = background;
    if (overlayBackground) overlayBackground->SetActive(true);
    // Without a frame there are no tabs to choose from, so the palette page is built directly and
    // the title and its font go unused.
    if (!overlayTabController) {
        OnTabLoaded(TAB_INDEX_STOCK);
        return;
    }
    const int initialTab = allowCustomColors ? TAB_INDEX_STOCK : -1;
    overlayTabController->Initialize([this](int tab) { OnTabLoaded(tab); }, initialTab, titleFont,
                                     overlayBackground, titleText);
}

void OverlayChooseColour::OnTabLoaded(int tabIndex) {
    // The old page goes at once, so its toggles never answer again.
    QuorvelTools::DeleteAllChildren(transformViewport, true);
    // These pointers belong to the page just deleted. They are dropped before the index check, so
    // an unknown tab leaves an empty page and no stale toggles.
    toggleButtons.clear();
    toggleGroup = nullptr;
    if (tabIndex != TAB_INDEX_STOCK) {
        engine::LogError("The colour chooser has no page " + std::to_string(tabIndex));
        return;
    }
    if (!transformViewport || !paletteTemplate) return;
    engine::Element* content = engine::Instantiate(paletteTemplate, *transformViewport);
    if (!content) return;
    auto* palette = content->GetComponentInChildren<OverlayChooseColorPaletteController>(true);
    if (palette) toggleGroup = palette->toggleGroupPaletteGrid;
    // Swatches go under the element that carries the toggle group. If the page has no group, they
    // go straight under the page.
    engine::Element* grid = toggleGroup ? toggleGroup->GetElement() : content;

    for (std::size_t i = 0; i < colorList.size(); ++i) {
        const engine::Color32 rounded = Rounded(colorList[i]);
        bool excluded = false;
        if (excludedColors) {
            excluded = std::any_of(excludedColors->begin(), excludedColors->end(),
                                   [&](const engine::Color& c) { return Rounded(c) == rounded; });
        }
        engine::Element* swatch = swatchTemplate ? engine::Instantiate(swatchTemplate, *grid) : nullptr;
        auto* item = swatch ? swatch->GetComponentInChildren<OverlayChooseColorItem>(true) : nullptr;
        if (!item) continue;
        // Named by its colour, so a swatch can be told apart in the tree.
        swatch->SetName("Swatch" + QuorvelColorTools::ColorToString(colorList[i]));
        item->InitializePaletteColour(
            grid, toggleGroup, toggleButtons, colorList[i], static_cast<int>(i),
            [this](int index) { PickColour(index); }, !excluded);
    }

    // Done after the loop, when the swatches exist. A starting colour that is not in the palette
    // switches none on, and OK then returns that colour unchanged unless another is picked.
    const int current = QuorvelColorTools::GetColorIndex(currentColor, colorList);
    if (current >= 0) SetActiveToggle(current);

    if (scrollRect) {
        scrollRect->SetVertical(verticalScroll);
        scrollRect->SetContent(content);
    }
}

void OverlayChooseColour::OnColorChosen() {
    // Hands over the colour without closing anything; closing is left to the frame or to OnOk.
    if (onOkAction) onOkAction(currentColor);
}

// Nothing has to be undone here: a pick lives in currentColor, and onOkAction is simply not
// called.
void OverlayChooseColour::OnCancel() {}

void OverlayChooseColour::PickColour(int colourIndex) {
    if (colourIndex < 0 || colourIndex >= static_cast<int>(colorList.size())) return;
    currentColor = colorList[colourIndex];
    if (onColorChanged) onColorChanged(currentColor);
    // If the change left the whole group off, the reporting swatch is switched on again. A nested
    // call from SetIsOn finds a toggle on and goes no further.
    if (toggleGroup && !toggleGroup->AnyTogglesOn() && colourIndex < static_cast<int>(toggleButtons.size()))
        toggleButtons[colourIndex]->SetIsOn(true);
}

// Takes a colour that need not be in the palette, so the toggles are left as they are.
void OverlayChooseColour::PickColour(const engine::Color& color) {
    currentColor = color;
    if (onColorChanged) onColorChanged(color);
}

void OverlayChooseColour::SetActiveToggle(int index) {
    if (index < 0 || index >= static_cast<int>(toggleButtons.size())) return;
    toggleButtons[index]->SetIsOn(true);
}

engine::Toggle* OverlayChooseColour::GetToggleByColor(const engine::Color& color) const {
    const int index = QuorvelColorTools::GetColorIndex(color, colorList);
    if (index < 0 || index >= static_cast<int>(toggleButtons.size())) return nullptr;
    return toggleButtons[index];
}

bool OverlayChooseColour::IsShown() const {
    const engine::Element* self = GetElement();
    return !closing && self && self->IsActiveInHierarchy() && !self->IsDestroyed();
}

void OverlayChooseColour::Close() {
    if (closing) return;
    // Set before hiding and destroying, so a call that comes back in during either returns at
    // once, and IsShown is false from here on even while the element still exists.
    closing = true;
    GetElement()->SetActive(false);
    if (overlayBackground) overlayBackground->SetActive(false);
    GetElement()->Destroy();
}

// ---------------------------------------------------------------- player colour

void OverlayChoosePlayerColor::OnOk() {
    if (IsClosing()) return;
    // With a frame, the press goes to the frame, and the choice comes back through the
    // onOkCallback set in ShowColorChooser. Calling OnColorChosen here as well would report the
    // colour twice.
    if (overlayTabController) {
        if (!overlayTabController->IsClosed()) overlayTabController->OnClickOk();
        return;
    }
    OnColorChosen();
    Close();
}

void OverlayChoosePlayerColor::OnBack() {
    if (IsClosing()) return;
    if (overlayTabController) {
        if (!overlayTabController->IsClosed()) overlayTabController->Cancel();
        return;
    }
    // The frameless path does by hand what the frame otherwise starts: first the cancel hook, then
    // closing.
    OnCancel();
    Close();
}

void OverlayChoosePlayerColor::OnUpdate() {
    if (engine::Input::BackReleased()) OnBack();
}

}  // namespace zelvi
