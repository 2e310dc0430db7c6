#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

namespace tamro {

// An invisible layer that swallows every touch for a while, and then removes itself.
class Lock final : public Layer {
public:
    static Ref<Lock> create(float seconds) { return make<Lock>(seconds); }

    explicit Lock(float seconds) : _seconds(seconds) {}

private:
    void init() override;
    void touchEnded(const Touch& touch) override;

    float _seconds;
};

} // namespace tamro
