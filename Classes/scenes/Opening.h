#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// The picture story of the first run. Its last tap, or the skip button, leads into the tutorial.
class Opening final : public Scene {
public:
    static Ref<Opening> create() { return make<Opening>(); }
    static Ref<Opening> createScene() { return create(); }

    // Performs the next step of the story.
    void load();
    // Makes the whole screen a button for the next step.
    void showBtn();

private:
    void init() override;
    void end();

    std::size_t _page = 0;
    bool _ended = false;
};

} // namespace tamro
