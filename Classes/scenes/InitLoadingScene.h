#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// Loads the texts, the save, the sounds and the sheets while it is being built, and hands over as soon as it is shown.
// It runs again after a change of language. A save that another program holds locked is waited for, with the launch
// picture on screen, and the game ends if it stays locked.
class InitLoading final : public Layer {
public:
    static const std::vector<std::string> LOAD_SE;
    static const std::vector<std::string> LOAD_IMAGE;

    static Ref<InitLoading> create() { return make<InitLoading>(); }
    static Ref<Scene> scene() { return Scene::holding(create()); }

    // For the splash to run: it asks for the sheets and skeletons a little at a time, so that they are ready when
    // needed.
    static Action headStart();

    InitLoading() : Layer(kBlack, 255) {}

private:
    void init() override;
    void onEnter() override;
    void waitForSave();
};

} // namespace tamro
