/*
 * Gives the collection tests a town to start from, short ways to read and set the player's money,
 * and searches through the node tree. A test calls startTown first, as the other helpers work on
 * the running game and the nodes on show. The searches return card numbers or plain pointers, so a
 * test can compare order and identity.
 */
#pragma once

#include "engine/skeleton/Skeleton.h"
#include "services/TranslateManager.h"
#include "tests/player/Collections.h"
#include "tests/towns/Towns.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <gmock/gmock.h>

namespace test {
using namespace tamro;

struct Collections : testing::Test, Player {
    // The middling town, unless another is given, after `adjust` has had its way.
    void startTown(const std::function<void()>& adjust = {}, void (*build)() = buildMiddlingTown)
    {
        start([&] {
            build();
            // An empty std::function must not be called, as that throws. The change comes after
            // the town is built, so it has the last word.
            if (adjust)
                adjust();
        });
    }

    static int coins() { return static_cast<int>(game().getCoin().toDouble()); }
    static int gold() { return static_cast<int>(game().getGold().toDouble()); }
    // Adds the difference, which may be negative: setCoins(0) with 10,000 coins adds -10,000.
    static void setCoins(int amount) { game().addCoin(amount - game().getCoin()); }
    static void setGold(int amount) { game().addGold(amount - game().getGold()); }
    static void setCarrots(int amount) { game().addCarrot(amount - game().getCarrot()); }

    std::string textOf(std::string_view name) const { return named<Label>(name).text(); }
    // For names such as `price` that occur under several parents. The child has to exist.
    std::string textOf(std::string_view parent, std::string_view name) const
    {
        return named(parent).child<Label>(name)->text();
    }
    bool isEnabled(std::string_view button) const { return named<Button>(button).isEnabled(); }

    // The numbers in the names of the cards that start with `prefix`, as the front list's page reads.
    std::vector<int> cards(std::string_view prefix) const
    {
        std::vector<const Node*> found;
        named(nodeName::kList).forEachDescendant([&](const Node& node) {
            if (node.name().starts_with(prefix) && dynamic_cast<const Sprite*>(&node))
                found.push_back(&node);
        });
        // Rows from top to bottom, and from left to right within a row: y grows upwards, so it is
        // negated, and a card at y 1460 comes before one at 1210.
        std::ranges::sort(found, {},
                          [](const Node* card) { return std::pair(-card->position().y, card->position().x); });
        std::vector<int> numbers;
        numbers.reserve(found.size());
        // What follows the prefix must begin with a number, or std::stoi throws. `rabit_` does not
        // match `rabit2_6`, so the two kinds of cards stay apart.
        for (const Node* card : found)
            numbers.push_back(std::stoi(card->name().substr(prefix.size())));
        return numbers;
    }

    // The pointers do not own the figures and hold only as long as their nodes live.
    std::vector<const Skeleton*> figuresIn(std::string_view name) const
    {
        std::vector<const Skeleton*> figures;
        named(name).forEachDescendant([&](const Node& node) {
            if (const auto* figure = dynamic_cast<const Skeleton*>(&node))
                figures.push_back(figure);
        });
        return figures;
    }
};

} // namespace test
