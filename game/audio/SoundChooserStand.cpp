/*
 * Builds a test scene for trying out the sound chooser and registers it with the engine's test
 * scene. Build lays out two text lines and two buttons and hands the texts to a controller, which
 * opens the chooser and shows what its callbacks report. The controller's sound is the state they
 * share: it is passed to the chooser as the current choice and replaced on OK or when that sound
 * is deleted.
 */
#include "game/audio/SoundChooserStand.h"

#include "engine/app/EngineTestScene.h"
#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/OverlayChooseSoundController.h"
#include "game/audio/QuorvelAudioManager.h"
#include "game/core/InterfaceScene.h"
#include "game/look/Look.h"

namespace zelvi {

namespace {

// Build fills the pointers after adding the component; the methods test them for null before use.
class StandController : public engine::Component {
public:
    engine::Element* overlayParent = nullptr;
    engine::Text* current = nullptr;
    engine::Text* deleted = nullptr;
    // Null when nothing is chosen, which Show writes as "none".
    AudioElementPtr sound;

    // Begins with the first stock sound, if a manager exists and offers one.
    void OnStart() override {
        if (QuorvelAudioManager* m = QuorvelAudioManager::Instance()) {
            std::vector<AudioElementPtr> stock = m->GetSoundChooserStockSounds();
            if (!stock.empty()) sound = stock.front();
        }
        Show();
    }
    void OnUpdate() override {
        if (!engine::Input::BackReleased()) return;
        // The open chooser takes the back key itself.
        if (overlayParent != nullptr && overlayParent->FindChild("SoundChooser") != nullptr) return;
        engine::SceneManager::LoadScene(engine::EngineTestScene::SECOND_SCENE_NAME);
    }
    void Show() {
        if (current != nullptr)
            current->SetText("Current: " + (sound ? sound->FriendlyName : std::string("none")));
    }
    // The child's name is the only sign that a chooser is open, so it must match the name the
    // built overlay carries; a second press then does nothing.
    void Open() {
        if (overlayParent == nullptr || overlayParent->FindChild("SoundChooser") != nullptr) return;
        OverlayChooseSoundController* chooser = BuildSoundChooser(*overlayParent);
        // Set before the overlay is initialized, so that both tabs show even if the application
        // allows no external gallery.
        chooser->showTabsOverride = true;
        chooser->InitializeSoundOverlay(
            engine::FontStyle::Display, "Choose a sound", sound,
            [this](const AudioElementPtr& chosen) {
                sound = chosen;
                Show();
            },
            [this](const AudioElementPtr& gone, const AudioElementPtr& substitute) {
                if (deleted != nullptr)
                    deleted->SetText("Deleted: " + gone->FriendlyName + ", instead: " +
                                     (substitute ? substitute->FriendlyName : std::string("none")));
                // Deleting some other sound leaves the current one as it is. The substitute may be
                // null, and then nothing is chosen.
                if (sound && sound->IsSameAs(*gone)) {
                    sound = substitute;
                    Show();
                }
            },
            chooser->overlayBackground);
    }
};

}  // namespace

void SoundChooserStand::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, look::BACKDROP_COLOR);
    engine::Element* page = frame.safeAreaPanel;
    auto* stand = frame.canvas->GetElement()->AddComponent<StandController>();
    stand->overlayParent = page;

    // Stretches an element across the page between the side margins and sets its vertical span
    // from top and height: the title's 80 and 120 cover 80 to 200.
    auto place = [](engine::Element* e, float top, float height) {
        e->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        e->GetRectTransform().SetOffsets({look::MARGIN, top}, {-look::MARGIN, top + height});
    };
    engine::Text* title =
        look::AddText(*page, "Title", {.size = 72, .font = engine::FontStyle::Display}, "Sound chooser");
    place(title->GetElement(), 80, 120);
    // Left empty here, since OnStart writes the first text.
    stand->current = look::AddText(*page, "CurrentSound", {.size = 52}, "");
    place(stand->current->GetElement(), 260, 100);
    stand->deleted = look::AddText(*page, "DeletedSound", {.size = 40, .color = look::MUTED_COLOR}, "");
    place(stand->deleted->GetElement(), 380, 100);

    engine::Button* choose = look::AddButton(*page, "ButtonChoose", "Choose a sound", {});
    place(choose->GetElement(), 560, look::BUTTON_HEIGHT);
    choose->onClick = [stand] { stand->Open(); };
    engine::Button* back =
        look::AddButton(*page, "ButtonLeave", "Back", {.fill = look::CANCEL_FILL, .labelColor = GAME_COLOR});
    place(back->GetElement(), 760, look::BUTTON_HEIGHT);
    back->onClick = [] { engine::SceneManager::LoadScene(engine::EngineTestScene::SECOND_SCENE_NAME); };
}

void SoundChooserStand::Register() {
    engine::EngineTestScene::AddStand("SoundChooserStand", "Sound chooser", SCENE_NAME,
                                      &SoundChooserStand::Build);
}

}  // namespace zelvi
