#pragma once

// What every headless screen test needs: the engine's process-wide state
// reset, the game's application object, stand-in scenes for the screens a
// screen leads to, and frames run one by one with input injected where the
// frame loop routes it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/ZelviApp.h"
#include "game/model/Colors.h"
#include "game/model/Player.h"

namespace zelvi::testing {

// Marks the stand-in scenes, so a test can see that the screen was left.
class SceneMarker : public engine::Component {};

class HeadlessScreenFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // Input and the preference store as a fresh process has them.
    static void ResetInputAndStore() {
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
    }
    // The same, and the clock back to a virtual one at zero.
    static void ResetEngine() {
        engine::Time::ResetForTesting();
        ResetInputAndStore();
    }

    // The game's application object on the store as it stands.
    ZelviApp* CreateApp() {
        appHolder = ZelviApp::CreateForTesting();
        return ZelviApp::Instance();
    }

    // Empty scenes under these names, each holding one child `child` with a
    // SceneMarker.
    static void RegisterStandIns(engine::SceneManager& manager, std::initializer_list<const char*> names,
                                 const char* child = "Marker") {
        for (const char* name : names) {
            const std::string childName = child;
            manager.Register(name, [childName](engine::Scene& s) {
                s.GetRoot()->AddChild(childName)->AddComponent<SceneMarker>();
            });
        }
    }

    // Players with these names in the palette's colours, in order.
    static std::vector<Player> PlayersNamed(const std::vector<std::string>& names) {
        const std::vector<engine::Color>& palette = Colors::GetPlayerColors();
        std::vector<Player> players;
        for (std::size_t i = 0; i < names.size(); ++i)
            players.emplace_back(names[i], palette[i % palette.size()]);
        return players;
    }

    // One frame of dt seconds of the scene manager under test; `input` runs
    // after the input frame has begun. A dt of 0 leaves the clock alone.
    void Frame(double dt = FRAME_SECONDS, const std::function<void()>& input = {}) {
        engine::Input::BeginFrame();
        if (input) input();
        engine::Time::AdvanceVirtual(dt);
        Driven().RunFrame(frameSize);
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += FRAME_SECONDS) Frame();
    }

    // Input for one frame: the back key released `times` times, a key down,
    // a finger tap at a point.
    static std::function<void()> BackInput(int times = 1) {
        return [times] {
            for (int i = 0; i < times; ++i) {
                engine::Input::KeyDown({engine::Key::Back});
                engine::Input::KeyUp(engine::Key::Back);
            }
        };
    }
    static std::function<void()> KeyInput(engine::Key key) {
        return [key] { engine::Input::KeyDown({key}); };
    }
    static std::function<void()> TapInput(engine::Vec2 at) {
        return [at] {
            engine::Input::SetPointerIsTouch(1, true);
            engine::Input::PointerDown(at, 1);
            engine::Input::PointerUp(at, 1);
        };
    }

    // The back key released `times` times within one frame.
    void Back(int times = 1) { Frame(FRAME_SECONDS, BackInput(times)); }
    void Key(engine::Key key) { Frame(FRAME_SECONDS, KeyInput(key)); }
    // A tap on the centre of an element, as a finger does it.
    void Tap(engine::Element* element) {
        ASSERT_NE(element, nullptr);
        TapAt(element->GetRectTransform().GetWorldRect().Center());
    }
    void TapAt(engine::Vec2 at) { Frame(FRAME_SECONDS, TapInput(at)); }

    engine::Element* Find(const std::string& path) const { return Driven().GetActiveScene().Find(path); }
    std::string ActiveScene() const { return Driven().GetActiveSceneName(); }
    static std::string TextOf(const engine::Text* text) {
        return text ? text->GetText() : std::string("<none>");
    }

    // The scene manager the frames run, as the fixture holds it at the
    // moment (a test may switch it); nullptr before there is one.
    virtual engine::SceneManager* ScenesUnderTest() const = 0;

    // The application object made by CreateApp.
    std::unique_ptr<engine::Element> appHolder;
    // The window the frames are laid out for, in output pixels.
    engine::Vec2 frameSize{1080, 1920};

private:
    engine::SceneManager& Driven() const {
        engine::SceneManager* scenes = ScenesUnderTest();
        if (!scenes) throw std::logic_error("no scene manager to run");
        return *scenes;
    }
};

}  // namespace zelvi::testing
