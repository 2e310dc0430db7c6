/*
 * Keeps a sprite's tint in step with the game's hour. The factories that take a name listen for
 * kChangeTimeColor, whose value is the hour as an integer.
 */
#include "widgets/TSprite.h"

#include "state/EventNames.h"
#include "state/Utils.h"

namespace tamro {

Ref<TSprite> TSprite::create(std::string_view file)
{
    auto sprite = createWithSpriteFrame(frameFromFile(file));
    sprite->followTheHour();
    return sprite;
}

Ref<TSprite> TSprite::createWithSpriteFrameName(std::string_view name)
{
    auto sprite = createWithSpriteFrame(frameNamed(name));
    sprite->followTheHour();
    return sprite;
}

void TSprite::followTheHour()
{
    addEvents();
    // The event tells only of later changes, so the present hour is applied here.
    changeTimeColor(Utils::hour());
}

void TSprite::addEvents()
{
    hear(event::kChangeTimeColor, [this](const Value& hour) { changeTimeColor(hour.asInt()); });
}

void TSprite::changeTimeColor(int hour)
{
    setColor(Utils::getTimeColor(hour));
}

} // namespace tamro
