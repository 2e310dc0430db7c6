/*
 * Draws the worker slots of the detail window and runs the picker that fills them. A tap on an
 * open slot leads to the picker, or to the card of the rabbit that works there. The picker lists
 * the idle rabbits as buttons and the working ones below them as greyed pictures. A choice goes
 * through `employ`, after which events have the slots, the tower list and the town brought up to
 * date.
 */
#include "collections/BuillDetail.h"

#include "collections/RabitDetail.h"
#include "collections/RabitPieces.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Main.h"
#include "widgets/Cards.h"
#include "widgets/Income.h"
#include "widgets/Tags.h"

#include <algorithm>

namespace tamro {
namespace {

constexpr int kFiguresAtOnce = 4;
constexpr float kSecondsPerFigure = 0.1f;

// The delay grows with the card's index, so the figures are not loaded all at once: index 4 waits
// 0.4 seconds, index 10 a whole one.
void loadFigureLater(Node& card, int index, std::function<void()> load)
{
    loadPreviewLater(card, index, kSecondsPerFigure * static_cast<float>(index), std::move(load));
}

// Below the idle rabbits, and greyed: they cannot be chosen.
void addWorkingRabits(Node& page, int idleCount)
{
    // The 160 is the distance of the first idle row from the top in `addIdleRabits`. If one
    // changes, the other must follow, or the two groups overlap or drift apart.
    const float lastIdleRow = page.height() - 160 - gridDepth(idleCount);
    addLine(page, {kPageMiddle, lastIdleRow - 160}).named("line2");
    page.add(caption("working", 30)).at(kPageMiddle, lastIdleRow - 130).named("donothave");

    int index = 0;
    for (const RabitStruct& rabit : dataManager().getWorkerRabits()) {
        Sprite& card = page.add(Sprite::fromFrame(kCardPicture)).greyed();
        card.at(gridPlace(lastIdleRow - 250, index)).named(fmt::format("rabit2_{}", rabit.no));
        addCardFacts(card, rabit, {}, {});
        // The figure is not on the card yet at this point, so it is greyed by its own loader
        // below.
        card.forEachDescendant([](Node& fact) { fact.setGrey(true); });
        // The index counts on from the idle cards: after 6 of them the first working rabbit waits
        // 0.6 seconds. The number is copied because the list is gone when the loader runs.
        loadFigureLater(card, idleCount + index++, [&card, no = rabit.no] { addCardFigure(card, no).greyed(); });
    }
}

} // namespace

void BuillDetail::showDetailWorker()
{
    // The event can also reach a window that only holds the picker, and that one has no slots to
    // draw.
    if (!hasFrame())
        return;
    for (int slot = 0; slot < kWorkerSlots; ++slot)
        addSlot(slot);
}

// In place of any earlier one.
void BuillDetail::addSlot(int slot)
{
    const std::string name = fmt::format("worker{}", slot);
    const std::string bonusName = fmt::format("label_{}", slot);
    // Slot 0 stands 100 left of the centre, slot 1 on it and slot 2 100 right of it.
    const Vec2 place = centre(100 * static_cast<float>(slot - 1), 0);
    Node& layer = getChildLayer();
    layer.removeChild(name);
    // The bonus is a child of the layer and not of the button, so it has to be removed by itself.
    layer.removeChild(bonusName);

    // A tower of rarity 0 has only slot 0 open, and each further grade opens one more.
    if (slot > buill().rarity) {
        Sprite& lock = layer.add(Sprite::fromFrame("tower_data_usa_lock.png")).at(place - Vec2{0, 10}).named(name);
        lock.add(caption("upgrade_add", 10)).aligned(TextAlign::Centre).at(lock.width() / 2, 50);
        return;
    }
    Button& button = layer.add(Button::fromFrame("tower_data_usa_unselected.png")).at(place).named(name);
    onTapLocked(button, [this, slot] { openSlot(slot); });

    const int no = buill().workers.at(slot);
    if (no == kNone)
        return;
    // The figure takes the place of the button's own picture, which is faded out. The button
    // stays, to open the rabbit's card.
    addRabitFigure(button.faded(0), no, {0, -30}, 0.15f);
    if (DataManager::likesBuill(no, buill().kind))
        button.add(Sprite::fromFrame("tower_data_usa_like.png")).centred({30, 30});
    // A bonus of 0.15 reads "+15%".
    const std::string bonus = fmt::format("+{:.0f}%", DataManager::getWorkerBonus(no, buill().kind) * 100);
    layer.add(label(bonus, 14, kBrown, kRoundFont)).at(place - Vec2{0, 45}).named(bonusName);
}

void BuillDetail::openSlot(int slot)
{
    if (const int no = buill().workers.at(slot); no == kNone)
        showSelectWorker(slot);
    else
        addTagged(RabitDetail::create(), TAG_WINDOW).createWindow(no, {}, _site);
    Main::continueTutorialAt(cue::kSlotOpened);
}

void BuillDetail::showSelectWorker()
{
    const BuillStruct tower = buill();
    const auto firstEmpty = static_cast<int>(std::ranges::find(tower.workers, kNone) - tower.workers.begin());
    // Only slots up to the rarity are open. If rarity is 1 and slots 0 and 1 are taken, the search
    // ends beyond 1, and the picker is opened for slot 0, whose worker the choice replaces.
    showSelectWorker(firstEmpty <= tower.rarity ? firstEmpty : 0);
}

void BuillDetail::showSelectWorker(int slot)
{
    Modal& picker = addTagged(Modal::create(), TAG_MODAL);
    // A popup that has been emptied for the picker has nothing to come back to.
    if (!hasFrame())
        picker.setCloseCallback([this] { close(true); });

    const auto idleCount = static_cast<int>(dataManager().getNonWorkerRabits().size());
    // A rabbit is either idle or working, so the rest of them work. Both counts are needed to make
    // the page high enough for the two groups.
    const int workingCount = dataManager().getRabitNum() - idleCount;
    Node& page = addCardList(picker, "rabit_list", 600 + gridDepth(idleCount) + gridDepth(workingCount)).page();
    addLine(picker.getChildLayer(), centre(0, 240));
    addIdleRabits(picker, page, slot);
    addWorkingRabits(page, idleCount);
}

void BuillDetail::addIdleRabits(Modal& picker, Node& page, int slot)
{
    page.add(caption("free2", 30)).at(kPageMiddle, page.height() - 50).named("free");
    addLine(page, {kPageMiddle, page.height() - 70});

    int index = 0;
    for (const RabitStruct& rabit : dataManager().getNonWorkerRabits()) {
        Button& card = page.add(Button::fromFrame(kCardPicture));
        card.at(gridPlace(page.height() - 160, index)).named(fmt::format("rabit_{}", rabit.no));
        const auto addFigure = [&card, no = rabit.no] { addCardFigure(card, no).named("spine"); };
        // Until the tutorial has ended, the figures are added at once, whatever their index.
        if (index < kFiguresAtOnce || !dataManager().getTutorialEndFlg())
            addFigure();
        else
            loadFigureLater(card, index, addFigure);
        addCardFacts(card, rabit, nodeName::kLabel, "rabit_name");
        onTapLocked(card, [this, &picker, slot, no = rabit.no] {
            // The worker is set before the events, whose hearers read the tower again. The picker
            // closes last, since the tapped card belongs to it.
            employ(no, slot);
            send(event::kShowDetailWorker);
            send(event::kLoadBuillList);
            send(event::kShowRabit, _site);
            Main::continueTutorialAt(cue::kWorkerChosen);
            picker.close(true);
        });
        ++index;
    }
}

void BuillDetail::employ(int no, int slot)
{
    // What has been earned so far is collected before the new worker's bonus counts.
    collectPendingIncome(_site);
    dataManager().setWorker(_site, slot, no);
}

} // namespace tamro
