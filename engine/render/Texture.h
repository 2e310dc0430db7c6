#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// A picture that can be drawn. Scene code only ever asks for its size.
class Texture {
public:
    Size size() const;
};

} // namespace engine
