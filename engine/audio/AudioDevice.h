#pragma once

#include "engine/audio/AudioEngine.h"

#include <memory>

namespace engine {

// The default sound device, or silence if there is none.
std::unique_ptr<AudioEngine> openAudioDevice();

} // namespace engine
