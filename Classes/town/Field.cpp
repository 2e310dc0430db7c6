/*
 * Builds the scrolling town and keeps it in line with the data manager's records. init sets up the
 * view, ground, post and sites; after that, events redraw towers, workers and visitors. Nodes are
 * found again by tag or name, and a redraw removes the old ones before it adds new ones. Depth
 * comes from the height on the field, on one scale for towers and walkers, so figures can pass in
 * front of a tower or behind it. The tap helpers near the top serve towers and characters too, and
 * tell a tap from a scroll or a zoom.
 */
#include "town/Field.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Buill.h"
#include "town/Friend.h"
#include "town/Main.h"
#include "town/Rabit.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

#include <fmt/core.h>

namespace tamro {
namespace {

constexpr int kColumns = 11;
constexpr Vec2 kFirstSite{1000, 900};
constexpr int kMiddleSite = 39;

constexpr float kMinZoom = 0.3f;
constexpr float kFirstZoom = 0.5f;
constexpr float kMaxZoom = 2;
constexpr float kCharacterScale = 0.4f;

// How far behind its foot a tower's middle lies. Whoever walks in front of that line is drawn in front of the tower.
constexpr float kTowerDepth = 190;

std::string workerName(int slot, int site)
{
    // Names the place, not the rabbit, so deleteRabit can clear a slot without knowing who worked
    // there.
    return fmt::format("rabit_{}_{}", slot, site);
}

bool isOfASite(const Node& node, int tagBase)
{
    // The tag bases must lie at least kSiteCount apart, or one site's coin would pass for
    // another's detail button.
    return node.tag() >= tagBase && node.tag() < tagBase + kSiteCount;
}

void showPostWindow()
{
    Modal& window = openWindow(TAG_MODAL, {470, 250});
    window.setTitle(text("post"));
    addLine(window.getChildLayer(), centre(0, 25));
    window.getChildLayer().add(caption("post_txt", 20)).wrapped(380).at(centre(0, -40));
}

} // namespace

Ref<Button> tapArea()
{
    auto button = Button::fromFrame("tower_tap.png");
    // Unseen, and it passes touches on, so onFieldTap has to sort out drags by itself.
    button->faded(0).passingTouches();
    return button;
}

Button& onFieldTap(Button& button, std::function<void()> handler)
{
    // Shared, because one call of the handler stores the zoom and a later one reads it, and the
    // handler itself is const and may be copied.
    const auto zoomAtTouch = std::make_shared<float>();
    return button.onTouch([&button, zoomAtTouch, handler = std::move(handler)](TouchPhase phase) {
        // Looked up at each touch, so a button may get its handler before it is in the view, but
        // must be inside a ZoomView when touched.
        const ZoomView& view = *button.ancestor<ZoomView>();
        if (phase == TouchPhase::Began)
            *zoomAtTouch = view.zoom();
        else if (phase == TouchPhase::Ended && !view.isTouchMoved() && view.zoom() == *zoomAtTouch)
            handler();
    });
}

// --- The grid

Vec2 Field::getPosition(int site)
{
    // Odd columns sit half a row higher, which gives the diamond pattern. Site 14 is in column 3
    // of row 1, so it lies 3 steps right of the first site and 1 * 2 + 1 = 3 half rows up.
    const int column = site % kColumns;
    const int halfRows = site / kColumns * 2 + column % 2;
    return kFirstSite + Vec2{kSiteStep.x * static_cast<float>(column), kSiteStep.y * static_cast<float>(halfRows)};
}

int Field::characterOrder(float y)
{
    // The lower on the field, the further in front: y 900 gives 9106, and y 1000 gives 9006.
    return static_cast<int>(10006 - y);
}

int Field::siteOrder(int site)
{
    // A tower with its foot at 900 gets 10006 - 1090 = 8916. A walker at 1000 has 9006 and is
    // drawn in front of it; one at 1100 has 8906 and is drawn behind.
    return characterOrder(getPosition(site).y + kTowerDepth);
}

// --- The world

void Field::init()
{
    // Comes first, since the handlers and visitors below work on the world it creates.
    show();
    scheduleUpdate();

    hear(event::kShowRabit, [this](const Value& site) { showRabit(site.asInt()); });
    hear(event::kDeleteRabit, [this](const Value& site) { deleteRabit(site.asInt()); });
    hear(event::kShowSelectWorkBuill, [this](const Value& rabit) { showSelectWorkBuill(rabit.asInt()); });
    hear(event::kSetZoomScale03, [this] { zoomOut(); });
    hear(event::kRemoveBuild, [this] { removeBuild(); });
    hear(event::kShowBuilding, [this] { showBuilding(kNone); });
    hear(event::kShowFriends, [this] { showVisitors(); });

    // showSheep and showPome check this flag themselves, but showFriends does not.
    if (dataManager().getTutorialEndFlg())
        showVisitors();
}

Main& Field::scene() const
{
    return *ancestor<Main>();
}

void Field::show()
{
    _view = ZoomView::create(visibleRect().size(), kWorldSize, kMinZoom, kMaxZoom);
    // The zoom has to be set before centreOn, which works out the offset from it.
    addTagged(_view, TAG_SCROLL_VIEW).at(visibleRect().origin()).setZoom(kFirstZoom);
    centreOn(kMiddleSite, /*animated=*/false);
    showGround();
    showPost();
    showBuilding(kNone);
}

void Field::showGround()
{
    constexpr int kRows = 14;
    constexpr int kTilesPerRow = 10;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kTilesPerRow; ++column) {
            Sprite& tile = world().addTagged(TSprite::create("images/bg.png"), TAG_GROUND);
            // Tiles are spaced by their own size, so they meet edge to edge.
            tile.at(static_cast<float>(column) * tile.width() + 200, static_cast<float>(row) * tile.height() - 270);
        }
    }
}

void Field::showPost()
{
    constexpr Vec2 kPlace{300, 1500};
    // Ordered like a tower with its foot here, so walkers pass in front or behind in the same way.
    Sprite& post =
        world().add(TSprite::createWithSpriteFrameName("bg_post.png"), characterOrder(kPlace.y + kTowerDepth));
    Button& button = post.at(kPlace).add(tapArea()).centred();
    onFieldTap(button, [&button] {
        // Keeps a quick second tap from opening a second window.
        button.lockFor(1);
        showPostWindow();
    });
}

void Field::centreOn(int site, bool animated)
{
    // The middle of a tower, not its foot, comes to the middle of the screen.
    const Vec2 middle = getPosition(site) + Vec2{0, 200};
    // The direct way scales the place by the zoom: in a view 1000 wide at zoom 0.5, a middle at x
    // 4000 needs the offset 500 - 2000 = -1500.
    if (animated)
        _view->bringToCentre(middle); // the windows and effects round it count on its getting there
    else
        _view->setOffset(visibleRect().size().centre() - middle * _view->zoom());
}

void Field::zoomOut()
{
    _view->setZoom(kMinZoom);
}

// --- Towers and their workers

void Field::showBuilding(int except)
{
    for (int site = 0; site < kSiteCount; ++site) {
        // With kNone no site matches, so all are redrawn.
        if (site != except)
            showSite(site);
    }
}

void Field::showSite(int site)
{
    // The two buttons are siblings of the tower, so they would remain if just the tower were
    // removed.
    for (const int tagBase : {TAG_BUILDING_BASE, TAG_DETAIL_BTN_BASE, TAG_INCOME_BTN_BASE})
        world().removeChild(tagBase + site);

    if (dataManager().getBuilding(site).kind == kNone) {
        // The sign of the number plays no part in the choice of picture.
        const std::string decoration = fmt::format("bg_obj_{:02}.png", std::abs(dataManager().getBgNo(site)));
        standOnSite(TSprite::createWithSpriteFrameName(decoration), site, TAG_BUILDING_BASE + site);
        return;
    }
    const Ref<Buill> tower = Buill::create(site);
    // The tower must be in the world before showDetailBtn, which adds the button to the tower's
    // parent.
    standOnSite(tower, site, TAG_BUILDING_BASE + site).flipped(dataManager().getBuildingDirection(site));
    tower->showDetailBtn();
    showRabit(site);
}

Sprite& Field::standOnSite(Ref<Sprite> picture, int site, int tag)
{
    return world().add(std::move(picture), siteOrder(site), tag).anchored(anchor::kBottom).at(getPosition(site));
}

void Field::enabledBuilding(bool enabled)
{
    for (const Ref<Node>& node : world().children()) {
        const bool isCoin = isOfASite(*node, TAG_INCOME_BTN_BASE);
        // The cast relies on the tags: nodes in these two ranges must be Buttons.
        if (isCoin || isOfASite(*node, TAG_DETAIL_BTN_BASE))
            static_cast<Button&>(*node).setEnabled(enabled);
        if (isCoin)
            node->setVisible(enabled);
    }
}

void Field::setBuildingDirection(int site)
{
    const bool mirrored = !dataManager().getBuildingDirection(site);
    // Stored as well as shown, because showSite reads the direction back when it draws the tower
    // anew.
    dataManager().setBuildingDirection(mirrored, site);
    if (auto* tower = world().child<Buill>(TAG_BUILDING_BASE + site))
        tower->setFlippedX(mirrored);
}

void Field::setBuildingRaised(int site, bool raised)
{
    if (Node* building = world().child(TAG_BUILDING_BASE + site))
        building->setGlobalOrder(raised ? kOverDimming : 0);
}

void Field::showRabit(int site)
{
    // Clearing first makes a repeated call harmless: no worker appears twice, and one who has left
    // is gone.
    deleteRabit(site);
    const BuillStruct tower = dataManager().getBuillStruct(site);
    for (int slot = 0; slot < kWorkerSlots; ++slot) {
        if (const int no = tower.workers.at(slot); no != kNone) {
            Rabit& worker = world().addTagged(Rabit::create(no, site, kCharacterScale), TAG_RABBIT);
            worker.setName(workerName(slot, site));
            worker.move();
        }
    }
}

void Field::deleteRabit(int site)
{
    for (int slot = 0; slot < kWorkerSlots; ++slot)
        world().removeChild(workerName(slot, site));
}

void Field::showRabitGoTo(int site)
{
    Rabit& newcomer = world().addTagged(Rabit::create(Rabit::kNewcomer, site, kCharacterScale), TAG_RABBIT);
    // This name has no slot or site in it, so deleteRabit leaves the newcomer alone.
    newcomer.setName("rabit");
    newcomer.goTo(site);
}

// --- Visitors and weather

void Field::showVisitor(const std::string& name, int tag)
{
    // A visitor who is already here strolls on undisturbed, so the event may come again at no
    // cost.
    if (!world().child(tag))
        world().addTagged(Friend::create(name, kCharacterScale, /*adOffer=*/true), tag).move();
}

void Field::showSheep()
{
    if (dataManager().getTutorialEndFlg())
        showVisitor(Friend::kSheep, TAG_SHEEP);
}

void Field::showPome()
{
    if (dataManager().getTutorialEndFlg())
        showVisitor(Friend::kPome, TAG_POME);
}

void Field::showFriends()
{
    for (int id = 0; id < kFriendCount; ++id) {
        if (dataManager().hasFriend(id))
            showVisitor(Friend::lookOf(id), TAG_FRIEND_BASE + id);
    }
}

void Field::showVisitors()
{
    showFriends();
    showSheep();
    showPome();
}

void Field::update(float seconds)
{
    _cloudTimer -= seconds;
    if (_cloudTimer < 0) {
        // The next cloud comes after 5 to 14 seconds, while one takes 30 to cross, so several are
        // in the sky at once.
        _cloudTimer = static_cast<float>(5 + roll(10));
        showCloud();
    }
}

void Field::showCloud()
{
    Sprite& cloud = world().addTagged(Sprite::fromFrame(fmt::format("bg_kumo_{}.png", roll(4))), TAG_CLOUD);
    const auto y = static_cast<float>(roll(static_cast<int>(kWorldSize.height)));
    // Starts and ends 100 beyond the world's edges, then removes itself, or clouds would pile up.
    cloud.at(-100, y).run(sequence(moveTo(30, {kWorldSize.width + 100, y}), removeSelf()));
}

// --- For developers

void Field::showBuildingDetail(int /*site*/)
{
    // Closing turns the tower buttons back on and shows the coins again.
    openWindow(TAG_MODAL, {470, 800}).setCloseCallback([this] { enabledBuilding(true); });
}

void Field::debug()
{
    // Makes 2500 labels, one every 100 units from 0 to 4900 on both axes.
    constexpr int kMarks = 50;
    for (int column = 0; column < kMarks; ++column) {
        for (int row = 0; row < kMarks; ++row) {
            const Vec2 place = Vec2{static_cast<float>(column), static_cast<float>(row)} * 100;
            const std::string coordinates = fmt::format("x,{:5.1f}\ny,{:5.1f}", place.x, place.y);
            world().add(Label::create(coordinates, 16, "fonts/Marker Felt.ttf"), TAG_CLOUD).at(place);
        }
    }
}

} // namespace tamro
