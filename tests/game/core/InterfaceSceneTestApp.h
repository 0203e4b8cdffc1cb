#pragma once

// A minimal application object for the screen tests: answers the framework's
// hooks with fixed values and skips the start-up sequence.
#include <string>
#include <vector>

#include "game/core/QuorvelApp.h"
#include "game/text/AboutBlock.h"

namespace zelvi {

class InterfaceSceneTestApp : public QuorvelApp {
public:
    void OnStart() override {}
    void OnUpdate() override {}
    void GetShareInfo(const std::string&, std::string& shareText, std::string& appName) override {
        shareText.clear();
        appName = "Zelvi";
    }
    std::vector<AboutBlock> GetAppAboutBlocks() override { return {}; }
    std::string GetSceneToReturnFromAbout() override { return "Settings"; }
    std::string GetAppText(const std::string&) override { return ""; }
    void GetFeedbackInfo(std::string& idTextMainDescription) override { idTextMainDescription.clear(); }
    std::string GetAppUrlPart() override { return "zelvi"; }
    int GetCurrentPrivacyPolicyVersion() override { return 1; }
    std::string GetAppColor() override { return "BF263C"; }
};

}  // namespace zelvi
