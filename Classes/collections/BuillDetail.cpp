/*
 * Builds the full detail window of one tower and carries out what the player does there: turning,
 * moving and dismantling. The methods share `_site` and ask DataManager for the tower at that site
 * whenever they need it, so a part that is drawn again shows the current state. `showDetail`
 * resets the window and puts its parts back; from then on a timer on the income bar keeps the
 * figures moving through `showIncomeTime`. Dismantling runs from the heading's button through a
 * confirmation window to `deleteBuill`, which sets `_site` to `kNone` and then lets the town know
 * by events.
 */
#include "collections/BuillDetail.h"

#include "collections/BuillList.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Buill.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Cards.h"
#include "widgets/Details.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kIncomeLabel = "incomeLabel";
constexpr std::string_view kTimeLabel = "timeLabel";
constexpr std::string_view kPerHourLabel = "perHourLabel";

// The neighbour arrows walk through these sites, so they follow the sort order that is set for the
// tower list.
std::vector<int> sitesInListOrder()
{
    std::vector<int> sites;
    for (const BuillStruct& buill : BuillList::sortedBuills())
        sites.push_back(buill.pos);
    return sites;
}

// The town keeps its last tower.
bool canDismantle()
{
    return dataManager().getBuillNum() > 1;
}

// Each sparkle shrinks, jumps to another random point at scale 1.5, and after ten such rounds
// removes itself. The jump holds both nodes by reference, so they must outlive the action, which
// runs on the sparkle, itself a child of the picture.
void addUpgradeSparkles(Node& picture)
{
    for (int i = 0; i < 5; ++i) {
        Sprite& sparkle = picture.add(Sprite::fromFrame("effect.png")).at(randomPointIn(picture.size()));
        auto jump = call([&sparkle, &picture] { sparkle.at(randomPointIn(picture.size())).scaled(1.5f); });
        sparkle.run(sequence(repeat(10, sequence(scaleTo(0.3f, 0.6f), std::move(jump))), removeSelf()));
    }
}

// Grades count from 0 and stars from 1. For a tower of rarity 1 the pictures of grades 0 and 1
// keep their colours, under one and two stars, and those of the higher grades are black with a
// lock.
void addGradePreviews(Node& layer, const BuillStruct& buill)
{
    for (int grade = 0; grade <= kMaxRarity; ++grade) {
        const Vec2 place = centre(80 + 50 * static_cast<float>(grade), 110);
        Sprite& preview = layer.add(Sprite::fromFrame(Buill::pictureName(buill.kind, grade))).at(place).scaled(0.1f);
        if (grade > buill.rarity) {
            preview.setColor(kBlack);
            layer.add(Sprite::fromFrame("tower_data_reality_lock.png")).at(place - Vec2{0, 20});
        }
        addStarRow(layer, grade + 1, place - Vec2{0, 40});
    }
}

} // namespace

void BuillDetail::init()
{
    Modal::init();
    // The worker picker sends this event after a choice, and the slots are then drawn again with
    // the new worker.
    hear(event::kShowDetailWorker, [this] { showDetailWorker(); });
}

BuillStruct BuillDetail::buill() const
{
    return dataManager().getBuillStruct(_site);
}

// `showDetailWorker` and `showSelectWorker` ask this to learn whether there is a window to draw
// into or to come back to. The answer rests on the child's name alone.
bool BuillDetail::hasFrame() const
{
    return getChildLayer().child(nodeName::kFrame) != nullptr;
}

void BuillDetail::addStar(Node& node, int count, float x, float y, int globalOrder, bool grey)
{
    for (Sprite* star : addStarRow(node, count, {x, y}))
        star->greyed(grey).raised(static_cast<float>(std::max(globalOrder, 0)));
}

void BuillDetail::showDetail(CallBackFunc onClose, bool sparkles)
{
    // The reset must come before the rest: the level, grade and income parts are added only if
    // they are not found in the layer.
    resetDetailWindow(*this, std::move(onClose));
    setLocalOrder(TAG_WINDOW);
    setTag(TAG_WINDOW);

    Node& layer = getChildLayer();
    // An arrow swaps the tower inside the same window object. The empty callback keeps the one the
    // opener gave, and the rebuild makes new arrows for the neighbours of the new site.
    addNeighbourArrows(layer, sitesInListOrder(), _site, [this](int site) {
        _site = site;
        showDetail({}, /*sparkles=*/false);
    });
    addPicture(sparkles);
    addGradePreviews(layer, buill());
    addHeading();
    layer.add(Sprite::fromFrame("tower_data_usa_bg.png")).at(centre());
    layer.add(Sprite::fromFrame("tower_data_level.png")).at(centre(0, -135));
    layer.add(Sprite::fromFrame("tower_data_grade.png")).at(centre(0, -260));
    showLvupbtn();
    showUpgradebtn();
    showIncomeTime();
    showDetailWorker();
    addHelpButton(layer, centre(-180, 260), "help_5");
}

// With the button that turns it.
void BuillDetail::addPicture(bool sparkles)
{
    Node& layer = getChildLayer();
    Sprite& picture = layer.add(Sprite::fromFrame(Buill::pictureName(buill().kind, buill().rarity)));
    picture.at(centre(50, 230)).scaled(0.1f).flipped(dataManager().getBuildingDirection(_site)).named("picture");
    picture.run(sequence(scaleTo(0.2f, 0.5f), scaleTo(0.1f, 0.4f)));
    if (sparkles)
        addUpgradeSparkles(picture);

    // The turn comes first, since the picture then takes the direction that DataManager holds for
    // the site.
    onTapLocked(layer.add(Button::fromFrame("tower_data_muki.png")).at(centre(-90, 180)), [this, &picture] {
        turn();
        picture.setFlippedX(dataManager().getBuildingDirection(_site));
    });
}

void BuillDetail::addHeading()
{
    Node& layer = getChildLayer();
    onTapLocked(layer.add(Button::fromFrame("tower_data_move.png")).at(centre(-160, 180)), [this] {
        // This has to precede the closing, because it replaces the close callback. If the window
        // stands inside the tower list, the next call closes the list and the last one this
        // window, without its callback.
        startMoving();
        runningScene().child<Modal>(TAG_WINDOW)->close(true); // this window, or the list that it is in
        close(/*runCallback=*/false);
    });
    const int type = DataManager::getBuillDataStruct(buill().kind).type;
    layer.add(Sprite::fromFrame(fmt::format("tower_data_type_{}.png", type)))
        .at(centre(-150, 310))
        .named(nodeName::kTypeBadge);
    layer.add(label(numberedText("tower_", buill().kind), 18))
        .wrapped(96) // up to the picture
        .anchored(anchor::kLeft)
        .at(centre(-154, 260));

    Button& dismantle = layer.add(Button::fromFrame("tower_data_delete.png")).at(centre(-90, 310));
    // Whether the button is hidden is settled when the heading is built. The tap asks again, so it
    // does nothing if only one tower is left by then.
    onTapLocked(dismantle.hidden(!canDismantle()), [this] {
        if (canDismantle())
            showDeleteConfirmWindow();
    });
}

// Shared with the popup over the field. It leaves the picture in the window alone, so a caller
// that shows one must refresh it.
void BuillDetail::turn()
{
    play(sound::kTowerDirection);
    Main::running()->field().setBuildingDirection(_site);
}

// The field's own buttons stay disabled until it leaves its move mode, so the opener's close callback must not run.
void BuillDetail::startMoving()
{
    Field& field = Main::running()->field();
    field.showBuildBtn(_site);
    send(event::kInvisibleBtn);
    field.zoomOut();
    // The callback has its own copy of the site, so a later change of `_site` does not reach it.
    // The field is held by reference and must still exist when the window closes.
    setCloseCallback([&field, site = _site] { field.setBuildingRaised(site, false); });
}

void BuillDetail::addIncomeBar()
{
    Node& layer = getChildLayer();
    const Vec2 place = centre(-80, 82);
    layer.add(Sprite::fromFrame("tower_data_time_max.png")).at(centre(-170, 130));
    layer.add(Sprite::fromFrame("tower_data_time_hourly.png")).at(centre(-170, 110));
    layer.add(Sprite::fromFile("images/tower_data_time_bar_bg.png")).at(place);
    auto& bar = layer.add(ProgressBar::bar(frameFromFile("images/tower_data_time_bar.png"), 0));
    // The timer runs on the bar itself and so belongs to it. A rebuilt window gets a new bar, and
    // with it a new timer.
    bar.at(place).named(nodeName::kProgress).run(forever(after(0.1f, [this] { showIncomeTime(); })));
    layer.add(label({}, 20, kWhite)).at(place).named(kIncomeLabel);
    layer.add(label({}, 18)).anchored(anchor::kLeft).at(centre(-155, 130)).named(kTimeLabel);
    layer.add(label({}, 18)).anchored(anchor::kLeft).at(centre(-155, 110)).named(kPerHourLabel);
}

// `showDetail` makes the first call, which adds the bar and so starts the timer that makes the
// later ones, every tenth of a second.
void BuillDetail::showIncomeTime()
{
    // The timer can still fire once the tower has been dismantled, and then there is no site to
    // ask about.
    if (_site == kNone)
        return;
    const Node& layer = getChildLayer();
    if (!layer.child(nodeName::kProgress))
        addIncomeBar();

    const DataManager& game = dataManager();
    layer.child<ProgressBar>(nodeName::kProgress)->setPercentage(static_cast<float>(game.getIncomePer(_site)));
    setChildText(layer, kIncomeLabel, fmt::format("{}/{}", game.getIncome(_site), game.getMaxIncome(_site)));
    setChildText(layer, kTimeLabel, Utils::intToHMS2(game.getMaxIncomeTime(_site)));
    setChildText(layer, kPerHourLabel, text("phour_format", std::to_string(game.getTotalCoinPerHour(_site))));
}

// At a current level of 7 this is 7000. It does not depend on the tower, so `deleteBuill` can
// still ask for it when the tower is gone.
int BuillDetail::getDismantlingPrice()
{
    return 1000 * dataManager().getCurrentLv();
}

void BuillDetail::showDeleteConfirmWindow()
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({470, 300}, /*closable=*/false);

    Node& layer = window.getChildLayer();
    layer.add(Sprite::fromFrame("tower_data_delete_window.png")).at(centre(0, 160));
    layer.add(caption("dismantling_txt", 24)).at(centre(0, 70));
    layer.add(caption("dismantling_c", 24, kSalmon)).at(centre(0, 10));
    Label& price = addCoinPrice(layer, centre(0, -50), getDismantlingPrice(), /*figureEnd=*/170);

    // Coins and price are compared at the moment of the tap, and having exactly the price is
    // enough. The label is held by reference so that a refusal can be shown on it.
    const auto confirm = [this, &price] {
        if (dataManager().getCoin() < getDismantlingPrice())
            refusePrice(price);
        else
            deleteBuill();
    };
    addConfirmButtons(window, confirm);
}

void BuillDetail::deleteBuill()
{
    // A copy is needed because `buill()` looks the tower up through `_site`, which is cleared
    // below, and the last steps still need its data.
    const BuillStruct dismantled = buill();
    // Sent while the tower still exists, so that its income can be collected.
    send(event::kGetIncome, dismantled.pos);
    // Cleared before the deletion, so that `showIncomeTime` finds `kNone` from here on and not the
    // site of a deleted tower.
    _site = kNone;
    dataManager().deleteBuilding(dismantled.pos);
    send(event::kShowBuilding);
    send(event::kAddCoin, -getDismantlingPrice());
    send(event::kDeleteRabit, dismantled.pos);
    Main::running()->deleteSelectBuillding(dismantled);
}

} // namespace tamro
