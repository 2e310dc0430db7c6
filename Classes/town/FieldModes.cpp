/*
 * Lets the player pick a site on the field, either to place a new or moved tower or to find a
 * rabit a work place. Starting a mode first clears the nodes of the one before, then puts tap
 * areas on the sites that qualify and a cancel button and a short-lived banner on the scene. A
 * tapped site leads to a paid confirmation or to the work panel of its tower. Everything is found
 * again by tag or name, so clearing works whichever mode ran and however much of it is left.
 */
#include "town/Field.h"

#include "collections/BuillDetail.h"
#include "engine/actions/Actions.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kBanner = nodeName::kFrame;
constexpr int kBannerOpacity = 150;
// Global orders, in front of the towers that are hiring
constexpr float kCancelOrder = 2;
constexpr float kWorkBannerOrder = 4;
// Any closer, the raised base would cover the price, and the new tower its card.
constexpr float kClosestZoomForBuilding = 0.5f;
constexpr Color kHintColor{255, 94, 86};

// Moving costs half of building, rounded down by the integer division: at a build price of 301, a
// move costs 150.
int priceOf(int from)
{
    const int buildPrice = dataManager().getBuildPrice();
    return from == kNone ? buildPrice : buildPrice / 2;
}

Vec2 bannerPlace()
{
    return {centre().x, visibleRect().y + 200};
}

// The banner leaves by itself after about three seconds while the mode goes on, so code that
// removes it must accept that it may already be gone.
Action lingerAndGo()
{
    return sequence(delay(3), fadeOut(0.1f), removeSelf());
}

// One key for each site, so that a raise still waiting can be cancelled by site number alone.
std::string raiseTimer(int site)
{
    return fmt::format("showZelkAd_{}", site);
}

} // namespace

// --- What the modes share

Button& Field::addSiteButton(int site, std::function<void()> handler)
{
    Button& button = world().addTagged(tapArea(), TAG_SITE_BTN_BASE + site);
    return onFieldTap(button.anchored(anchor::kBottom).at(getPosition(site)), std::move(handler));
}

void Field::showBuildCancelBtn()
{
    // It is named like a window, so that balloons stay away while the mode lasts.
    Button& button = scene().addTagged(Button::fromFrame(kCrossPicture), TAG_MODE_CANCEL).named(nodeName::kWindow);
    onTapLocked(button.at(visibleRect().right() - 100, visibleRect().top() - 100), [this] { cancelMode(); });
}

// Removes none of the mode's nodes itself; it only sends the event for that. A work panel that is
// open gets closed as well.
void Field::cancelMode()
{
    play(sound::kClick);
    send(event::kRemoveBuild);
    if (auto* workPanel = scene().child<BuillDetail>(TAG_MODAL))
        workPanel->close(true);
}

void Field::removeBuild()
{
    removeBuildBtn();
    removeModeControls();
    scene().visibleBtn(/*all=*/true);
    showBuilding(kNone);
}

// The banner is removed by name because its tag, TAG_MODAL, is also given to the work panel.
void Field::removeModeControls()
{
    scene().removeChild(TAG_MODE_CANCEL);
    scene().removeChild(kBanner);
}

// Goes through all sites, since nothing records which ones were offered. Unscheduling matters as
// much as removing: a raise still pending would otherwise lift its tower after the mode had ended.
void Field::removeBuildBtn()
{
    for (int site = 0; site < kSiteCount; ++site) {
        world().removeChild(TAG_SITE_BTN_BASE + site);
        world().removeChild(TAG_BASIS_BASE + site);
        unschedule(raiseTimer(site));
        setBuildingRaised(site, false);
    }
    removeChild(TAG_BUILD_FILTER);
}

// --- Building and moving

void Field::showBuildBtn(int from)
{
    removeBuildBtn();
    removeModeControls();
    showBuildBanner(from);
    showBuildCancelBtn();

    for (int site = 0; site < kSiteCount; ++site) {
        // Only empty sites are offered, so a tower being moved can't be put back on its own site.
        if (dataManager().getBuilding(site).kind != kNone)
            continue;
        // The base takes the place of the empty site's decoration, which returns when removeBuild
        // redraws the sites.
        world().removeChild(TAG_BUILDING_BASE + site);
        standOnSite(Sprite::fromFrame("tower_basis.png"), site, TAG_BASIS_BASE + site);
        addSiteButton(site, [this, site, from] {
            confirmBuild(site, from);
            Main::continueTutorialAt(cue::kSiteChosen);
        }).named(fmt::format("buildbtn_{}", site));
    }
}

void Field::showBuildBanner(int from)
{
    NineSlice& banner = scene().addTagged(Modal::createFrame({470, 180}), TAG_MODAL).named(kBanner).at(bannerPlace());
    const float middle = banner.width() / 2;
    addCoinPrice(banner, {middle, 50}, priceOf(from));
    banner.add(Sprite::fromFrame("build_banner_plate.png")).at(middle, 130);
    banner.add(caption("build_txt", 26)).at(middle, 150);
    banner.add(caption(from == kNone ? "build_txt2" : "build_txt3", 22, kHintColor)).at(middle, 110);
    banner.hidden().faded(kBannerOpacity).run(sequence(delay(0.5f), engine::show(), lingerAndGo()));
}

void Field::setHeaderVisible(bool visible)
{
    if (Node* header = scene().child(TAG_HEADER))
        header->setVisible(visible);
}

// Clears only the controls on the scene. The bases and site buttons stay in the world until the
// choice is carried out or starts again.
void Field::confirmBuild(int to, int from)
{
    setHeaderVisible(true);
    removeModeControls();
    if (Node* base = world().child(TAG_BASIS_BASE + to))
        base->setGlobalOrder(kOverDimming);
    // This can only zoom out: from 0.8 the view goes to 0.5, while 0.3 stays as it is.
    _view->setZoom(std::min(_view->zoom(), kClosestZoomForBuilding));
    centreOn(to, /*animated=*/true);

    const Vec2 middle = centre(0, -200);
    Modal& window = openWindow(TAG_WINDOW);
    window.createWindow({470, 200}, middle, /*closable=*/false);
    window.getChildLayer().add(caption("here", 30)).at(middle + Vec2{0, 50});
    Label& price = addCoinPrice(window.getChildLayer(), middle + Vec2{0, -10}, priceOf(from));

    // However it is closed, the back key included, anything but a paid "yes" means "no".
    window.setCloseCallback([this, from] {
        setHeaderVisible(false);
        showBuildBtn(from);
    });
    // The coins are checked at the moment of the tap. With 120 coins and a price of 150 the window
    // stays open and nothing is paid. After payment it closes without its callback, which would
    // start the choice again.
    const auto yes = [this, &window, &price, to, from] {
        if (dataManager().getCoin() < priceOf(from)) {
            refusePrice(price);
            return;
        }
        carryOut(to, from);
        window.close(/*runCallback=*/false);
    };
    addConfirmButtons(window, yes);
}

void Field::carryOut(int to, int from)
{
    send(event::kAddCoin, -priceOf(from));
    if (from == kNone) {
        scene().showSelectBuillding(to);
        Main::continueTutorialAt(cue::kSiteConfirmed);
    } else {
        // The old site's rabit goes before the tower's data moves. removeBuild comes last, so that
        // its redraw follows the transfer.
        deleteRabit(from);
        dataManager().transferBuilding(from, to);
        removeBuild();
    }
}

// --- Choosing a work place

void Field::showSelectWorkBuill(int rabit)
{
    removeBuildBtn();
    removeModeControls();
    addTagged(Filter::create(), TAG_BUILD_FILTER);
    showBuildCancelBtn();
    // Needs the button from the call just before, as the result of the lookup is used without a
    // test.
    scene().child(TAG_MODE_CANCEL)->setGlobalOrder(kCancelOrder);

    const std::vector<BuillStruct> hiring = dataManager().getEmptySlotBuillStruct();
    for (const BuillStruct& tower : hiring) {
        const int site = tower.pos;
        // Only once the windows that led here have gone, or it would stand in front of them.
        scheduleOnce(raiseTimer(site), 0.4f, [this, site] { setBuildingRaised(site, true); });
        addSiteButton(site, [this, site, rabit] {
            play(sound::kClick);
            scene().addTagged(BuillDetail::create(site), TAG_MODAL).createWorkMiniWindow(rabit);
            centreOn(site, /*animated=*/true);
        });
    }
    // With no tower hiring, the loop has added no buttons, and the banner shows its other text;
    // only cancelling is left.
    showWorkBanner(!hiring.empty());
}

void Field::showWorkBanner(bool anyVacancy)
{
    Sprite& banner = scene().addTagged(Sprite::fromFrame("window_waku_s.png"), TAG_MODAL).named(kBanner);
    banner.add(caption(anyVacancy ? "work_select" : "work_select2", 30)).at(banner.width() / 2, 50);
    banner.at(bannerPlace()).faded(kBannerOpacity).raised(kWorkBannerOrder).run(lingerAndGo());
}

} // namespace tamro
