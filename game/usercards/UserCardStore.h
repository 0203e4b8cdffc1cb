#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "game/usercards/UserCardGroupManager.h"

// Shared by the user card sources: where their entries are kept, and how a
// flag is written there.
namespace zelvi::usercardstore {

inline engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

inline const char* YesNo(bool value) {
    return value ? UserCardGroupManager::YES.data() : UserCardGroupManager::NO.data();
}

}  // namespace zelvi::usercardstore
