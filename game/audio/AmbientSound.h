#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace zelvi {

// Marks a sound source of a scene as an ambient sound the audio manager
// drives (set in the scene); no behaviour of its own.
class AmbientSound : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;
    std::string id;
    bool loop = false;
};

}  // namespace zelvi
