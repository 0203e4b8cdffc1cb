/*
 * Makes DesktopPlatform the platform that callers of MakeDefaultPlatform receive and own.
 */
#include "engine/platform/DesktopPlatform.h"

namespace engine {

std::unique_ptr<Platform> MakeDefaultPlatform() {
    return std::make_unique<DesktopPlatform>();
}

}  // namespace engine
