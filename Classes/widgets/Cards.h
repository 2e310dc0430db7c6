#pragma once

#include "widgets/Controls.h"

#include <algorithm>
#include <array>

// What the rabbit catalog, the tower list and the worker picker share: a page of small cards, four to a row.
namespace tamro {

inline constexpr float kPageMiddle = 225;
inline constexpr std::string_view kCardPicture = "usalist_catalog_bg.png";

// --- The page

// Gives the window its frame and title, and the list that holds the page.
ListView& addCardList(Modal& window, std::string_view titleKey, float pageHeight);
// The help button in that frame's corner.
void addCardListHelp(Modal& window, std::string helpKey);

Vec2 gridPlace(float firstRow, int index);
// How far the last row of `count` cards is below the first.
float gridDepth(int count);

// Adds or replaces the toggles of the orders 1 (level), 2 (stars) and 3. Tapping the active one chooses the order 0.
void showSortToggles(Node& page, float y, std::string_view thirdIcon, int order,
                     const std::function<void(int order)>& choose);

// The items by the comparison of the order that a toggle has chosen. Any other order leaves them as they are.
template <class Item, class Comparison>
std::vector<Item> sortedBy(std::vector<Item> items, const std::array<Comparison, 3>& comparisons, int order)
{
    if (order >= 1 && order <= std::ssize(comparisons))
        std::ranges::stable_sort(items, comparisons[order - 1]);
    return items;
}

// --- On a card

Ref<Sprite> typeIcon(int type);
// A centred row of small stars, named "star_0" and so on.
std::vector<Sprite*> addStarRow(Node& parent, int count, Vec2 middle);
// One star more than the rarity, along the top edge, in place of any earlier ones.
void showCardStars(Node& card, int rarity);
Sprite& addCardType(Node& card, int type);
// A name that is too long for the card shrinks.
Label& addCardName(Node& card, std::string name, int fontSize);
void setCardName(Label& shown, std::string name);
Label& addCardLevel(Node& card, int lv);

// Shows a spinner until `load` has run, so that a full page opens without loading all its figures in one frame.
// The timer ends with the card, and does nothing once the card's window is closing.
void loadPreviewLater(Node& card, int index, float seconds, std::function<void()> load);

} // namespace tamro
