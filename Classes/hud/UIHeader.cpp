/*
 * Draws the header and carries out the changes of coins and gold. Amounts arrive as events or as
 * direct calls, and both ways end in pay(), which changes the purse in DataManager at once and
 * then lets the counter roll after it. A Purse holds what differs between the two currencies, so
 * one path serves both. The show methods write the stored values straight to the labels. They look
 * their nodes up by tag without a check, so the nodes must be added before anything is shown.
 */
#include "hud/UIHeader.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"
#include "hud/Pieces.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Filter.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr int kMostRollSteps = 50;
constexpr float kHalfRollStep = 0.01f; // seconds

constexpr int kPopulationLabelTag = 21261;
constexpr int kRequirementLabelTag = 21262;
constexpr std::string_view kIcon = "coin";
constexpr std::string_view kStar = "star";

struct Counter {
    int tag;
    std::string_view plate;
    std::string_view icon;
    Vec2 fromCorner; // the screen's top right
    float numberEnd; // right of the plate's centre
};

constexpr Counter kCounters[] = {
    {TAG_COIN_COUNTER, "main_header_coin.png", "main_header_coin_s.png", {-295, -90}, 60},
    {TAG_GOLD_COUNTER, "main_header_coin.png", "main_header_coin_g.png", {-100, -90}, 60},
    {TAG_CARROT_COUNTER, "main_header_carrot.png", "main_header_carrot_icon.png", {-80, -135}, 50},
};

Vec2 topRight()
{
    return {visibleRect().right(), visibleRect().top()};
}

// Searches by type, so a window counts whatever its tag is, but only as a direct child of the
// scene.
bool holdsWindow(const Node& scene)
{
    return std::ranges::any_of(
        scene.children(), [](const Ref<Node>& node) { return dynamic_cast<const Filter*>(node.get()) != nullptr; });
}

} // namespace

// The member pointers belong to two objects: shown is applied to the header, the others to
// DataManager. Both add and subtract are given a positive amount.
struct UIHeader::Purse {
    int counterTag;
    int rollTag;
    Effect sound;
    BigInt UIHeader::*shown;
    const BigInt& (DataManager::*total)() const;
    void (DataManager::*add)(const BigInt&);
    void (DataManager::*subtract)(const BigInt&);
};

const UIHeader::Purse UIHeader::kCoins{
    .counterTag = TAG_COIN_COUNTER,
    .rollTag = 1,
    .sound = sound::kCoin,
    .shown = &UIHeader::_displayCoin,
    .total = &DataManager::getCoin,
    .add = &DataManager::addCoin,
    .subtract = &DataManager::subCoin,
};

const UIHeader::Purse UIHeader::kGold{
    .counterTag = TAG_GOLD_COUNTER,
    .rollTag = 2,
    .sound = sound::kGold,
    .shown = &UIHeader::_displayGold,
    .total = &DataManager::getGold,
    .add = &DataManager::addGold,
    .subtract = &DataManager::subGold,
};

void UIHeader::init()
{
    addCounters();
    addPopulationBar();
    addLvBtn();

    // An event carries at most a 64-bit amount. Direct callers of addCoin can pass a larger one.
    hear(event::kAddCoin, [this](const Value& amount) { addCoin(amount.asInt64()); });
    hear(event::kAddGold, [this](const Value& amount) { addGold(amount.asInt64()); });
    hear(event::kShowCoin, [this] { showCoin(); });
    hear(event::kShowGold, [this] { showGold(); });
    hear(event::kShowCarrot, [this] { showCarrot(); });
    hear(event::kShowPopulation, [this] { showPopulation(); });
    hear(event::kShowLv, [this] { showLv(); });

    // After the listeners: a bar that is full already leads to a level-up, and that must reach this header.
    showCoin();
    showGold();
    showCarrot();
    showPopulation();
    showLv();
}

void UIHeader::addCounters()
{
    for (const Counter& counter : kCounters) {
        Button& plate = addTagged(Button::fromFrame(counter.plate), counter.tag).at(topRight() + counter.fromCorner);
        // The same picture serves for the disabled state, so enabledBtn(false) does not change how
        // a plate looks.
        plate.withDisabledFrame(counter.plate).withoutPressZoom();
        plate.add(Sprite::fromFrame(counter.icon)).named(kIcon).anchored(anchor::kLeft).at(0, plate.height() / 2);
        Label& number = plate.add(label("", 20, kBrown, kRoundFont)).spaced(-2).named(nodeName::kLabel);
        // Anchored at its right end, so a longer number grows leftwards, towards the icon.
        number.anchored(anchor::kRight).centred({counter.numberEnd, 0});
    }
}

void UIHeader::addPopulationBar()
{
    Sprite& frame = addTagged(Sprite::fromFrame("main_header_level_bar_1.png"), TAG_POPULATION_FRAME);
    frame.at(topRight() - frame.size().centre() - Vec2{5, 0});
    Label& population = frame.addTagged(label("", 14, kCream, kRoundFont), kPopulationLabelTag);
    population.named("label1").anchored(anchor::kRight).at(330, 32);
    Label& requirement = frame.addTagged(label("", 10, kCream, kRoundFont), kRequirementLabelTag);
    // Starts at 330, where the population ends, so the two labels read as one, such as "120/500".
    requirement.named("label2").anchored(anchor::kLeft).at(330, 29);
    frame.add(Sprite::fromFrame("main_header_level_star.png")).named(kStar);

    auto& fill = addTagged(ProgressBar::bar(frameNamed("main_header_level_bar_0.png"), 0), TAG_POPULATION_FILL);
    fill.at(frame.position()).add(Sprite::fromFrame("main_header_level_track.png"), -1).centred();
}

void UIHeader::addLvBtn()
{
    constexpr std::string_view kPicture = "main_playerlevel.png";

    Button& button = addTagged(Button::fromFrame(kPicture), TAG_LV_BTN).withDisabledFrame(kPicture);
    button.anchored(anchor::kTopLeft).at(visibleRect().x + 5, visibleRect().top());
    addLevel(button, button.size().centre(), dataManager().getCurrentLv());
    // The header lies over the large windows, so they do not keep touches from it.
    button.onTap([this, &button] {
        if (holdsWindow(*parent()))
            return;
        button.lockFor(1);
        showUserInfo();
    });
}

// The carrot counter is not included.
void UIHeader::enabledBtn(bool enabled)
{
    for (const int tag : {TAG_COIN_COUNTER, TAG_GOLD_COUNTER, TAG_LV_BTN})
        child<Button>(tag)->setEnabled(enabled);
}

void UIHeader::setCounter(int tag, const BigInt& value)
{
    const Node& plate = *child(tag);
    Label& number = *plate.child<Label>(nodeName::kLabel);
    number.setText(Utils::formatNumber(value));
    // The number may reach from its right end back to the icon's right edge: if it ends at 150 and
    // the icon is 30 wide, 120 is left.
    keepWithin(number, number.position().x - plate.child(kIcon)->width());
}

void UIHeader::showCoin()
{
    setCounter(TAG_COIN_COUNTER, dataManager().getCoin());
}

void UIHeader::showGold()
{
    setCounter(TAG_GOLD_COUNTER, dataManager().getGold());
}

void UIHeader::showCarrot()
{
    setCounter(TAG_CARROT_COUNTER, dataManager().getCarrot());
}

void UIHeader::showPopulation()
{
    const DataManager& data = dataManager();
    const auto percent = static_cast<float>(data.getPopulationPer());
    const Node& frame = *child(TAG_POPULATION_FRAME);
    frame.child<Label>(kPopulationLabelTag)->setText(std::to_string(data.getPopulation()));
    frame.child<Label>(kRequirementLabelTag)->setText(fmt::format("/{}", data.getNextLvPopulation()));
    // The star marks the end of the fill: on a frame 300 wide, 40 percent puts it at 120.
    frame.child(kStar)->setPosition({frame.width() / 100 * percent, 15});
    child<ProgressBar>(TAG_POPULATION_FILL)->setPercentage(percent);
    if (data.canLvup())
        send(event::kShowLvupHeader);
}

void UIHeader::showLv()
{
    child(TAG_LV_BTN)->child<Label>(nodeName::kLabel)->setText(std::to_string(dataManager().getCurrentLv()));
}

void UIHeader::addCoin(const BigInt& amount, bool)
{
    pay(kCoins, amount);
}

void UIHeader::addGold(const BigInt& amount, bool)
{
    pay(kGold, amount);
}

void UIHeader::pay(const Purse& purse, const BigInt& amount)
{
    // Zero must stop here, because it would give zero steps and the division below would fail.
    if (amount == 0)
        return;
    DataManager& data = dataManager();
    // Taken before the purse changes, so the roll starts from the old total. If an earlier roll is
    // still under way, its counter jumps to that total first.
    this->*purse.shown = (data.*purse.total)();
    const BigInt magnitude = amount < 0 ? 0 - amount : amount;
    (data.*(amount < 0 ? purse.subtract : purse.add))(magnitude);
    play(purse.sound);

    // Small amounts roll one by one, larger ones in 50 steps. Only magnitudes below 50 are
    // converted, so the cast cannot overflow.
    const int steps = magnitude < kMostRollSteps ? static_cast<int>(magnitude.toDouble()) : kMostRollSteps;
    // The step keeps the sign of the amount, and the division drops the remainder: 130 gives 50
    // steps of 2.
    auto roll = call([this, &purse, step = amount / steps] { rollCounter(purse, step); });
    // Reads the total when the roll ends, so the counter finishes on the true value whatever the
    // steps added up to.
    auto settle = call([this, &purse] { setCounter(purse.counterTag, (dataManager().*purse.total)()); });
    // The last step is left to settle. For 130 the counter climbs by 49 times 2, which is 98, in
    // just under a second, and settle adds the other 32. An amount of 1 has no rolling step at
    // all.
    auto rolling = repeat(steps - 1, sequence(delay(kHalfRollStep), std::move(roll), delay(kHalfRollStep)));
    // Each purse has its own roll tag, so a new payment replaces the roll of the same purse while
    // the other goes on.
    runInstead(sequence(std::move(rolling), std::move(settle)), purse.rollTag);
}

void UIHeader::rollCounter(const Purse& purse, const BigInt& step)
{
    BigInt& shown = this->*purse.shown;
    shown += step;
    // A falling counter stops at the real total or at zero, whichever is higher. A rising one has
    // no such bound and relies on settle.
    if (step < 0)
        shown = std::max({shown, (dataManager().*purse.total)(), BigInt(0)});
    setCounter(purse.counterTag, shown);

    Node& icon = *child(purse.counterTag)->child(kIcon);
    // Steps come every 0.02 seconds and the bounce takes 0.1, so without this check bounces would
    // pile up on the icon.
    if (icon.runningActionCount() == 0)
        icon.run(sequence(scaleTo(0.1f, 1.1f), scaleTo(0, 1)));
}

} // namespace tamro
