// The calls of QuorvelTools that need the application object: they are
// declared with the other tools but live in the application layer, so the
// tools below it never include it.
#include <memory>

#include "engine/platform/Platform.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviAppFeatures.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void QuorvelTools::RequestRate() {
    QuorvelApp* app = QuorvelApp::Instance();
    if (app == nullptr) return;
    const std::string link = app->GetAppRateLink();
    if (!link.empty()) engine::Platform::Current().OpenURL(link);
}

std::unique_ptr<AppFeatures> QuorvelTools::CreateSpecificAppFeatures() {
    // The program has exactly one feature set.
    return std::make_unique<ZelviAppFeatures>();
}

}  // namespace zelvi
