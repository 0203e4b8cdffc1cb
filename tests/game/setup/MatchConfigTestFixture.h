#pragma once

// The match configuration screen loaded in a scene manager of the test's
// own, with a real application object on a fresh in-memory store, and empty
// stand-in scenes for the screens it leads to, so that a change of screen
// can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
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

namespace zelvi::testing {

class MatchConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Input::ResetForTesting();
        engine::Random::InitState(7);
        scenes.Register(MatchConfigScene::SCENE_NAME, &MatchConfigScene::Build);
        for (const char* name : {"Start", "Game", "GroupList"}) {
            scenes.Register(name, [](engine::Scene& scene) { scene.GetRoot()->AddChild("StandIn"); });
        }
        appHolder = ZelviApp::CreateForTesting();
        App()->SetMessageBoxTemplate(MessageBoxTemplate());
    }
    void TearDown() override {
        scenes.UnloadAll();
        appHolder.reset();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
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
    void Frame(Key key = Key::None) {
        engine::Input::BeginFrame();
        if (key == Key::Back) {
            engine::Input::KeyDown({engine::Key::Back});
            engine::Input::KeyUp(engine::Key::Back);
        } else if (key == Key::Enter) {
            engine::Input::KeyDown({engine::Key::Enter});
        }
        scenes.RunFrame({1080, 1920});
    }

    // Settings as the application would have loaded them at start-up.
    static void StorePlayers(const std::vector<std::string>& names, int rounds) {
        std::vector<Player> players;
        for (std::size_t i = 0; i < names.size(); ++i)
            players.emplace_back(names[i], Colors::GetPlayerColors()[i % Colors::GetPlayerColors().size()]);
        App()->SetMatchSettings(std::make_unique<MatchSettings>(std::move(players), rounds));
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
    static std::vector<engine::Color> Colours(const InterfaceMatchConfig& screen) {
        std::vector<engine::Color> colours;
        for (int i = 0; i < screen.GetNumPlayers(); ++i)
            colours.push_back(screen.GetColourImage(i)->GetColor());
        return colours;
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

    engine::SceneManager scenes;
    std::unique_ptr<engine::Element> appHolder;
};

}  // namespace zelvi::testing
