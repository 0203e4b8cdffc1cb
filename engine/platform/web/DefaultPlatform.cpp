/*
 * Makes the browser platform the one Platform::Current() falls back on.
 */
#include "engine/platform/web/WebPlatform.h"

namespace engine {

std::unique_ptr<Platform> MakeDefaultPlatform() {
    return std::make_unique<WebPlatform>();
}

}  // namespace engine
