#pragma once

// The match configuration screen loaded in a scene manager of the test's
// own, with a real application object on a fresh in-memory store, and empty
// stand-in scenes for the screens it leads to, so that a change of screen
// can be seen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/MessageBoxController.h"
#include "game/core/ZelviApp.h"
#include "game/model/Colors.h"
#include "game/model/MatchSettings.h"
#include "game/model/Repository.h"
#include "game/setup/ColorChooser.h"
#include "game/setup/InterfaceMatchConfig.h"
#include "game/setup/MatchConfigScene.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi::testing {

class MatchConfigFixture : public HeadlessScreenFixture {
protected:
    engine::SceneManager* ScenesUnderTest() const override { return &scenes; }

    // The clock is left as the process has it, and frames do not move it.
    void SetUp() override {
        ResetInputAndStore();
        engine::Random::InitState(7);
        scenes.Register(MatchConfigScene::SCENE_NAME, &MatchConfigScene::Build);
        RegisterStandIns(scenes, {"Start", "Game", "GroupList"}, "StandIn");
        CreateApp();
        App()->SetMessageBoxTemplate(MessageBoxTemplate());
    }
    void TearDown() override {
        scenes.UnloadAll();
        appHolder.reset();
        ResetInputAndStore();
    }

    static ZelviApp* App() { return ZelviApp::Instance(); }

    // Loads the screen and runs its start.
    InterfaceMatchConfig* Open() {
        scenes.Load(MatchConfigScene::SCENE_NAME);
        Frame();
        Frame();
        return Screen();
    }
    InterfaceMatchConfig* Screen() const {
        if (scenes.GetActiveSceneName() != MatchConfigScene::SCENE_NAME) return nullptr;
        return scenes.GetActiveScene().GetRoot()->GetComponentInChildren<InterfaceMatchConfig>(true);
    }

    enum class Key { None, Back, Enter };
    // One frame at 1080 x 1920 with the key, if any, released or pressed.
    void Frame(Key key = Key::None) {
        std::function<void()> input;
        if (key == Key::Back) input = BackInput();
        if (key == Key::Enter) input = KeyInput(engine::Key::Enter);
        HeadlessScreenFixture::Frame(0, input);
    }

    // Settings as the application would have loaded them at start-up.
    static void StorePlayers(const std::vector<std::string>& names, int rounds) {
        App()->SetMatchSettings(std::make_unique<MatchSettings>(PlayersNamed(names), rounds));
    }

    // Exactly `count` cards selected for play: the stock cards off and one
    // selected user group with that many selected cards.
    static void SelectCards(int count) {
        App()->SetStockCardsSelected(false);
        UserCardGroupInfo group;
        group.Selected = true;
        group.Cards.resize(count);
        for (UserCardInfo& card : group.Cards) card.Selected = true;
        App()->GetUserCardGroupManager()->Groups = {group};
    }

    static std::vector<std::string> Names(const InterfaceMatchConfig& screen) {
        std::vector<std::string> names;
        for (int i = 0; i < screen.GetNumPlayers(); ++i) names.push_back(screen.GetInputField(i)->GetText());
        return names;
    }
    static std::vector<engine::Color> Colors(const InterfaceMatchConfig& screen) {
        std::vector<engine::Color> colors;
        for (int i = 0; i < screen.GetNumPlayers(); ++i)
            colors.push_back(screen.GetColourImage(i)->GetColor());
        return colors;
    }
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    engine::Button* AddButton() const {
        engine::Element* add = Screen()->GetAddButton();
        return add ? add->FindChild("Button")->GetComponent<engine::Button>() : nullptr;
    }
    engine::Button* FindButton(const char* name) const {
        engine::Element* e = scenes.GetActiveScene().Find(name);
        return e ? e->GetComponent<engine::Button>() : nullptr;
    }
    // The message boxes open on the screen.
    std::vector<MessageBoxController*> OpenBoxes() const {
        std::vector<MessageBoxController*> open;
        for (auto* box : scenes.GetActiveScene().GetRoot()->GetComponentsInChildren<MessageBoxController>())
            if (!box->IsClosed()) open.push_back(box);
        return open;
    }
    OverlayChooseColour* OpenChooser() const {
        for (auto* chooser :
             scenes.GetActiveScene().GetRoot()->GetComponentsInChildren<OverlayChooseColour>())
            if (chooser->IsShown()) return chooser;
        return nullptr;
    }
    static std::string Text(const char* key) { return TextProvider::GetText(key); }

    // Mutable: the frames run it from the shared helpers' const look-ups.
    mutable engine::SceneManager scenes;
};

}  // namespace zelvi::testing
