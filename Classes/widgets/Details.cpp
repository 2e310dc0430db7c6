/*
 * Builds the shared parts of a detail window and refreshes them later. `resetDetailWindow` comes
 * first, since it throws the old content away; the functions that add parts then create labels,
 * many of them empty, under fixed names. `showPrice`, `showLevel` and `setChildText` hold no
 * pointers but look those names up again, so a part must have been added to the same layer before
 * it is filled.
 */
#include "widgets/Details.h"

#include "engine/scene/ProgressBar.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

#include <algorithm>

namespace tamro {
namespace {

constexpr std::string_view kBuyCaption = "lvuplabel";
constexpr std::string_view kBarFrame = "frame";
constexpr int kBarTag = 2;

} // namespace

void resetDetailWindow(Modal& window, std::function<void()> onClose)
{
    if (onClose)
        window.setCloseCallback(std::move(onClose));
    // Must precede `createWindow`, which puts the frame into the content layer that this replaces.
    window.initLayer();
    // `createWindow` leaves this flag alone when the cross is shown, so a tap outside the frame
    // does not close the window.
    window.setTapClose(false);
    window.createWindow({440, 700}, centre(0, -40), /*closable=*/true);
    addLine(window.getChildLayer(), centre(0, 220)).named("detailline");
}

void addNeighbourArrows(Node& layer, const std::vector<int>& neighbours, int shown,
                        const std::function<void(int neighbour)>& show)
{
    if (neighbours.size() < 2)
        return;
    const auto addArrow = [&](std::string_view name, float x, int neighbour) -> Button& {
        Button& arrow = layer.add(Button::fromFrame("usa_data_arrow.png")).named(name);
        // `show` is captured by copy, because the arrow outlives this call and the caller's
        // reference.
        return onTapLocked(arrow.anchored(anchor::kRight).at(x, centre().y - 65),
                           [show, neighbour] { show(neighbour); });
    };
    // With {3, 5, 9} and 5 shown, the left arrow leads to 3 and the right one to 9; at either end
    // of the list one arrow is left out. A value that is not in the list gives the end, and so a
    // left arrow to the last entry alone.
    const auto place = std::ranges::find(neighbours, shown);
    if (place != neighbours.begin())
        addArrow("previous", visibleRect().x, place[-1]).scaled(-1, 1);
    if (neighbours.end() - place > 1)
        addArrow("next", visibleRect().right(), place[1]);
}

void addTrait(Node& tag, float y, std::string_view kind, std::string_view trait, int number)
{
    tag.add(caption(trait, 14)).anchored(anchor::kRight).at(50, y);
    tag.add(label(":", 14)).at(60, y);
    // Kind "a", trait "b" and number 3 make the key "a_b_3".
    tag.add(caption(fmt::format("{}_{}_{}", kind, trait, number), 14)).wrapped(130).anchored(anchor::kLeft).at(70, y);
}

void setChildText(const Node& parent, std::string_view name, std::string text)
{
    parent.child<Label>(name)->setText(std::move(text));
}

LTButton& BuyButton::add(Node& layer, Vec2 position, std::function<void()> tapped, std::function<void()> held) const
{
    LTButton& button = layer.add(LTButton::create()).at(position).named(name);
    button.setFrame("usa_data_button_0.png");
    button.withDisabledFrame("usa_data_button_1.png");
    // The floor for the repeat interval: a hold speeds up from 0.5 to 0.1 seconds in steps of 0.1.
    button.setLongTapTime(0.1f);
    button.setLongTapFunc(std::move(held));
    button.onTap([&button, tapped = std::move(tapped)] {
        // Puts the interval back to half a second, so that the next hold does not start at the
        // pace of the last one.
        button.resetTmpTapTime();
        tapped();
    });
    button.add(label({}, 20, kWhite)).centred({20, 10}).named(priceName);
    button.add(caption(captionKey, 14, kWhite)).centred({20, -10}).named(kBuyCaption);
    button.add(Sprite::fromFrame(icon)).at(43, button.height() / 2);
    return button;
}

void BuyButton::showPrice(const Node& layer, std::optional<int> price, bool allowed) const
{
    // The button must already be in the layer; `isIn` tells whether it is.
    Button& button = *layer.child<Button>(name);
    setChildText(button, priceName, price ? std::to_string(*price) : "MAX");
    // "MAX" stands alone: the caption is emptied and the figure moves to the middle of the height.
    // This does not disable the button; that depends on `allowed`.
    if (!price) {
        button.child<Label>(priceName)->centred({20, 0});
        setChildText(button, kBuyCaption, {});
    }
    if (!allowed)
        button.setEnabled(false);
}

Label& addLevelBar(Node& layer, float numberHeight, float barHeight, int maxLv)
{
    // The number stays empty and the bar at 0 until `showLevel` is called.
    layer.add(label({}, 26, kBrown, kRoundFont))
        .anchored(anchor::kLeft)
        .at(centre(-175, numberHeight))
        .named(nodeName::kLevelLabel);
    Sprite& frame = layer.add(Sprite::fromFile("images/usa_data_level_bar_bg.png"));
    frame.at(centre(-25, barHeight)).named(kBarFrame);
    frame.addTagged(ProgressBar::bar(frameFromFile("images/usa_data_level_bar.png"), 0), kBarTag)
        .centred()
        .named(nodeName::kProgress);
    return layer.add(label(fmt::format("MAX:{}", maxLv), 12)).anchored(anchor::kLeft).at(centre(135, barHeight));
}

void showLevel(const Node& layer, int lv, int maxLv)
{
    // Whole-number division rounds down, so level 29 of 30 gives 96 and the bar is full only once
    // `maxLv` is reached. `maxLv` must not be 0.
    const int percentage = lv * 100 / maxLv;
    setChildText(layer, nodeName::kLevelLabel, levelText(lv));
    layer.child(kBarFrame)->child<ProgressBar>(nodeName::kProgress)->setPercentage(static_cast<float>(percentage));
}

void addExplainedFigure(Node& layer, std::string_view name, Vec2 end, std::string note, float noteWidth)
{
    // Created empty; `setChildText` fills it by its name.
    layer.add(label({}, 16, kBrown, kRoundFont)).anchored(anchor::kRight).at(end).named(name);
    layer.add(label(std::move(note), 12)).wrapped(noteWidth).anchored(anchor::kLeft).at(end + Vec2{30, 0});
}

void Caution::show(Node& parent, std::string_view key) const
{
    // Text and mark are separate children of the parent, so both names are cleared before anything
    // is added, and repeated calls do not pile up.
    const std::string markName = fmt::format("{}_mark", name);
    parent.removeChild(name);
    parent.removeChild(markName);
    if (key.empty())
        return;
    parent.add(caption(key, 16, kCautionColor)).wrapped(width).anchored(anchor::kLeft).at(textStart).named(name);
    parent.add(Sprite::fromFrame(kCautionMark)).at(markPlace).named(markName);
}

void showCaution(Node& layer, std::string_view key, float width)
{
    // A temporary is enough, since the next call finds the earlier nodes by name.
    Caution{"rabit_caution", centre(-170, -340), centre(-140, -342), width}.show(layer, key);
}

} // namespace tamro
