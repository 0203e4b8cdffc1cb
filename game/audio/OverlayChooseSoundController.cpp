/*
 * Runs the overlay in which a player previews and picks a sound, and builds its elements in code.
 * BuildSoundChooser creates the card once; InitializeSoundOverlay then has to be called to supply
 * the current sound, the callbacks and the first tab. The tab controller reports a loaded tab to
 * OnTabLoaded, which throws away the old rows and builds new ones from the audio manager's lists.
 * Taps on rows come back through OnSelectSound and OnDeleteExternalSound, which share
 * selectedSound with the OK callback. Adding or deleting a sound reloads the tab instead of
 * patching its rows.
 */
#include "game/audio/OverlayChooseSoundController.h"

#include <algorithm>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/QuorvelAudioManager.h"
#include "game/audio/SoundChooserToggleController.h"
#include "game/core/QuorvelApp.h"
#include "game/look/Look.h"
#include "game/text/TextProvider.h"
#include "game/widgets/OverlayTabController.h"

namespace zelvi {

namespace {

// May be null, so callers check the result before each use.
QuorvelAudioManager* Manager() {
    return QuorvelAudioManager::Instance();
}

}  // namespace

// Wires the OK and cancel actions, turns sound on for previews and opens the tab that fits
// currentSound. A null currentSound is allowed and leads to the default tab with no row marked.
void OverlayChooseSoundController::InitializeSoundOverlay(
    engine::FontStyle titleFont, const std::string& titleText, AudioElementPtr currentSound,
    std::function<void(const AudioElementPtr&)> onOk,
    std::function<void(const AudioElementPtr&, const AudioElementPtr&)> onDeleteExternalSound,
    engine::Element* background) {
    // Stays -1 when tabs are hidden; GetTabSounds treats any index other than the external one as
    // the stock list.
    int initialTab = -1;
    if (ShouldShowTabs())
        initialTab = currentSound && currentSound->IsLoadTypeDynamicExternal() ? TAB_INDEX_EXTERNAL
                                                                               : TAB_INDEX_DEFAULT;

    if (overlayTabController != nullptr) {
        // The lambda reads onOkCallback and selectedSound when OK is pressed, so it hands over the
        // latest pick although both members are assigned further down.
        overlayTabController->onOkCallback = [this] {
            if (QuorvelAudioManager* m = Manager()) m->StopAllSounds();
            if (onOkCallback) onOkCallback(selectedSound);
        };
        // Cancel reports no choice, so the caller keeps its sound. Deletions made in the meantime
        // are not undone: the gallery and the delete callback have already acted on them.
        overlayTabController->onCancelCallback = [this] {
            for (SoundChooserToggleController* row : soundToggles) row->isEnabled = false;
            if (QuorvelAudioManager* m = Manager()) m->UnloadDynamicSounds(true, true);
            if (QuorvelApp* app = QuorvelApp::Instance()) app->SetSoundEnabled(wasSoundEnabled);
        };
    }
    // Previews are heard whatever the switch said; only cancel puts it back.
    if (QuorvelApp* app = QuorvelApp::Instance()) {
        // Must be read before the switch is forced on, or cancel would restore true whatever the
        // player had set.
        wasSoundEnabled = app->GetSoundEnabled();
        app->SetSoundEnabled(true);
    }
    // The selection and callbacks are stored before the tab controller is initialized, because
    // OnTabLoaded needs selectedSound to mark the right row.
    selectedSound = std::move(currentSound);
    onOkCallback = std::move(onOk);
    onDeleteExternalSoundCallback = std::move(onDeleteExternalSound);
    if (overlayTabController != nullptr)
        overlayTabController->Initialize([this](int tab) { OnTabLoaded(tab); }, initialTab, titleFont,
                                         background, titleText);
}

// An explicit override wins; otherwise the app decides, and without an app there are no tabs.
bool OverlayChooseSoundController::ShouldShowTabs() const {
    if (showTabsOverride) return *showTabsOverride;
    QuorvelApp* app = QuorvelApp::Instance();
    return app != nullptr && app->AllowExternalGallery();
}

std::vector<AudioElementPtr> OverlayChooseSoundController::GetTabSounds(int tabIndex) const {
    QuorvelAudioManager* m = Manager();
    if (m == nullptr) return {};
    return tabIndex == TAB_INDEX_EXTERNAL ? m->GetSoundChooserExternalSounds()
                                          : m->GetSoundChooserStockSounds();
}

// Rebuilds the whole list for one tab. It clears first, then adds the rows, the add row on the
// external tab, a hidden row if the selection is not listed, and last the scroll position, which
// depends on the selected index found on the way.
void OverlayChooseSoundController::OnTabLoaded(int tabIndex) {
    // The list holds plain pointers to rows about to be destroyed, so it is emptied first.
    soundToggles.clear();
    // The hidden row sits beside the list rather than in it, so clearing the list's children below
    // would miss it.
    if (hiddenToggle != nullptr) {
        hiddenToggle->GetElement()->Destroy();
        hiddenToggle = nullptr;
    }
    if (soundGroup != nullptr)
        for (const auto& child : soundGroup->GetChildren()) child->Destroy();
    if (addRow != nullptr) {
        // pathField points into this row and has to be reset with it; OnAddNewExternalSound takes
        // null to mean there is no field.
        addRow->Destroy();
        addRow = nullptr;
        pathField = nullptr;
    }
    // Drops the clips of the tab being left. This has to come before the external loads are
    // started below.
    if (QuorvelAudioManager* m = Manager()) m->UnloadDynamicSounds(true, true);

    std::vector<AudioElementPtr> sounds = GetTabSounds(tabIndex);
    int selectedIndex = -1;
    for (std::size_t i = 0; i < sounds.size() && soundGroup != nullptr && soundToggleTemplate; ++i) {
        engine::Element* rowElement = engine::Instantiate(soundToggleTemplate, *soundGroup);
        auto* row = rowElement ? rowElement->GetComponent<SoundChooserToggleController>() : nullptr;
        if (row == nullptr) continue;
        // Compares by Id, so the row is found even if the caller's sound is a different object
        // from the one in the list.
        const bool on = selectedSound && sounds[i]->IsSameAs(*selectedSound);
        if (on) selectedIndex = static_cast<int>(i);
        row->Initialize(
            toggleGroup, sounds[i]->FriendlyName, on, sounds[i],
            [this](const AudioElementPtr& s) { OnSelectSound(s); },
            [this](const AudioElementPtr& s) { OnDeleteExternalSound(s); });
        soundToggles.push_back(row);
    }

    if (tabIndex == TAB_INDEX_EXTERNAL) {
        if (addButtonTemplate && addButtonParent != nullptr) {
            addRow = engine::Instantiate(addButtonTemplate, *addButtonParent);
            if (addRow != nullptr) {
                pathField = addRow->GetComponentInChildren<engine::InputField>();
                // The click handler is attached here because the template that builds the row does
                // not know the chooser.
                if (auto* add = addRow->FindChild("ButtonAddSound"))
                    if (auto* button = add->GetComponent<engine::Button>())
                        button->onClick = [this] { OnAddNewExternalSound(); };
            }
        }
        // External clips need an explicit load: AudioElement::GetAudioClip starts one only for
        // DynamicResources sounds, so without this a tapped row would have no clip to play.
        if (QuorvelAudioManager* m = Manager())
            m->LoadDynamicExternalSounds(GetTabSounds(TAB_INDEX_EXTERNAL));
    }

    // The toggle group does not allow all its toggles to be off. When the selection is on the
    // other tab or absent, an extra hidden row joins the group so that no visible row has to stand
    // in for it.
    if (selectedIndex < 0 && soundGroup != nullptr && soundGroup->GetParent() != nullptr &&
        soundToggleTemplate) {
        engine::Element* hidden = engine::Instantiate(soundToggleTemplate, *soundGroup->GetParent());
        if (hidden != nullptr) {
            hidden->SetName("HiddenSound");
            hiddenToggle = hidden->GetComponent<SoundChooserToggleController>();
            if (hiddenToggle != nullptr) {
                hiddenToggle->InitializeHidden(toggleGroup);
                soundToggles.push_back(hiddenToggle);
            }
        }
    }

    if (scrollRect != nullptr) {
        const int n = static_cast<int>(sounds.size());
        const int s = std::max(selectedIndex, 0);
        // Position 1 shows the start of the list and 0 its end. With 5 sounds and index 1 selected
        // this gives 1 - 1/4 = 0.75; with no selection, index 0 gives 1. Fewer than two sounds
        // would divide by zero or less, so they use 1 directly.
        scrollRect->SetVerticalNormalizedPosition(n < 2 ? 1.0f : 1.0f - static_cast<float>(s) / (n - 1));
    }
}

// Previews the tapped sound after silencing the last one. A sound that is not available is still
// played, but selectedSound keeps its earlier value, so OK cannot return it.
void OverlayChooseSoundController::OnSelectSound(const AudioElementPtr& sound) {
    QuorvelAudioManager* m = Manager();
    if (m == nullptr || !sound) return;
    m->StopAllSounds();
    m->UnloadDynamicSounds(true, false);
    m->PlaySoundEffect(sound, 1.0f);
    if (sound->IsAvailable()) selectedSound = sound;
}

// Removes a user sound and lets the owner replace it wherever it was used. If it was the current
// pick, selectedSound moves to the substitute before the callback and the reload, so the new rows
// mark a sound that still exists.
void OverlayChooseSoundController::OnDeleteExternalSound(const AudioElementPtr& sound) {
    QuorvelAudioManager* m = Manager();
    if (m == nullptr || !sound) return;
    AudioElementPtr substitute = m->GetDeletedSoundSubstitute();
    m->RemoveSoundFromExternalGallery(sound->Id);
    if (selectedSound && selectedSound->IsSameAs(*sound)) selectedSound = substitute;
    if (onDeleteExternalSoundCallback) onDeleteExternalSoundCallback(sound, substitute);
    if (overlayTabController != nullptr)
        overlayTabController->LoadTab(overlayTabController->GetCurrentTabIndex());
}

// Matches the visible label, not the Id, and searches only the rows of the loaded tab. If two
// sounds share a name, the first row is returned.
SoundChooserToggleController* OverlayChooseSoundController::FindToggleBySoundName(
    const AudioElementPtr& sound) const {
    if (!sound) return nullptr;
    for (SoundChooserToggleController* row : soundToggles)
        if (row->textLabel != nullptr && row->textLabel->GetText() == sound->FriendlyName) return row;
    return nullptr;
}

void OverlayChooseSoundController::OnAddNewExternalSound() {
    if (pathField == nullptr) return;
    const std::string path = pathField->GetText();
    if (path.empty()) return;
    AddExternalFile(path);
}

// Shared by the typed path and dropped files. A relative path is resolved against the working
// directory, because an external element stores an absolute one; the error_code form makes a
// failure end quietly here instead of throwing.
void OverlayChooseSoundController::AddExternalFile(const std::string& path) {
    QuorvelAudioManager* m = Manager();
    if (m == nullptr || path.empty()) return;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return;
    // The display name is the file name without its extension: "/music/bell.wav" is listed as
    // "bell".
    const std::string name = absolute.stem().string();
    m->AddNewSoundToExternalGallery(name.empty() ? absolute.filename().string() : name, absolute.string());
    if (overlayTabController != nullptr) overlayTabController->LoadTab(TAB_INDEX_EXTERNAL);
}

// Takes dropped files only while the overlay is open on the external tab. Each file goes through
// AddExternalFile, so several dropped together reload the tab once per file.
void OverlayChooseSoundController::OnUpdate() {
    if (overlayTabController == nullptr || overlayTabController->IsClosed()) return;
    if (overlayTabController->GetCurrentTabIndex() != TAB_INDEX_EXTERNAL) return;
    for (const std::string& path : engine::Input::GetDroppedFiles()) AddExternalFile(path);
}

// ------------------------------------------------------------ the look

namespace {

// Shared by the sound rows, the add row and the gap kept free under the list, so changing it moves
// all three together.
constexpr float ROW_HEIGHT = 120;
constexpr float MARK = 60;
// Side of the tap areas, larger than the marks and icons drawn inside them.
constexpr float ICON_BUTTON = 88;
constexpr engine::Color RING_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.28f};

// A square whose corner radius is half its side, which draws as a disc. It ignores raycasts so
// that taps reach the control behind it.
engine::Image* Circle(engine::Element& parent, const char* name, float size, engine::Color color) {
    engine::Element* e = parent.AddChild(name);
    e->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = e->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(size / 2);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Icon(engine::Element& parent, const char* name, const char* path, float size,
                    engine::Color color) {
    engine::Element* e = parent.AddChild(name);
    e->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = e->AddComponent<engine::Image>();
    // The sprite is requested at twice its layout size, for example 72 by 72 for a 36 unit icon,
    // to stay sharp when scaled up.
    image->SetSprite(
        engine::Sprite::FromEmbedded(path, static_cast<int>(size * 2), static_cast<int>(size * 2)));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Builds one row and fills in the controller's fields. The controller must sit on the row's root
// element, since OnTabLoaded looks for it there. The handlers capture it as a plain pointer, which
// holds because their elements are children of that same row.
engine::Element* BuildRow(engine::Element& parent) {
    engine::Element* row = parent.AddChild("Sound");
    row->GetRectTransform().SetSizeDelta({0, ROW_HEIGHT});
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(ROW_HEIGHT);
    auto* controller = row->AddComponent<SoundChooserToggleController>();

    // The radio mark at the right: a ring, filled while on.
    engine::Element* mark = row->AddChild("Toggle");
    mark->GetRectTransform().SetFixed({1, 0.5f}, {-24, 0}, {ICON_BUTTON, ICON_BUTTON}, {1, 0.5f});
    // A clear image gives the toggle its full tap area without drawing anything.
    auto* hit = mark->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    auto* toggle = mark->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(hit);
    Circle(*mark, "Ring", MARK, RING_COLOR);
    // A white disc 10 units smaller covers the middle of the first one and leaves a ring 5 units
    // wide.
    Circle(*mark, "RingInner", MARK - 10, engine::Color::White());
    engine::Element* on = mark->AddChild("On");
    on->GetRectTransform().SetStretch();
    Circle(*on, "Fill", MARK, GAME_COLOR);
    Icon(*on, "Tick", engine::icons::TICK, 36, engine::Color::White());
    toggle->SetGraphic(on->GetComponentInChildren<engine::Image>());
    toggle->onValueChanged = [controller](bool value) { controller->OnValueChanged(value); };
    controller->toggleSound = toggle;

    // Shown instead of the mark for a sound that may not be picked.
    engine::Element* lock = row->AddChild("Lock");
    // Same rectangle as the mark, so one can take the other's place without shifting the row.
    lock->GetRectTransform().SetFixed({1, 0.5f}, {-24, 0}, {ICON_BUTTON, ICON_BUTTON}, {1, 0.5f});
    lock->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    Circle(*lock, "Disc", MARK, RING_COLOR);
    Icon(*lock, "Cross", engine::icons::CROSS, 30, engine::Color::White());
    lock->AddComponent<engine::Button>()->onClick = [controller] { controller->OnClickLock(); };
    controller->lockObject = lock;

    // The delete control of the user's own sounds, left of the mark.
    engine::Element* trash = row->AddChild("Delete");
    // The mark covers 24 to 112 units from the right edge; this starts at 24 + 88 + 12 = 124,
    // leaving a gap of 12.
    trash->GetRectTransform().SetFixed({1, 0.5f}, {-24 - ICON_BUTTON - 12, 0}, {ICON_BUTTON, ICON_BUTTON},
                                       {1, 0.5f});
    auto* trashHit = trash->AddComponent<engine::Image>();
    trashHit->SetColor(engine::Color::Clear());
    Icon(*trash, "Bin", engine::icons::TRASH, 48, look::MUTED_COLOR);
    trash->AddComponent<engine::Button>()->onClick = [controller] { controller->OnClickDelete(); };
    controller->trashBinObject = trash;

    // The name: tapping it picks (or replays) the sound.
    engine::Element* label = row->AddChild("Label");
    // The right inset is 24 + 176 + 24 = 224, while the delete control ends at 212, so a long name
    // stops 12 units short of it.
    label->GetRectTransform().SetStretch(36, 0, 24 + 2 * ICON_BUTTON + 24, 0);
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(48);
    text->SetColor(LABEL_COLOR);
    text->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    text->SetWrap(false);
    // With wrapping off, a long name shrinks from 48 down to 28 at the least.
    text->SetBestFit(true, 28);
    text->SetRaycastTarget(true);
    label->AddComponent<engine::Button>()->onClick = [controller] { controller->OnClickLabel(); };
    controller->textLabel = text;
    return row;
}

// The external tab's last row: a path to type and the add button.
engine::Element* BuildAddRow(engine::Element& parent) {
    engine::Element* row = parent.AddChild("AddSound");
    row->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    // Takes the 120 units at the body's lower edge, within the 132 that the viewport leaves free.
    row->GetRectTransform().SetOffsets({0, -ROW_HEIGHT}, {0, 0});

    engine::Element* fieldElement = row->AddChild("SoundPath");
    // The right inset of 320 leaves room for the 300 unit wide button and a gap of 20.
    fieldElement->GetRectTransform().SetStretch(0, 10, 320, 10);
    auto* fieldImage = fieldElement->AddComponent<engine::Image>();
    fieldImage->SetColor(look::FIELD_COLOR);
    fieldImage->SetCornerRadius(24);
    auto* field = fieldElement->AddComponent<engine::InputField>();
    field->SetTargetGraphic(fieldImage);
    engine::Text* value = look::AddText(*fieldElement, "Text",
                                        {.size = 40, .align = engine::HorizontalAlign::Left, .wrap = false});
    value->GetElement()->GetRectTransform().SetStretch(28, 0, 28, 0);
    engine::Text* hint = look::AddText(*fieldElement, "Placeholder",
                                       {.size = 36,
                                        .color = look::MUTED_COLOR,
                                        .align = engine::HorizontalAlign::Left,
                                        .wrap = false,
                                        .minSize = 20},
                                       TextProvider::GetText("SoundUserAdd"));
    // Same insets as the typed text, so the hint appears just where typing will start.
    hint->GetElement()->GetRectTransform().SetStretch(28, 0, 28, 0);
    hint->SetBestFit(true, 20);
    field->SetTextComponent(value);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(4096);

    // OnTabLoaded finds the button by this name; renaming it in one place only would leave it
    // without a click handler.
    engine::Button* add = look::AddButton(*row, "ButtonAddSound", "+", {.fontSize = 64, .labelInset = 0});
    add->GetElement()->GetRectTransform().SetAnchors({1, 0}, {1, 1});
    add->GetElement()->GetRectTransform().SetOffsets({-300, 10}, {0, -10});
    if (engine::Element* label = add->GetElement()->FindChild("Label")) {
        if (auto* t = label->GetComponent<engine::Text>()) t->SetText("+");
    }
    return row;
}

}  // namespace

OverlayChooseSoundController* BuildSoundChooser(engine::Element& parent) {
    // The order of these titles has to agree with TAB_INDEX_DEFAULT and TAB_INDEX_EXTERNAL, by
    // which the chooser tells the lists apart.
    OverlayTabFrame frame = BuildOverlayTabFrame(
        parent, {TextProvider::GetText("SoundStock"), TextProvider::GetText("SoundUser")});
    engine::Element* card = frame.controller->GetElement();
    card->SetName("SoundChooser");
    auto* chooser = card->AddComponent<OverlayChooseSoundController>();
    chooser->overlayTabController = frame.controller;

    // The list scrolls above the add row (which only the external tab has).
    engine::Element* viewport = frame.body->AddChild("Viewport");
    // The gap is kept on both tabs, because the viewport is built once and not resized when the
    // tab changes.
    viewport->GetRectTransform().SetStretch(0, 0, 0, ROW_HEIGHT + 12);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetViewport(viewport);
    engine::Element* list = viewport->AddChild("SoundList");
    engine::RectTransform& rt = list->GetRectTransform();
    // Pinned to the viewport's upper edge with its pivot there, so the list grows downwards as the
    // fitter sets its height. Five rows need 5 * 120 + 4 * 4 = 616 units.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetOffsets({0, 0}, {0, 0});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(list);
    auto* group = list->AddComponent<engine::ToggleGroup>();
    // Tapping the chosen row again cannot clear it; OnTabLoaded adds its hidden row because of
    // this rule.
    group->SetAllowSwitchOff(false);

    chooser->soundGroup = list;
    chooser->toggleGroup = group;
    chooser->scrollRect = scroll;
    chooser->addButtonParent = frame.body;
    chooser->overlayBackground = frame.background;
    // The templates are functions run anew for each row, so every row gets its own elements and
    // controller.
    chooser->soundToggleTemplate = [](engine::Element& p) { return BuildRow(p); };
    chooser->addButtonTemplate = [](engine::Element& p) { return BuildAddRow(p); };
    return chooser;
}

}  // namespace zelvi
