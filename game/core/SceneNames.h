#pragma once

namespace zelvi {

// The name of every scene, each written once. Screens load each other by
// these names, the entry registers each scene's builder under its own, and
// the names that controllers and the application object expose
// (QuorvelApp::START_SCENE_NAME, InterfaceMatchConfig::SCENE_GAME...) are
// these same constants.
struct SceneNames {
    // The framework's screens.
    static constexpr const char* START = "Start";
    static constexpr const char* AGREEMENT = "Agreement";
    static constexpr const char* FEEDBACK = "Feedback";
    static constexpr const char* APPS = "Apps";
    static constexpr const char* ABOUT = "About";
    // The game's screens.
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* MATCH_CONFIG = "MatchConfig";
    static constexpr const char* GAME = "Game";
    static constexpr const char* GROUP_LIST = "GroupList";
    static constexpr const char* EDIT_GROUP = "EditGroup";
    static constexpr const char* EDIT_CARD = "EditCard";
};

}  // namespace zelvi
