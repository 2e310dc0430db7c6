#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Covers the design area, is placed by its corner and scales about its centre. It is clear until it is given a colour
// and an opacity.
class Layer : public Fluent<Layer, Node> {
public:
    static Ref<Layer> create(Color color = kBlack, int opacity = 0) { return make<Layer>(color, opacity); }

    explicit Layer(Color color = kBlack, int opacity = 0);

protected:
    void draw(DrawList& list, const Affine& toWorld) override;
    // A layer that takes touches takes them everywhere.
    bool isHit(Vec2) const override { return true; }
};

// The root of what is on screen. The back key goes to its `keyPressed`.
class Scene : public Layer {
public:
    static Ref<Scene> holding(Ref<Node> content);
};

} // namespace engine
