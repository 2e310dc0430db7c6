#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Service.h"
#include "engine/core/StringMap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DrawList;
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

// A new picture of whatever `draw` adds to the list, on a transparent ground.
FrameRef renderToFrame(Size size, const std::function<void(DrawList&)>& draw);

// The frames of the loaded sheets. A sheet is named without an extension, and is the two files .plist and .png.
class SpriteFrameCache : public Service<SpriteFrameCache> {
public:
    // A sheet that cannot be read is reported and skipped. One that is loaded already stays as it is.
    void addSheet(std::string_view sheet);
    // Forgets its frames and its texture. Sprites that show one of them are not disturbed.
    void removeSheet(std::string_view sheet);
    bool hasSheet(std::string_view sheet) const { return _sheets.contains(sheet); }

    // Null, without a report, if no loaded sheet has it.
    FrameRef find(std::string_view name) const;

private:
    StringMap<std::vector<FrameRef>> _sheets;
    StringMap<FrameRef> _frames;
};

} // namespace engine
