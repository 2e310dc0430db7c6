/*
 * Sends a coin off by a random distance along each axis, with a sign drawn for each, and removes
 * it once both spin and move are over.
 */
#include "widgets/Coin.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "widgets/Controls.h"

namespace tamro {

void Coin::bonusMove()
{
    auto spin = repeat(3, animate(framesFromRandomStart("coin_animation_"), 0.1f));
    const auto randomSign = [] { return roll(2) == 1 ? 1.0f : -1.0f; };
    const Vec2 sign{randomSign(), randomSign()};
    const Vec2 reach = randomPointIn({800, 1000});
    run(sequence(spawn(std::move(spin), moveBy(1, {sign.x * reach.x, sign.y * reach.y})), removeSelf()));
}

} // namespace tamro
