/*
 * Keeps the current service in one unowned pointer.
 */
#include "game/core/SoundService.h"

namespace zelvi {

namespace {
SoundService* current = nullptr;
}

SoundService::~SoundService() {
    // A service already replaced must not unregister its successor.
    if (current == this) current = nullptr;
}

SoundService* SoundService::Current() {
    return current;
}

void SoundService::SetCurrent(SoundService* service) {
    current = service;
}

}  // namespace zelvi
