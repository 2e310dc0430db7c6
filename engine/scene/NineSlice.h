#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture of any size whose corners keep theirs. Corners that do not fit shrink.
class NineSlice : public Fluent<NineSlice, Node> {
public:
    // `stretchable` is the picture's middle part, measured from its top left corner.
    static Ref<NineSlice> fromFrame(std::string_view name, const Rect& stretchable, Size size);

    NineSlice(FrameRef frame, const Rect& stretchable, Size size);

protected:
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    FrameRef _frame;
    Rect _stretchable;
};

} // namespace engine
