/*
 * Shows the placed towers as a page of tiles, with a build button and sort toggles above them.
 * `createWindow` lays out the fixed parts, and `loadList` adds missing tiles and refreshes the
 * others. It runs again after a change of order, on the list's event and when a tower's detail
 * window closes. A tile is found by a name made from its tower's site, so a new order moves the
 * tiles and does not rebuild them.
 */
#include "collections/BuillList.h"

#include "collections/BuillDetail.h"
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

constexpr int kPictureTag = 1; // on a tile; its name changes with the grade

constexpr std::string_view kCountLabel = "numlabel";
constexpr std::string_view kWorkerBadge = "numsp";
constexpr std::string_view kWorkerCount = "num";

// Why no tower may be built; empty if one may.
std::string_view buildLimitKey()
{
    const int count = dataManager().getBuillNum();
    if (count >= kMostBuills)
        return "buill_gacha_limit";
    return count >= dataManager().getCurrentLv() ? "buill_gacha_caution" : "";
}

} // namespace

std::vector<BuillStruct> BuillList::sortedBuills()
{
    // The stored sort setting refers to this array, so another order here would change what a
    // saved setting means.
    static constexpr std::array kOrders{DataManager::buillLvAsc, DataManager::buillStarAsc, DataManager::workerAsk};
    return sortedBy(dataManager().getAllBuillStruct(), kOrders, dataManager().getBuillSort());
}

void BuillList::init()
{
    Modal::init();
    // `loadList` works on `_page`, so `createWindow` must have run before this event arrives.
    hear(event::kLoadBuillList, [this] { loadList(); });
}

void BuillList::createWindow()
{
    // The height is fixed here, from the number of towers at opening. The parts are placed by
    // their distance from the page's top.
    _page = refTo(addCardList(*this, "facility", 500 + gridDepth(dataManager().getBuillNum())).page());
    const float top = _page->height();
    addLine(*_page, {kPageMiddle, top - 10});
    addBuildButton();
    _page->add(caption("working_facility", 30)).at(kPageMiddle, top - 230);
    _page->add(label({}, 20)).at(kPageMiddle + 170, top - 230).named(kCountLabel);
    addLine(*_page, {kPageMiddle, top - 250});
    // This must follow the build button and the count label, since it looks both up by name.
    loadList();
    showSortBtn();
    addCardListHelp(*this, "help_4");
}

void BuillList::addBuildButton()
{
    Button& button = _page->add(Button::fromFrame("towerlist_gacha_button.png"));
    button.at(kPageMiddle, _page->height() - 90).named(nodeName::kBuildButton);
    button.add(caption("build_facility", 20)).at(260, 99).named("label1");
    const std::string price = Utils::formatNumber(dataManager().getBuildPrice());
    button.add(label(price, 30)).anchored(anchor::kRight).at(330, 48).named("label2");
    onTapLocked(button, [this] { startBuilding(); });
}

void BuillList::startBuilding()
{
    // The button is disabled while a limit holds, but that state dates from the last `loadList`,
    // so the tap checks again.
    if (!buildLimitKey().empty())
        return;
    Field& field = Main::running()->field();
    // Here `kNone` says that a new tower is to be placed; a move passes the site of the tower
    // instead.
    field.showBuildBtn(kNone);
    field.zoomOut();
    send(event::kInvisibleBtn);
    Main::continueTutorialAt(cue::kBuildModeEntered);
    close(true);
}

void BuillList::showSortBtn()
{
    showSortToggles(*_page, _page->height() - 290, "usalist_select_usa.png", dataManager().getBuillSort(),
                    [this](int order) {
                        // The setting is stored first because both calls below read it back, one
                        // for the toggles and one for the tiles.
                        dataManager().setBuillSort(order);
                        showSortBtn();
                        loadList();
                    });
}

void BuillList::loadList()
{
    showBuildLimit();
    int count = 0;
    // The counter is the tile's index and, in the end, the total: three towers get places 0, 1 and
    // 2, and the label starts with 3.
    for (const BuillStruct& buill : sortedBuills())
        showTile(buill, count++);
    setChildText(*_page, kCountLabel, fmt::format("{}/{}", count, kMostBuills));
}

void BuillList::showBuildLimit()
{

    // An empty key means that building is allowed, so the same key drives the button and the
    // caution.
    const std::string_view key = buildLimitKey();
    _page->child<Button>(nodeName::kBuildButton)->setEnabled(key.empty());
    const float y = _page->height() - 180;
    Caution{"bill_caution", {kPageMiddle - 170, y}, {kPageMiddle - 150, y}, 370}.show(*_page, key);
}

void BuillList::showTile(const BuillStruct& buill, int index)
{
    const std::string name = fmt::format("buill_{}", buill.pos);
    if (!_page->child(name))
        addTile(buill).setName(name);

    // A new tile is looked up like an old one, so both get their place, picture and figures from
    // the same lines.
    Node& tile = *_page->child(name);
    tile.setPosition(gridPlace(_page->height() - 420, index));
    const std::string picture = Buill::pictureName(buill.kind, buill.rarity);
    tile.child<Sprite>(kPictureTag)->named(picture).setFrame(picture);
    addStar(tile, buill.pos);
    setChildText(tile, nodeName::kLevelLabel, levelText(buill.lv));
    setChildText(*tile.child(kWorkerBadge), kWorkerCount, fmt::format("x {}", dataManager().getWorkerNum(buill.pos)));
}

// The picture and the worker count are left blank for `showTile` to fill. The type and name are
// set only here, as they depend on the kind alone.
Node& BuillList::addTile(const BuillStruct& buill)
{
    Button& tile = _page->add(Button::fromFrame(kCardPicture));
    tile.add(make<Sprite>(), 0, kPictureTag).centred({0, -30}).scaled(0.17f);
    addCardType(tile, DataManager::getBuillDataStruct(buill.kind).type);
    addCardName(tile, numberedText("tower_", buill.kind), 14);
    Sprite& badge = tile.add(Sprite::fromFrame("towerlist_catalog_usa.png")).centred({-30, -55}).named(kWorkerBadge);
    badge.add(label({}, 14, kWhite)).centred({8, 0}).named(kWorkerCount);
    addCardLevel(tile, buill.lv).named(nodeName::kLevelLabel);
    // Only the site is copied, and the window reads the tower for itself. When it closes,
    // `loadList` brings its changes to the tile.
    return onTapLocked(tile, [this, site = buill.pos] {
        add(BuillDetail::create(site)).showDetail([this] { loadList(); }, /*sparkles=*/false);
    });
}

void BuillList::addStar(Node& tile, int site)
{
    // This takes the rarity itself, where `addStarRow` is given one more.
    showCardStars(tile, dataManager().getBuillStruct(site).rarity);
}

} // namespace tamro
