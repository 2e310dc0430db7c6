/*
 * Shows a rabbit's level and its work place, and carries out the two actions on them: buying a
 * level and starting or quitting work. The show methods recognise an already built part by its
 * button, then write the current values into the named nodes. The actions change the data first
 * and call the show methods afterwards, so the card repeats what the data manager says. Starting
 * work is different: it hands over to the town by events and takes the window away.
 */
#include "collections/RabitDetail.h"

#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "widgets/Details.h"
#include "widgets/Income.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr Color kRaisedCapColor{255, 132, 104};

constexpr std::string_view kBonusLabel = "bonusCoinLabel";
constexpr std::string_view kNewsLabel = "newsLabel";
constexpr std::string_view kTowerBox = "buillbg";
constexpr std::string_view kWorkButton = "workerbtn";

// The limit is never above the rabbit's highest level.
bool isBelowLimit(const RabitStruct& rabit)
{
    return rabit.lv < dataManager().getLvLimit(rabit);
}

// Decides both how the button looks and whether `lvup` goes through. Coins equal to the price are
// enough.
bool canLvup(const RabitStruct& rabit)
{
    return isBelowLimit(rabit) && dataManager().getCoin() >= dataManager().getRabitLvupCoin(rabit.no);
}

// The highest level is tested first, because a rabbit there is not below its limit either and
// would get the wrong caution. With limit 10 and highest level 20, level 10 gives the limit
// caution, and level 5 gives the work caution if the rabbit has no work. An empty key stands for
// no caution.
std::string_view cautionKey(const RabitStruct& rabit)
{
    if (rabit.lv >= DataManager::getRabitMaxLv(rabit))
        return {};
    if (!isBelowLimit(rabit))
        return "rabit_lv_caution";
    return dataManager().isWorkerRabit(rabit.no) ? "" : "rabit_work_caution";
}

void showWorkPlace(Node& box, const BuillStruct& buill)
{
    const bool works = buill.pos != kNone;
    const float y = box.height() / 2 - 10;
    // The box is emptied and filled again, since a rabbit without work has no type picture.
    box.removeAllChildren();
    // `{:d}` prints the flag as 1 or 0, which selects the picture.
    box.add(Sprite::fromFrame(fmt::format("usa_data_tower_{:d}.png", works))).centred().named("tower");
    if (works) {
        const int type = DataManager::getBuillDataStruct(buill.kind).type;
        box.add(Sprite::fromFrame(fmt::format("usa_data_tower_type_{}.png", type))).at(30, y).named("type");
    }
    Label& name = box.add(label(works ? numberedText("tower_", buill.kind) : text("none"), 20, kWhite));
    name.anchored(anchor::kLeft).at(50, y).named(nodeName::kLabel);
}

} // namespace

void RabitDetail::addLevelSection(const RabitStruct& rabit)
{
    Node& layer = getChildLayer();
    // The callback keeps the number and not the record, so that each purchase reads the rabbit's
    // present level.
    const auto buy = [this, no = rabit.no] { lvup(no); };
    kLvupButton.add(layer, centre(100, -175), buy, buy);

    Label& cap = addLevelBar(layer, /*numberHeight=*/-178, /*barHeight=*/-218, DataManager::getRabitMaxLv(rabit));
    if (rabit.relationship >= kFullRelationship)
        cap.setColor(kRaisedCapColor);
    addExplainedFigure(layer, kBonusLabel, centre(-60, -245),
                       text("bonus_txt", DataManager::getRabitSpecialBonusMag(rabit.no)), 200);
    addExplainedFigure(layer, kNewsLabel, centre(-60, -277),
                       text("news_txt", DataManager::getRabitNewsBonusMag(rabit.no)), 200);
}

void RabitDetail::showLvupbtn(int no)
{
    const DataManager& game = dataManager();
    const RabitStruct rabit = game.getRabit(no);
    Node& layer = getChildLayer();
    if (!kLvupButton.isIn(layer))
        addLevelSection(rabit);

    const int maxLv = DataManager::getRabitMaxLv(rabit);
    // At the highest level there is no further level to sell, so an empty optional goes in place
    // of the price.
    kLvupButton.showPrice(layer, rabit.lv < maxLv ? std::optional(game.getRabitLvupCoin(no)) : std::nullopt,
                          canLvup(rabit));
    showLevel(layer, rabit.lv, maxLv);
    setChildText(layer, kBonusLabel, fmt::format("+{}%", game.getRabitSpecialBonus(no)));
    setChildText(layer, kNewsLabel, fmt::format("+{}", game.getRabitNewsBonus(no)));
    showCaution(layer, cautionKey(rabit), 320);
}

void RabitDetail::lvup(int no)
{
    // Asks the data again instead of relying on the state the button was last drawn in.
    if (!canLvup(dataManager().getRabit(no)))
        return;
    // The price is read and taken before the level changes, so the player pays the amount that
    // `canLvup` compared with the coins.
    send(event::kAddCoin, -dataManager().getRabitLvupCoin(no));
    dataManager().lvupRabit(no);
    showLvupbtn(no);
}

void RabitDetail::showWorkerBtn(int no)
{
    Node& layer = getChildLayer();
    // The button and the tower box are built together, so finding the button proves that both
    // exist.
    if (!layer.child(kWorkButton)) {
        layer.add(Sprite::fromFrame("usa_data_tower_bg.png")).at(centre(0, -80)).named(kTowerBox);
        Button& button = layer.add(Button::fromFrame("usa_data_button_0.png")).at(centre(100, -90)).named(kWorkButton);
        button.withDisabledFrame("usa_data_button_1.png");
        button.add(label({}, 20, kWhite)).centred().named(nodeName::kLabel);
        onClickLocked(button, [this, no] { toggleWork(no); });
    }
    const BuillStruct buill = dataManager().getWorkingBuillStruct(no);
    showWorkPlace(*layer.child(kTowerBox), buill);
    setChildText(*layer.child(kWorkButton), nodeName::kLabel, text(buill.pos == kNone ? "select" : "quit"));
}

void RabitDetail::toggleWork(int no)
{
    // Read before `removeWorker`, because the events and the income below still need the site that
    // the rabbit leaves.
    const int site = dataManager().getWorkingBuillStruct(no).pos;
    if (site == kNone) {
        send(event::kShowSelectWorkBuill, no);
        send(event::kSetZoomScale03);
        send(event::kInvisibleBtn);
        // This can destroy the card, so the method returns at once and touches no member
        // afterwards.
        runningScene().removeChild(TAG_WINDOW); // this card, or the window that it is in
        return;
    }
    // The income is collected while the rabbit still belongs to the site's workers.
    collectPendingIncome(site);
    dataManager().removeWorker(no);
    showWorkerBtn(no);
    send(event::kShowRabit, site);
    send(event::kLoadRabitList);
    send(event::kShowDetailWorker);
    send(event::kLoadBuillList);
    // The level section depends on work too: without it, `cautionKey` may now return the work
    // caution.
    showLvupbtn(no);
}

} // namespace tamro
