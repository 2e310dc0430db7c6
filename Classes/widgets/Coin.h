#pragma once

#include "Prelude.h"
#include "engine/scene/Sprite.h"

namespace tamro {

// A coin of the spray that a paid tap throws up.
class Coin final : public Fluent<Coin, Sprite> {
public:
    using Fluent::Fluent;

    static Ref<Coin> create() { return make<Coin>(frameNamed("coin_animation_0.png")); }

    // Spins away in a random direction, and is gone.
    void bonusMove();
};

} // namespace tamro
