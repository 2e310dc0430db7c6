/*
 * Renders the stencil between beginMask and endMask, and puts the resulting mask into the state.
 */
#include "engine/scene/Cutout.h"

#include "engine/render/DrawList.h"

namespace engine {

void Cutout::restrict(DrawList& list, DrawState& state, const Affine& toWorld)
{
    list.beginMask();
    _stencil->render(list, toWorld);
    state.mask = list.endMask();
}

} // namespace engine
