#pragma once

#include <vector>

namespace zelvi {

class InterfaceScene;
enum class QuorvelLanguage : int;

// What the application object and the services below the screens know of a
// store-capture simulator. The simulator (game/simulator, above every screen)
// registers itself here only while capture is switched on, so with capture
// off Current() stays nullptr and none of these calls is ever made.
class SimulatorLink {
public:
    virtual ~SimulatorLink() = default;

    // The capture simulator in charge, or nullptr (capture off, or none made).
    static SimulatorLink* Current();
    static void SetCurrent(SimulatorLink* link);

    // A screen has started (the application object's last step of its
    // screen-start handling).
    virtual void OnSceneLoaded(InterfaceScene* screen) = 0;
    // Replaces the queue with one video run per language, in order (start-up
    // of an application that asks for video captures).
    virtual void QueueVideoSimulations(const std::vector<QuorvelLanguage>& languages) = 0;

    virtual bool IsRunningSimulation() const = 0;
    virtual bool IsVideoMode() const = 0;
    virtual bool IsScreenshotMode() const = 0;
};

}  // namespace zelvi
