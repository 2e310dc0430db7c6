#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// A picture as a part of a texture. Its transparent margins may have been trimmed away.
struct SpriteFrame {
    std::string name; // the frame's name, or the file's
    std::shared_ptr<Texture> texture;
    Size size;    // of the whole picture, margins included
    Rect trimmed; // the part that is stored, within the whole picture (y up)
    Rect region;  // where that part lies in the texture, in pixels (y down)
};

using FrameRef = std::shared_ptr<const SpriteFrame>;

// Both report a picture that is missing, and give null for it.
FrameRef frameNamed(std::string_view name);
FrameRef frameFromFile(std::string_view file);

} // namespace engine
