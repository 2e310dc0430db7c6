#pragma once

#include "bake/steps/cast/Rig.h"

namespace bake {

// Writes a motion as the JSON of a clip for a skeleton that has just these bones, and these slots with these pictures.
std::string clipJson(const toml::table& motion, double tempo, const std::vector<Bone>& bones,
                     const std::vector<Slot>& slots);

} // namespace bake
