#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// Shows the launch picture for a moment.
class Splash final : public Layer {
public:
    static Ref<Splash> create() { return make<Splash>(); }
    static Ref<Scene> scene() { return Scene::holding(create()); }

private:
    void init() override;
    static void gameStart();
};

} // namespace tamro
