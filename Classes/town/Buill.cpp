/*
 * Draws the tower of one site and handles its income and its popup. About once a second it asks
 * the data manager whether income is ready, and if so puts a coin button beside itself in the
 * parent. A tap on the coin, a tap on the tower while income is ready, and the income event all
 * end in getIncome. With no income ready, a tap on the tower opens the popup instead. Both buttons
 * are found again by a tag base plus the site number.
 */
#include "town/Buill.h"

#include "collections/BuillDetail.h"
#include "engine/actions/Actions.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

#include <fmt/core.h>

namespace tamro {
namespace {

constexpr std::string_view kLight = "light";
constexpr std::string_view kCoin = "coin";
constexpr std::string_view kCoinPicture = "tower_tap_coin.png";

} // namespace

std::string Buill::pictureName(int kind, int grade)
{
    return fmt::format("tower_{:02}_{}.png", kind, grade);
}

Buill::Buill(int site) : _site(site)
{
    const BuillStruct record = dataManager().getBuilding(site);
    setFrame(pictureName(record.kind, record.rarity));
}

void Buill::init()
{
    scheduleUpdate();
    followTheHour();
}

void Buill::addEvents()
{
    // Each tower hears these events, so each has to compare the site with its own.
    hear(event::kRemoveIncomeBtn, [this](const Value& site) {
        if (site.asInt() == _site)
            removeIncomeBtn();
    });
    hear(event::kGetIncome, [this](const Value& site) {
        if (site.asInt() == _site)
            getIncome();
    });
    TSprite::addEvents();
}

Field& Buill::field() const
{
    // Dereferenced unchecked, so a Field must be among the ancestors by now.
    return *ancestor<Field>();
}

// --- Looks

void Buill::setFlippedX(bool flipped)
{
    TSprite::setFlippedX(flipped);
    if (auto* light = child<Sprite>(kLight))
        light->setFlippedX(flipped);
}

void Buill::changeTimeColor(int hour)
{
    TSprite::changeTimeColor(hour);
    // The tint that the base call has just set decides: white needs no light, and any other colour
    // needs exactly one. A light that is already there stays, so a second tinted hour does not
    // stack another.
    if (color() == kWhite) {
        removeChild(kLight);
    } else if (!child(kLight)) {
        const BuillStruct record = dataManager().getBuilding(_site);
        const std::string picture = fmt::format("tower_{:02}_{}_light.png", record.kind, record.rarity);
        Sprite& light = add(Sprite::fromFrame(picture)).named(kLight).centred().flipped(isFlippedX());
        light.run(forever(sequence(fadeTo(1, 255), fadeTo(1, 200))));
    }
}

// --- Income

void Buill::update(float seconds)
{
    _sinceIncomeCheck += seconds;
    if (_sinceIncomeCheck > 1) {
        showLabel();
        _sinceIncomeCheck = seconds;
    }
}

void Buill::showLabel()
{
    if (dataManager().canReceiveIncome(_site))
        showIncomeBtn();
}

void Buill::showIncomeBtn()
{
    const Node* button = parent()->child(TAG_INCOME_BTN_BASE + _site);
    // While a window has the detail button disabled, no new coin appears. The button is not
    // checked for null, so showDetailBtn has to come before the first income check.
    if (!button && parent()->child<Button>(TAG_DETAIL_BTN_BASE + _site)->isEnabled())
        button = &addIncomeBtn();
    // A coin that was already waiting passes here too, so its picture changes once the income
    // reaches its maximum.
    if (button && dataManager().isMaxIncome(_site))
        button->child<Sprite>(kCoin)->setFrame("tower_tap_coin_max.png");
}

Node& Buill::addIncomeBtn()
{
    Button& button = parent()->addTagged(Button::fromFrame(kCoinPicture), TAG_INCOME_BTN_BASE + _site);
    // The button itself is unseen and just takes the tap. What shows is the child named kCoin,
    // whose picture showIncomeBtn can swap.
    onTapLocked(button.faded(0).at(position() + Vec2{0, 600}), [this] { collect(); });

    Sprite& coin = button.add(Sprite::fromFrame(kCoinPicture)).named(kCoin).centred();
    Sprite& sparkle = coin.add(Sprite::fromFrame("tower_tap_coin_anime_0.png")).centred();
    sparkle.run(forever(animate(framesFromRandomStart("tower_tap_coin_anime_"), 0.1f)));
    return button;
}

void Buill::removeIncomeBtn()
{
    parent()->removeChild(TAG_INCOME_BTN_BASE + _site);
}

void Buill::collect()
{
    // Taps come through here and count towards the daily mission; the income event calls getIncome
    // directly and does not.
    getIncome();
    dataManager().addDailyMissionValue(kMissionIncome);
}

void Buill::getIncome()
{
    // Fetched once, before receiveIncome, so that the rising figure and the event carry the same
    // sum.
    const int amount = dataManager().getIncome(_site);
    Label& figure = add(Label::fromBitmapFont(std::to_string(amount), "fonts/Makinas-Scrap-5.fnt"));
    figure.scaled(2).centred({0, 100}).run(sequence(moveBy(0.4f, {0, 200}), removeSelf()));

    send(event::kAddCoin, amount);
    dataManager().receiveIncome(_site);
    removeIncomeBtn();
}

// --- The popup

void Buill::showDetailBtn()
{
    Button& button = parent()->add(tapArea(), localOrder(), TAG_DETAIL_BTN_BASE + _site);
    button.anchored(anchor::kBottom).at(Field::getPosition(_site) + Vec2{0, 50});
    onFieldTap(button.named(fmt::format("buillbtn_{}", _site)), [this] {
        // Asked at the moment of the tap, so the tower can pay even before its coin has appeared.
        if (dataManager().canReceiveIncome(_site)) {
            collect();
        } else {
            showMiniWinddow();
            Main::continueTutorialAt(cue::kPopupOpened);
        }
    });
}

void Buill::showMiniWinddow()
{
    Field& town = field();
    // Whatever is switched here, the close callback must switch back, or the towers would stay
    // deaf to taps and their coins hidden.
    town.enabledBuilding(false);
    town.setBuildingRaised(_site, true);
    town.centreOn(_site, /*animated=*/true);

    BuillDetail& popup = runningScene().addTagged(BuillDetail::create(_site), TAG_MODAL);
    popup.createMiniWindow();
    // The field outlasts every window of its scene, but this tower may be drawn anew meanwhile.
    popup.setCloseCallback([&town, site = _site] {
        town.enabledBuilding(true);
        town.setBuildingRaised(site, false);
    });
}

} // namespace tamro
