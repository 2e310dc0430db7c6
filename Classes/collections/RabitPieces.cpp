/*
 * Turns a rabbit's number or record into nodes for the collection windows: its name, its idle
 * figure and the details on its small card.
 */
#include "collections/RabitPieces.h"

#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "town/Rabit.h"
#include "widgets/Cards.h"

namespace tamro {

std::string rabitName(int no)
{
    return TranslateManager::getInstance()->getRabitName(no);
}

Skeleton& addRabitFigure(Node& parent, int no, Vec2 offset, float scale)
{
    return parent.add(Skeleton::create(Rabit::skeletonFiles(no))).centred(offset).scaled(scale).looping("idle_0");
}

Skeleton& addCardFigure(Node& card, int no)
{
    return addRabitFigure(card, no, {0, -65}, 0.15f);
}

// The caller picks the names of the level and name labels so that it can find them again; the
// heart is named "relationship" on every card.
void addCardFacts(Node& card, const RabitStruct& rabit, std::string_view levelNode, std::string_view nameNode)
{
    const int heart = DataManager::getHertNo(rabit.relationship);
    showCardStars(card, rabit.data.rarity);
    addCardType(card, rabit.data.type);
    addCardLevel(card, rabit.lv).named(levelNode);
    addCardName(card, rabitName(rabit.no), 12).named(nameNode);
    card.add(Sprite::fromFrame(fmt::format("usalist_catalog_heart_{}.png", heart))).centred().named("relationship");
}

} // namespace tamro
