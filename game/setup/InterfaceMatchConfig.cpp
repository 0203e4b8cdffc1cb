/*
 * Runs the screen where players, their colours and the number of rounds are set before a match.
 * The row elements are themselves the data: names and colours are read back from them whenever
 * settings are needed. OnSceneStart fills the rows from the stored settings, the buttons edit
 * them, and each way off the screen stores and saves them before the next scene is loaded. A row's
 * handlers hold its index for good, so rows are added and removed only at the end of the list.
 */
#include "game/setup/InterfaceMatchConfig.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"
#include "game/core/MessageBoxController.h"
#include "game/core/ZelviApp.h"
#include "game/model/Colors.h"
#include "game/model/Repository.h"
#include "game/setup/ColorChooser.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

// Exact, with no tolerance: a colour that differs in the last bit of one component, alpha
// included, counts as another colour.
bool SameComponents(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void InterfaceMatchConfig::OnCreate() {
    InterfaceScene::OnCreate();
    if (!container || !addButtonTemplate) return;
    // The add button lives in the same container as the rows, which is why it has to be moved back
    // to the end whenever a row is added.
    addButton = engine::Instantiate(addButtonTemplate, *container);
    if (!addButton) return;
    engine::Element* buttonElement = addButton->FindChild("Button");
    if (auto* button = buttonElement ? buttonElement->GetComponent<engine::Button>() : nullptr)
        button->onClick = [this] { AddPlayer(); };
}

void InterfaceMatchConfig::OnSceneStart() {
    if (viewport) {
        engine::RectTransform& rt = viewport->GetRectTransform();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetPivot({0.5f, 0.5f});
    }

    ZelviApp* app = ZelviApp::Instance();
    const MatchSettings* settings = app ? app->GetMatchSettings() : nullptr;
    if (sliderRounds)
        sliderRounds->SetValue(static_cast<float>(settings ? settings->GetRounds() : DEFAULT_ROUNDS));

    // Stored players beyond the maximum are dropped. With no settings, or settings without
    // players, the screen starts with one empty row.
    const int k = settings ? std::min(GetMaximumNumberOfPlayers(), settings->GetNumPlayers()) : 0;
    if (k == 0) {
        AddInputWrapper(false);
    } else {
        for (int i = 0; i < k; ++i) {
            // The list starts empty, so the row just added is row i. It gets a random free colour
            // first, which the stored one then replaces. When no row can be made, the remaining
            // players are left out.
            if (!AddInputWrapper(false)) break;
            if (engine::InputField* field = GetInputField(i)) field->SetText(settings->GetPlayerName(i));
            if (engine::Image* color = GetColourImage(i)) color->SetColor(settings->GetPlayerColour(i));
        }
    }

    // Comes after the rows so that the button ends up below them. It also shows the button, so
    // AdjustInputWrapperButtons has to follow to hide it again when the list is full.
    AddButtonAdd();
    // Called directly so that the label is right even if setting the slider did not change its
    // value.
    OnSliderRoundsChanged();
    AdjustInputWrapperButtons();
    UpdateNumCardsText();
}

void InterfaceMatchConfig::OnSceneUpdate() {
    if (engine::Input::BackReleased()) {
        ClickBack();
        // Returning here keeps Enter in the same frame from starting a match as well.
        return;
    }
    // Enter plays, unless something above the screen has the keyboard.
    if (engine::Input::KeyPressed(engine::Key::Enter) && !IsColorChooserOpen() && !IsMessageBoxOpen())
        ClickOk();
}

// ---------------------------------------------------------------- rows

engine::Element* InterfaceMatchConfig::FindRowChild(int row, const char* name) const {
    // A bad row number gives nullptr, and the typed getters below pass it on, so their callers
    // test the pointer and not the range.
    if (row < 0 || row >= GetNumPlayers() || !inputWrappers[row]) return nullptr;
    return inputWrappers[row]->FindChild(name);
}

engine::InputField* InterfaceMatchConfig::GetInputField(int row) const {
    engine::Element* e = FindRowChild(row, "InputField");
    return e ? e->GetComponent<engine::InputField>() : nullptr;
}

engine::Image* InterfaceMatchConfig::GetColourImage(int row) const {
    engine::Element* e = FindRowChild(row, "Colour");
    return e ? e->GetComponent<engine::Image>() : nullptr;
}

engine::Button* InterfaceMatchConfig::GetColourButton(int row) const {
    engine::Element* e = FindRowChild(row, "Colour");
    return e ? e->GetComponent<engine::Button>() : nullptr;
}

engine::Button* InterfaceMatchConfig::GetDeleteButton(int row) const {
    engine::Element* e = FindRowChild(row, "Delete");
    return e ? e->GetComponent<engine::Button>() : nullptr;
}

engine::Element* InterfaceMatchConfig::AddInputWrapper(bool setFocus) {
    // The limit is enforced here for both callers, whether or not the add button is hidden.
    if (GetNumPlayers() >= GetMaximumNumberOfPlayers()) return nullptr;
    if (!container || !inputWrapperTemplate) return nullptr;
    engine::Element* row = engine::Instantiate(inputWrapperTemplate, *container);
    if (!row) return nullptr;
    row->GetRectTransform().SetScale(1);
    // The row count before the push is the position the new row will have.
    const int index = GetNumPlayers();
    // Chosen before the row joins the list, so its template colour does not
    // count as taken.
    const std::vector<engine::Color> used = GetUsedColours();
    // Used colours come in row order, so the last one belongs to the row directly above the new
    // one.
    const std::optional<engine::Color> previous =
        used.empty() ? std::nullopt : std::optional<engine::Color>(used.back());
    const engine::Color color =
        GetRandomFreeColour(GetNewRowColorCandidates(Colors::GetPlayerColors(), used, previous), used);
    // The getters below look rows up in this list, so the row has to be in it before its handlers
    // are attached.
    inputWrappers.push_back(row);

    // The index can be captured for good because DeletePlayer moves the contents up and removes
    // the last row. A row that exists keeps its position.
    if (engine::Button* remove = GetDeleteButton(index))
        remove->onClick = [this, index] { DeletePlayer(index); };
    engine::InputField* field = GetInputField(index);
    if (field) field->onValueChanged = [this](const std::string&) { UpdateAddButtonVisibility(); };
    if (engine::Button* colorButton = GetColourButton(index))
        colorButton->onClick = [this, index] { ClickShowPalette(index); };
    if (engine::Image* image = GetColourImage(index)) image->SetColor(color);
    // Only a row the player asked for takes the keyboard; rows restored at the start of the scene
    // do not.
    if (setFocus && field) field->ActivateInputField();
    return row;
}

void InterfaceMatchConfig::AddPlayer() {
    if (!AddInputWrapper(true)) return;
    // The new row was placed after the button, so the button is moved behind it again.
    if (addButton) addButton->SetAsLastSibling();
    AdjustInputWrapperButtons();
    if (scrollRect) {
        // The new row has no place in the layout yet. Without this pass the scroll position would
        // be worked out from the old content height and could stop short of the new row.
        engine::LayoutNow(*scrollRect->GetElement());
        // Movement left over from a swipe would carry the list away from the position set next.
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(0);
    }
}

void InterfaceMatchConfig::AddButtonAdd() {
    if (!addButton) return;
    addButton->SetAsLastSibling();
    addButton->GetRectTransform().SetScale(1);
    ButtonAddShow(true);
}

void InterfaceMatchConfig::DeletePlayer(int index) {
    // A second tap in the frame of the first may name a row that is going.
    if (index < 0 || index >= GetNumPlayers()) return;
    // The rows' contents move; an edit in progress would follow the wrong
    // player.
    engine::Input::ClearFocus();
    // Contents move up by one row while the elements stay. Deleting row 1 of A, B, C, D copies C
    // into row 1 and D into row 2, then removes the last element, leaving A, C, D. Deleting the
    // last row copies nothing.
    for (int i = index; i < GetNumPlayers() - 1; ++i) {
        engine::Image* to = GetColourImage(i);
        engine::Image* from = GetColourImage(i + 1);
        if (to && from) to->SetColor(from->GetColor());
        engine::InputField* toField = GetInputField(i);
        engine::InputField* fromField = GetInputField(i + 1);
        if (toField && fromField) toField->SetText(fromField->GetText());
    }
    engine::Element* last = inputWrappers.back();
    // Taken off the list first, so the row count is already the new one when the buttons are
    // adjusted below.
    inputWrappers.pop_back();
    // Out of sight and out of reach at once; freed at the end of the frame.
    last->SetActive(false);
    last->Destroy();
    AdjustInputWrapperButtons();
}

void InterfaceMatchConfig::AdjustInputWrapperButtons() {
    // Only row 0 can ever be the sole row, because removal takes elements from the end. It loses
    // its delete button while it is alone, so the last player cannot be removed; the other rows
    // keep theirs.
    if (GetNumPlayers() > 0) ButtonDeleteShow(0, GetNumPlayers() >= 2);
    UpdateAddButtonVisibility();
}

void InterfaceMatchConfig::ButtonAddShow(bool show) {
    if (addButton) addButton->SetActive(show);
}

void InterfaceMatchConfig::ButtonDeleteShow(int row, bool show) {
    if (engine::Button* remove = GetDeleteButton(row)) remove->GetElement()->SetActive(show);
}

void InterfaceMatchConfig::UpdateAddButtonVisibility() {
    ButtonAddShow(GetNumPlayers() != GetMaximumNumberOfPlayers());
}

// ---------------------------------------------------------------- colours

std::vector<engine::Color> InterfaceMatchConfig::GetUsedColours(std::optional<engine::Color> except) const {
    std::vector<engine::Color> used;
    for (int row = 0; row < GetNumPlayers(); ++row) {
        engine::Image* image = GetColourImage(row);
        if (!image) continue;
        const engine::Color color = image->GetColor();
        // Leaves out all rows of this colour, not just one. The palette uses this so that a row's
        // present colour is not shown as taken to that same row.
        if (except && color == *except) continue;
        used.push_back(color);
    }
    return used;
}

engine::Color InterfaceMatchConfig::GetRandomFreeColour(const std::vector<engine::Color>& allColors,
                                                        const std::vector<engine::Color>& usedColors) {
    std::vector<engine::Color> free;
    for (const engine::Color& color : allColors) {
        const bool used = std::any_of(usedColors.begin(), usedColors.end(),
                                      [&](const engine::Color& u) { return SameComponents(u, color); });
        if (!used) free.push_back(color);
    }
    // The palette outnumbers the rows, so this only happens with a list
    // that does not; any colour of it is then better than none.
    if (free.empty()) free = allColors;
    // An empty palette leaves nothing to draw from, and the random range below would be empty.
    if (free.empty()) return engine::Color::White();
    // The size is passed as the upper bound and is itself not drawn, so the index stays within the
    // list.
    return free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

std::vector<engine::Color> InterfaceMatchConfig::GetNewRowColorCandidates(
    const std::vector<engine::Color>& palette, const std::vector<engine::Color>& usedColors,
    std::optional<engine::Color> previous) {
    // The tests are combined in passes from strict to loose; the random choice among the results
    // is made by GetRandomFreeColour.
    const auto isFree = [&](const engine::Color& color) {
        return std::none_of(usedColors.begin(), usedColors.end(),
                            [&](const engine::Color& u) { return SameComponents(u, color); });
    };
    const auto unlike = [&](const engine::Color& color) {
        // The first row has no row above it, so every colour passes. A distance of exactly the
        // minimum is enough.
        return !previous || Colors::OklabDistance(color, *previous) >= Colors::MIN_NEIGHBOUR_DISTANCE;
    };
    const auto pick = [&](bool wantLively, bool wantUnlike) {
        std::vector<engine::Color> candidates;
        for (const engine::Color& color : palette) {
            if (!isFree(color)) continue;
            if (wantLively && Colors::IsDull(color)) continue;
            if (wantUnlike && !unlike(color)) continue;
            candidates.push_back(color);
        }
        return candidates;
    };
    // The wish for a lively colour is given up first, the distance from the row above second, and
    // being free last. If only dull colours are free and one is far enough from the previous row,
    // the second pass finds it; if all free ones are too close, the third returns them.
    for (const auto& [lively, unlikePrevious] : {std::pair{true, true}, {false, true}, {false, false}}) {
        std::vector<engine::Color> candidates = pick(lively, unlikePrevious);
        if (!candidates.empty()) return candidates;
    }
    // Reached when no palette colour is free. The caller then gets the whole palette, so colours
    // may repeat.
    return palette;
}

void InterfaceMatchConfig::ClickShowPalette(int index) {
    if (index < 0 || index >= GetNumPlayers()) return;
    // One chooser at a time, even for two taps in one frame.
    if (IsColorChooserOpen()) return;
    if (!colorChooserTemplate || !transformParentOverlays) return;
    engine::Image* rowColor = GetColourImage(index);
    if (!rowColor) return;
    // Typing must not reach a name field hidden behind the chooser.
    engine::Input::ClearFocus();
    engine::Element* overlay = engine::Instantiate(colorChooserTemplate, *transformParentOverlays);
    auto* chooser = overlay ? overlay->GetComponentInChildren<OverlayChooseColour>(true) : nullptr;
    if (!chooser) return;
    // Read before the chooser is shown: it serves both as the starting selection and as the
    // exception from the taken colours.
    const engine::Color color = rowColor->GetColor();
    // No change listener is passed, so the row keeps its colour until OK. The OK action looks the
    // row up again by index and does nothing if it is gone by then.
    chooser->ShowColorChooser(
        false, Colors::GetPlayerColorsInDisplayOrder(), fontTitleOverlayChooseColor,
        TextProvider::GetText("SettingsPaletteTitle"), color,
        [this, index](engine::Color chosen) {
            if (engine::Image* image = GetColourImage(index)) image->SetColor(chosen);
        },
        GetUsedColours(color), overlayBackground, nullptr);
}

bool InterfaceMatchConfig::IsColorChooserOpen() const {
    // Choosers are created under the overlay layer, so the search starts there. A chooser that is
    // closing does not count, even if its element still exists.
    const engine::Element* root = transformParentOverlays ? transformParentOverlays : GetElement();
    if (!root) return false;
    for (OverlayChooseColour* chooser : root->GetComponentsInChildren<OverlayChooseColour>())
        if (chooser->IsShown()) return true;
    return false;
}

bool InterfaceMatchConfig::IsMessageBoxOpen() const {
    // Starts from the canvas, the same element that ClickOk gives to ShowMessageBox as the place
    // for a box.
    const engine::Element* root = canvas ? canvas : GetElement();
    if (!root) return false;
    for (MessageBoxController* box : root->GetComponentsInChildren<MessageBoxController>())
        if (!box->IsClosed()) return true;
    return false;
}

// ---------------------------------------------------------------- rounds and cards

void InterfaceMatchConfig::OnSliderRoundsChanged() {
    if (textNumRounds) textNumRounds->SetText(std::to_string(GetNumRounds()));
}

int InterfaceMatchConfig::GetNumRounds() const {
    // The cast drops any fraction, so a slider at 3.9 counts as 3 rounds. The label and the
    // settings both use this value and cannot disagree.
    return sliderRounds ? static_cast<int>(sliderRounds->GetValue()) : DEFAULT_ROUNDS;
}

void InterfaceMatchConfig::UpdateNumCardsText() {
    if (!textNumSelectedCards) return;
    ZelviApp* app = ZelviApp::Instance();
    const Repository* repository = app ? app->GetRepository() : nullptr;
    // Without an app or a repository the count shown is 0.
    const int cards = repository ? repository->GetTotalNumberOfSelectedCards() : 0;
    textNumSelectedCards->SetText(TextProvider::GetText("MatchConfigNumCardsPre") + std::to_string(cards) +
                                  TextProvider::GetText("MatchConfigNumCardsPost"));
}

// ---------------------------------------------------------------- settings

MatchSettings InterfaceMatchConfig::GetCurrentSettings(std::vector<std::string>& errorMessages) const {
    const int rounds = GetNumRounds();
    // Messages are collected in the order of the checks, and ClickOk shows only the first. This
    // order therefore decides what the player is told: problems with names come before too few
    // players, and too few cards come last.
    errorMessages.clear();
    std::vector<Player> players;
    for (int row = 0; row < GetNumPlayers(); ++row) {
        engine::InputField* field = GetInputField(row);
        engine::Image* color = GetColourImage(row);
        // Exactly as typed: a name of spaces is a name, and names that
        // differ in letter case are different names.
        static const std::string noName;
        const std::string& name = field ? field->GetText() : noName;
        if (name.empty()) errorMessages.push_back(TextProvider::GetText("MatchConfigErrorEmptyName"));
        // Each name is compared with the rows above it only, so a clashing pair is found once, at
        // its lower row.
        for (const Player& earlier : players)
            if (earlier.GetName() == name)
                errorMessages.push_back(TextProvider::GetText("MatchConfigErrorEmptyName"));
        players.emplace_back(name, color ? color->GetColor() : engine::Color::White());
    }
    if (static_cast<int>(players.size()) < MIN_PLAYERS)
        errorMessages.push_back(TextProvider::GetText("MatchConfigErrorNotEnoughPlayers"));

    ZelviApp* app = ZelviApp::Instance();
    const Repository* repository = app ? app->GetRepository() : nullptr;
    const long long selected = repository ? repository->GetTotalNumberOfSelectedCards() : 0;
    // A match needs one card per player and round: 4 players and 5 rounds need 20 selected cards,
    // and exactly 20 is enough. The product is computed in long long so that it cannot overflow
    // int.
    const long long needed = static_cast<long long>(players.size()) * rounds;
    if (selected < needed) errorMessages.push_back(TextProvider::GetText("MatchConfigErrorNotEnoughCards"));
    // Settings are returned even when there are errors, so a caller that wants to start a match
    // has to look at the messages.
    return MatchSettings(std::move(players), rounds);
}

void InterfaceMatchConfig::SavePlayersData() {
    ZelviApp* app = ZelviApp::Instance();
    if (!app) return;
    // Leaving the screen does not need playable settings, so the messages are dropped and an
    // unfinished list is stored as it stands.
    std::vector<std::string> ignored;
    app->SetMatchSettings(std::make_unique<MatchSettings>(GetCurrentSettings(ignored)));
    // The app took ownership of the new settings, so they are fetched back from it to be saved.
    if (MatchSettings* settings = app->GetMatchSettings()) settings->Save();
}

// ---------------------------------------------------------------- buttons

void InterfaceMatchConfig::ClickOk() {
    ZelviApp* app = ZelviApp::Instance();
    if (!app) return;
    // The settings as typed are kept whether or not they can be played, as
    // on every way off this screen; they are read from the fields once.
    std::vector<std::string> errors;
    // Replaces the stored settings before the errors are looked at, so what was typed is kept when
    // the start is refused.
    app->SetMatchSettings(std::make_unique<MatchSettings>(GetCurrentSettings(errors)));
    if (MatchSettings* current = app->GetMatchSettings()) current->Save();
    if (!errors.empty()) {
        // A second tap while the first message is up adds no second box.
        if (!IsMessageBoxOpen()) app->ShowMessageBox(errors.front(), canvas);
        return;
    }
    QuorvelApp::LoadAppScene(SCENE_GAME);
}

void InterfaceMatchConfig::ClickBack() {
    // The chooser closes itself on the same key.
    if (IsColorChooserOpen()) return;
    // The rows belong to this scene, so they have to be read before the next one is loaded.
    SavePlayersData();
    QuorvelApp::LoadAppScene(SCENE_START);
}

void InterfaceMatchConfig::OnClickEditCards() {
    // Saved first for the same reason: when the player comes back from the cards, OnSceneStart
    // fills the rows from these settings.
    SavePlayersData();
    QuorvelApp::LoadAppScene(SCENE_GROUPLIST);
}

}  // namespace zelvi
