#pragma once

#include <vector>

#include "engine/scene/Element.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollRect.h"
#include "game/simulator/QuorvelSimulator.h"

namespace zelvi {

class MatchManager;
class ScreenshotBandController;

// The game's capture scripts: before every run the stock cards alone are
// selected for the run's language; a screenshot run plays a two-round match
// with the language's sample players and takes the eight store shots.
class ZelviSimulator : public QuorvelSimulator {
public:
    // Screenshot runs play this much faster, so a whole match takes seconds.
    static constexpr float SCREENSHOT_TIME_SCALE = 10.0f;
    static constexpr int SCRIPT_ROUNDS = 2;

    // Set in the scene: the band laid over a shot.
    engine::Template bandTemplate;

    // Puts band bandIndex across the top of the screen (under its "Canvas"),
    // replacing the one shown, and shows the whole screen, scaled down, in
    // the room below it, so no header or content hides under the caption;
    // show = false only takes the shown one away and restores the screen.
    void ShowBand(bool show, int bandIndex);
    ScreenshotBandController* GetCurrentBand() const { return currentBand.Get(); }

    // The scripted answer of answer k (k = 0 is the trip player's own) in
    // trip t of round r.
    static int GetScriptedAnswer(int round, int trip, int k);

protected:
    void ResetSimulator() override;
    engine::Task DoScreenshotsSimulation() override;

    // A wait of `seconds` of real time, whatever the time scale.
    engine::Task WaitSeconds(float seconds);

private:
    // Clears a wait flag of the match after checking that the match is
    // indeed waiting there; otherwise the run stops.
    bool Release(MatchManager* manager, const char* what, bool waiting);
    MatchManager* ExpectMatch();

    // Scales the canvas's full-size layers (the screen's panels) into the
    // room below the band, on a backdrop of the band's colour, or puts them
    // back as they were.
    void MakeRoomForBand(engine::Element& canvas, const engine::Element& band);
    void GiveRoomBack();

    struct MovedLayer {
        engine::ElementRef layer;
        engine::Vec2 pivot;
        engine::Vec2 scale;
        // Cuts what the layer draws beyond the screen's edge, as the
        // device's edge does (the start screen's bubbles).
        engine::ComponentRef<engine::RectMask> mask;
        bool maskWasEnabled = false;
    };

    engine::ComponentRef<ScreenshotBandController> currentBand;
    std::vector<MovedLayer> movedLayers;
    engine::ElementRef bandBackdrop;
    engine::ComponentRef<MatchManager> matchManager;
};

}  // namespace zelvi
