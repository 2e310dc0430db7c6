/*
 * Builds the parts of a page of cards: the window with its list, the grid, the sort toggles and
 * what stands on each card. Stars and toggles are found again by their names, which lets a later
 * call replace them. Figures come last, each from a timer on its card, with a spinner in its place
 * until then.
 */
#include "widgets/Cards.h"

#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "widgets/Modal.h"

namespace tamro {
namespace {

constexpr int kColumns = 4;
constexpr Size kCell{105, 160};

std::string starName(int index)
{
    return fmt::format("star_{}", index);
}

} // namespace

ListView& addCardList(Modal& window, std::string_view titleKey, float pageHeight)
{
    window.createWindow({470, 750}, centre(0, -40), /*closable=*/true);
    window.setTitle(text(titleKey));
    // The list is 450 wide, twice kPageMiddle, so kPageMiddle is the middle of whatever is laid
    // out in it.
    return addList(window.getChildLayer(), centre(0, -60), {2 * kPageMiddle, 600}, pageHeight);
}

void addCardListHelp(Modal& window, std::string helpKey)
{
    addHelpButton(window.getChildLayer(), centre(-180, 270), std::move(helpKey));
}

Vec2 gridPlace(float firstRow, int index)
{
    // Index 5 is the second card of the second row: x is 225 - 155 + 105 = 175, and y is 160 below
    // firstRow.
    return {kPageMiddle - 155 + kCell.width * static_cast<float>(index % kColumns), firstRow - gridDepth(index + 1)};
}

float gridDepth(int count)
{
    // Whole division keeps 4 cards at depth 0 and puts the fifth at 160. A count of 0 gives -1 /
    // 4, which is cut to 0, so an empty page has no depth either.
    const int furtherRows = (count - 1) / kColumns;
    return kCell.height * static_cast<float>(furtherRows);
}

void showSortToggles(Node& page, float y, std::string_view thirdIcon, int order,
                     const std::function<void(int order)>& choose)
{
    const std::string_view icons[] = {"usalist_select_lv.png", "usalist_select_star.png", thirdIcon};
    for (int i = 0; i < std::ssize(icons); ++i) {
        const bool active = order == i + 1;
        const std::string name = fmt::format("sort{}", i);
        page.removeChild(name);
        Button& toggle =
            page.add(Button::fromFrame(active ? "usalist_select_button_1.png" : "usalist_select_button_0.png"));
        toggle.named(name).at(kPageMiddle + 130 * static_cast<float>(i - 1), y);
        toggle.add(Sprite::fromFrame(icons[i])).centred();
        toggle.add(Sprite::fromFrame(active ? "usalist_select_up.png" : "usalist_select_base.png")).centred();
        // The active toggle passes on 0 and the others their own order, from 1 to 3. The handler
        // holds a copy of `choose`, as it outlives this call.
        toggle.onTap([choose, next = active ? 0 : i + 1] {
            play(sound::kClick);
            choose(next);
        });
    }
}

Ref<Sprite> typeIcon(int type)
{
    return Sprite::fromFrame(fmt::format("usa_type_{}.png", type));
}

std::vector<Sprite*> addStarRow(Node& parent, int count, Vec2 middle)
{
    constexpr float kSpacing = 11;
    std::vector<Sprite*> stars;
    for (int i = 0; i < count; ++i) {
        // Spreads the row evenly about the middle: three stars stand at -11, 0 and 11, two at -5.5
        // and 5.5.
        const float x = middle.x + kSpacing * static_cast<float>(2 * i + 1 - count) / 2;
        stars.push_back(&parent.add(Sprite::fromFrame("usalist_catalog_star.png")).at(x, middle.y).named(starName(i)));
    }
    return stars;
}

void showCardStars(Node& card, int rarity)
{
    for (int i = 0; i <= rarity; ++i)
        card.removeChild(starName(i));
    // Rarity counts from 0, so a rarity of 2 shows three stars.
    addStarRow(card, rarity + 1, {card.width() / 2, 140});
}

Sprite& addCardType(Node& card, int type)
{
    return card.add(typeIcon(type)).at(88, 139).scaled(0.8f).named("type");
}

Label& addCardName(Node& card, std::string name, int fontSize)
{
    Label& shown = card.add(label({}, fontSize)).centred({0, 45});
    setCardName(shown, std::move(name));
    return shown;
}

void setCardName(Label& shown, std::string name)
{
    constexpr float kWidest = 86;
    // The text goes in first, since the scale is worked out from its width.
    shown.setText(std::move(name));
    keepWithin(shown, kWidest);
}

Label& addCardLevel(Node& card, int lv)
{
    return card.add(label(levelText(lv), 14)).at(card.width() / 2, 105);
}

void loadPreviewLater(Node& card, int index, float seconds, std::function<void()> load)
{
    Sprite& spinner = addSpinner(card, card.size().centre() - Vec2{0, 35});
    spinner.scaled(0.3f).named(fmt::format("loding_{}", index));
    // The card owns both the timer and the spinner, so the reference holds for as long as the
    // timer can fire. The card must be inside a Modal by then, because the ancestor is used
    // unchecked.
    card.scheduleOnce(fmt::format("show_unit_{}", index), seconds, [&spinner, load = std::move(load)] {
        if (!spinner.ancestor<Modal>()->getCloseOkFlg())
            return;
        load();
        spinner.removeFromParent();
    });
}

} // namespace tamro
