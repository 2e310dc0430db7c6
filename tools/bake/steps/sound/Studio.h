#pragma once

#include "bake/core/Io.h"
#include "bake/steps/sound/Wave.h"

// The outside programs that play and encode sound.
namespace bake {

// Plays an ABC score, to the end of its reverberation. `scratch` is a folder that no other job uses.
Wave perform(const Path& score, const Path& scratch);

// The file's header records the encoder's delay and padding, so that a decoder gives back exactly `wave`'s length.
void writeMp3(const Path& file, const Wave& wave, const Path& scratch);

} // namespace bake
