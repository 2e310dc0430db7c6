/*
 * Lays out the rabbit catalog on one long page: owned rabbits in a grid, and below them black
 * figures for those still missing. `createWindow` builds the fixed parts once, and `loadList` can
 * then run again after a draw, a new sorting, a closed card or an event. Cards are kept under
 * names made from the rabbit's number, so a reload mostly moves and rewrites existing nodes. The
 * boundary between the two grids follows from the number of owned rabbits.
 */
#include "collections/RabitList.h"

#include "collections/RabitDetail.h"
#include "collections/RabitPieces.h"
#include "engine/core/Log.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "widgets/Cards.h"
#include "widgets/Details.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr float kFirstRow = 1780;

constexpr std::string_view kOwnedTotal = "num";
constexpr std::string_view kMissingTotal = "num2";
constexpr std::string_view kMissingHeading = "donothave";
constexpr std::string_view kMissingLine = "line";
constexpr std::string_view kNameLabel = "namelabel";
constexpr std::string_view kWorkMark = "tower";

std::string totalText(int count)
{
    return fmt::format("{}/{}", count, kRabitCount);
}

// The figures appear one after another, thirty a second, instead of all in one frame: index 0
// comes at once, index 15 after half a second.
void loadFigureLater(Node& card, int no, int index, Color tint)
{
    constexpr float kFiguresPerSecond = 30;
    loadPreviewLater(card, index, static_cast<float>(index) / kFiguresPerSecond,
                     [&card, no, tint] { addCardFigure(card, no).tinted(tint); });
}

Node& addSilhouette(Node& page, int no, int index)
{
    Sprite& card = page.add(Sprite::fromFrame("usalist_catalog_none_bg.png"));
    RabitList::addStar(card, no);
    loadFigureLater(card, no, index, kBlack);
    addCardName(card, rabitName(no), 12);
    return card;
}

} // namespace

// The saved sort number selects an entry by its position, so the sequence in `kOrders` has to
// match that of the sort toggles.
std::vector<RabitStruct> RabitList::sortedRabits()
{
    static constexpr std::array kOrders{DataManager::lvAsc, DataManager::starAsc, DataManager::workAsc};
    return sortedBy(dataManager().getRabits(), kOrders, dataManager().getRabitSort());
}

void RabitList::init()
{
    Modal::init();
    hear(event::kFreeDrawVideoWatched, [this] { PevADOK(); });
    // Turns on `update`, which keeps the countdown on the video button running.
    scheduleUpdate();
}

void RabitList::createWindow()
{
    LOG_DEBUG("the catalog of {} rabbits", dataManager().getRabitNum());
    ListView& list = addCardList(*this, "rabit", kPageHeight);
    // The tutorial points at the first draw button, which must stay where it is.
    list.setTouchEnabled(dataManager().getTutorialEndFlg());
    // Needed before the calls below, which add their nodes to this page.
    _page = refTo(list.page());

    addHeadings();
    addGachaButtons();
    addPointCard();
    showSortBtn();
    // Comes after `addHeadings`, because it fills the totals and moves the headings made there. In
    // the same way `loadGacha` needs the buttons and the point card.
    loadList();
    loadGacha();
    hear(event::kLoadRabitList, [this] { loadList(); });
    addCardListHelp(*this, "help_6");
}

void RabitList::addHeadings()
{
    Sprite& line = addLine(*_page, {kPageMiddle, 2390});
    Sprite& header = line.add(Sprite::fromFrame("usalist_header.png")).at(line.width() / 2, -35);
    header.add(caption("recruitment", 20)).centred({20, -8});

    addLine(*_page, {kPageMiddle, 1930});
    _page->add(caption("have_rabit", 30)).at(kPageMiddle, 1960);
    _page->add(label({}, 20)).anchored(anchor::kRight).at(kPageMiddle + 190, 1955).named(kOwnedTotal);

    // These move down as the owned rabbits fill more rows.
    addLine(*_page, {}).named(kMissingLine);
    // Line, heading and total are created without a position here. `showMissing` places them once
    // the number of owned rabbits is known.
    _page->add(caption("dont_have_rabit", 30)).named(kMissingHeading);
    _page->add(label({}, 20)).anchored(anchor::kRight).named(kMissingTotal);
}

void RabitList::showSortBtn()
{
    showSortToggles(*_page, kPageHeight - 510, "usalist_select_tower.png", dataManager().getRabitSort(),
                    [this](int order) {
                        // The choice is stored first, since both the toggles and the list read it
                        // back from the data manager.
                        dataManager().setRabitSort(order);
                        showSortBtn();
                        loadList();
                    });
}

void RabitList::loadList()
{
    int count = 0;
    // The counter gives each card its place and ends as the total: twelve rabbits take places 0 to
    // 11, and the label shows 12/40.
    for (const RabitStruct& rabit : sortedRabits())
        showOwned(rabit, count++);
    setChildText(*_page, kOwnedTotal, totalText(count));
    showMissing(count);
}

void RabitList::showOwned(const RabitStruct& rabit, int index)
{
    const std::string name = fmt::format("rabit_{}", rabit.no);
    // An existing card keeps its figure and tap handler. After a new sorting it just moves, and
    // its level, name and work mark are written anew.
    if (!_page->child(name))
        addOwnedCard(rabit, index).setName(name);

    Node& card = *_page->child(name);
    card.setPosition(gridPlace(kFirstRow, index));
    setChildText(card, nodeName::kLevelLabel, levelText(rabit.lv));
    setCardName(*card.child<Label>(kNameLabel), rabitName(rabit.no));
    card.removeChild(kWorkMark);
    const bool works = dataManager().isWorkerRabit(rabit.no);
    card.add(Sprite::fromFrame(fmt::format("usalist_catalog_tower_{:d}.png", works))).centred().named(kWorkMark);
}

Node& RabitList::addOwnedCard(const RabitStruct& rabit, int index)
{
    Button& card = _page->add(Button::fromFrame(kCardPicture));
    loadFigureLater(card, rabit.no, index, kWhite);
    addCardFacts(card, rabit, nodeName::kLevelLabel, kNameLabel);
    return onTapLocked(card, [this, no = rabit.no] { openCard(no); });
}

void RabitList::showMissing(int ownedCount)
{
    // The part for missing rabbits hangs from this height, so it sinks as the owned grid grows
    // deeper.
    const float lastOwnedRow = kFirstRow - gridDepth(ownedCount);
    _page->child(kMissingLine)->setPosition({kPageMiddle, lastOwnedRow - 160});
    _page->child(kMissingHeading)->setPosition({kPageMiddle, lastOwnedRow - 130});
    _page->child(kMissingTotal)->setPosition({kPageMiddle + 190, lastOwnedRow - 135});
    setChildText(*_page, kMissingTotal, totalText(kRabitCount - ownedCount));

    int index = 0;
    for (int no = 0; no < kRabitCount; ++no) {
        const std::string name = fmt::format("rabit2_{}", no);
        // A rabbit that has come into the player's hands loses its silhouette. The index does not
        // advance for it, so the remaining ones close the gap.
        if (!dataManager().isEmptyRabit(no)) {
            _page->removeChild(name);
            continue;
        }
        // The index here sets the loading delay, which continues after the owned cards: with
        // twelve owned, the first silhouette's figure follows after 0.4 seconds.
        if (!_page->child(name))
            addSilhouette(*_page, no, ownedCount + index).setName(name);
        _page->child(name)->setPosition(gridPlace(lastOwnedRow - 250, index++));
    }
}

void RabitList::addStar(Node& card, int no)
{
    showCardStars(card, DataManager::getRabitDataStruct(no).rarity);
}

void RabitList::openCard(int no)
{
    // The card can change the level, name or work of a rabbit, so the list is reloaded when it
    // closes. `kNone` makes the arrows follow the catalog.
    const auto onClose = [this] { loadList(); };
    addTagged(RabitDetail::create(), TAG_MODAL).createWindow(no, onClose, kNone);
}

} // namespace tamro
