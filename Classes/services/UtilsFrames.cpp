/*
 * Draws two named frames into a new one of the lower frame's size, the lower first so that the
 * other covers it; null if either is not found.
 */
#include "engine/render/DrawList.h"
#include "state/Utils.h"

namespace tamro {

FrameRef Utils::getCombineSpriteFrame(std::string_view below, std::string_view above)
{
    const FrameRef lower = frameNamed(below);
    const FrameRef upper = frameNamed(above);
    if (!lower || !upper)
        return nullptr;
    return renderToFrame(lower->size, [&](DrawList& list) {
        list.addPicture(*lower, {}, {});
        list.addPicture(*upper, {}, {});
    });
}

} // namespace tamro
