#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Element.h"

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace zelvi {

class PopUpController;

// Base of every screen controller: one per scene, on an element of the
// scene. It gives every screen the same back key and pop-up stack and
// reports the screen's start to the application object, which from then on
// treats it as the current screen.
//
// The engine steps are fixed here and call the screen's own steps at the
// right moment, so no screen can forget the shared part:
//   start:     OnSceneStart(), then QuorvelApp::OnSceneStarted(this);
//   per frame: the back key closes the top pop-up (or, with none open,
//              OnSceneBack()), then OnSceneUpdate(). A screen's own back-key
//              action goes in OnSceneUpdate() and therefore runs in the same
//              frame, after the pop-up was cancelled.
class InterfaceScene : public engine::Component {
public:
    // How much narrower than its anchors the safe area panel becomes when a
    // screen is prepared for a video capture.
    static constexpr float VIDEO_RECTTRANSFORM_WIDTH = -700.0f;

    void OnCreate() override {}
    void OnStart() final;
    void OnUpdate() final;

    // The screen's own start and per-frame steps.
    virtual void OnSceneStart() {}
    virtual void OnSceneUpdate() {}

    // The start screen answers true (the capture runs wait for it).
    virtual bool IsInterfaceStart() { return false; }
    // The screen width changed.
    virtual void OnSceneResolutionChanged() {}
    // The back key was released with no pop-up open.
    virtual void OnSceneBack() {}
    // Puts the video background behind the canvas and narrows the safe area
    // panel for a video capture; returns the canvas (nullptr without one).
    virtual engine::Canvas* PrepareSceneForVideoSimulation();

    // mainCanvas if set in the scene, else the first canvas of the loaded
    // scene (nullptr when there is none). Overlays go under its element.
    engine::Canvas* GetMainCanvas() const;
    engine::Element* GetMainCanvasElement() const;
    void SetMainCanvas(engine::Canvas* canvas) { mainCanvas = canvas; }

    bool IsPopUpVisible() const;
    // Closes the top pop-up as a cancel, if it allows that.
    void CancelCurrentPopUp();
    // A pop-up calls these when it is shown and when it has closed.
    void RegisterPopUp(PopUpController* popUp);
    void OnPopUpClosed(PopUpController* popUp);
    // Open pop-ups, first opened first; the last is on top.
    std::vector<PopUpController*> GetPopUps() const;

private:
    // Drops entries whose element is gone, so the stack never points at a
    // destroyed pop-up.
    void PruneClosedPopUps() const;

    engine::Canvas* mainCanvas = nullptr;  // set in the scene; may stay unset
    mutable std::vector<engine::ComponentRef<PopUpController>> popUps;
};

// A pop-up of a screen: while it is open it sits on its screen's pop-up
// stack, so the back key closes it before anything else happens. The scene
// binds its buttons to OnPopUpOk() / OnPopUpCancel().
class PopUpController : public engine::Component {
public:
    // Whether the back key may close it (as a cancel).
    virtual bool IsCancelablePopUp() { return true; }
    // Told how it is being closed, before it is hidden.
    virtual void OnBeforePopUpClosed(bool ok) { (void)ok; }

    // Registers with the screen of the current scene and shows itself.
    // Showing an open pop-up again does nothing.
    void ShowPopUp();
    void OnPopUpOk();
    void OnPopUpCancel();
    // Hides itself, destroys itself when destroyWhenClosed, and tells its
    // screen. Closing a closed pop-up does nothing.
    void ClosePopUp();

    bool IsOpen() const { return open; }
    InterfaceScene* GetInterfaceScene() const { return interfaceScene.Get(); }
    void SetInterfaceScene(InterfaceScene* value) { interfaceScene = value; }
    bool GetDestroyWhenClosed() const { return destroyWhenClosed; }
    void SetDestroyWhenClosed(bool value) { destroyWhenClosed = value; }

private:
    InterfaceScene* FindCurrentScreen() const;

    engine::ComponentRef<InterfaceScene> interfaceScene;
    bool destroyWhenClosed = true;
    bool open = false;
};

// The usual frame of a screen, for the scene builders: a canvas filling the
// output with a plain background of the given colour, and inside it the
// "SafeAreaPanel" (stretched; the screen's content goes under it, and a video
// capture narrows it). The builder adds the screen's controller and calls
// SetMainCanvas(frame.canvas) on it.
struct ScreenFrame {
    engine::Canvas* canvas = nullptr;
    engine::Element* safeAreaPanel = nullptr;
};
ScreenFrame BuildScreenFrame(engine::Scene& scene, engine::Color background = engine::Color::White());

}  // namespace zelvi
