#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer whose children are cut away wherever the stencil is not transparent.
class Cutout : public Layer {
public:
    static Ref<Cutout> create(Ref<Node> stencil) { return make<Cutout>(std::move(stencil)); }

    explicit Cutout(Ref<Node> stencil) : _stencil(std::move(stencil)) {}

    // Placed like a child, but it is not one, and runs no actions.
    Node& stencil() const { return *_stencil; }

protected:
    void restrict(DrawList& list, DrawState& state, const Affine& toWorld) override;

private:
    Ref<Node> _stencil;
};

} // namespace engine
