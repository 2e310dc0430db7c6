/*
 * Shows the two popups that a tower can have over the field: a strip with four actions, and a card
 * that asks whether a rabbit shall work there. Two of the strip's actions close it; the other two
 * go on to the tower's details or its workers. For that, `leavePopup` empties the window, and the
 * same object becomes the detail window or the holder of the worker picker. A yes on the card
 * employs the rabbit, tells the town by events and removes the window.
 */
#include "collections/BuillDetail.h"

#include "collections/RabitDetail.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Main.h"
#include "widgets/Cards.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr int kPopupOrder = 2; // in front of the tower, which stands in front of the dimming

// Where a popup shows the tower's type, and where its level and name begin.
struct FactPlaces {
    Vec2 type;
    Vec2 level;
    Vec2 name;
};

// The places are measured within the popup, not on the screen.
void addFacts(Node& popup, const BuillStruct& buill, const FactPlaces& places)
{
    popup.add(typeIcon(DataManager::getBuillDataStruct(buill.kind).type)).at(places.type);
    popup.add(label(levelText(buill.lv), 20, kWhite)).anchored(anchor::kLeft).at(places.level);
    popup.add(label(numberedText("tower_", buill.kind), 20, kWhite)).anchored(anchor::kLeft).at(places.name);
}

} // namespace

void BuillDetail::createMiniWindow()
{
    play(sound::kClick);
    // The strip is not named `kFrame`, so `hasFrame()` does not take it for a window with worker
    // slots.
    Sprite& strip = getChildLayer().add(Sprite::fromFrame("main_tower_tap_bg.png"), 0, TAG_WINDOW_FRAME);
    strip.at(centre(0, -150)).named("minwin").raised(kPopupOrder);
    addStar(strip, buill().rarity + 1, strip.width() / 2, 100, kPopupOrder, /*grey=*/false);
    addFacts(strip, buill(), {.type = {60, 120}, .level = {100, 120}, .name = {160, 120}});

    const auto addAction = [&strip](std::string_view picture, float x, std::function<void()> action) -> Button& {
        return onTapLocked(strip.add(Button::fromFrame(picture)).at(x, 50), std::move(action));
    };
    const bool hasWorkers = dataManager().getWorkerNum(_site) > 0;
    addAction("main_tower_tap_info.png", 50, [this] { showInfoFromPopup(); }).named(nodeName::kInfoButton);
    // The workers only decide the picture here. What the tap does is decided when it comes, in
    // `showWorkersFromPopup`.
    addAction(hasWorkers ? "main_tower_tap_usa.png" : "main_tower_tap_usa_no.png", 130,
              [this] { showWorkersFromPopup(); });
    addAction("main_tower_tap_move.png", 210, [this] {
        // It must come before `close(true)`: it puts its own close callback in place of the
        // opener's, and that one then lowers the tower.
        startMoving();
        close(true);
    });
    addAction("main_tower_tap_muki.png", 290, [this] {
        setCloseSE(false);
        turn();
        close(true);
    });
}

// The window stays, to become another.
void BuillDetail::leavePopup()
{
    setGlobalOrder(0);
    initLayer();
    // For the opener the popup ends here, although the window lives on, so its callback is due now
    // and not when the later window closes.
    runCloseCallbackOnce();
}

void BuillDetail::showInfoFromPopup()
{
    leavePopup();
    showDetail({}, /*sparkles=*/false);
    // The tutorial goes on last, when the detail window already stands.
    Main::continueTutorialAt(cue::kDetailOpened);
}

void BuillDetail::showWorkersFromPopup()
{
    const std::vector<RabitStruct> workers = dataManager().getWorkerRabits(_site);
    // Without workers, this window stays behind the picker as its empty holder. With workers, it
    // closes and the first worker's card opens instead.
    if (workers.empty()) {
        leavePopup();
        showSelectWorker(0);
    } else {
        close(true);
        // The card hangs on the parent because this window is closing.
        parent()->addTagged(RabitDetail::create(), TAG_WINDOW).createWindow(workers.front().no, {}, _site);
    }
}

// It comes first, so that it counts as the frame outside which a tap closes the window.
void BuillDetail::addWorkCard()
{
    Sprite& card = getChildLayer().add(Sprite::fromFrame("main_tower_tap_data.png"));
    card.at(centre(0, 150)).named(nodeName::kFrame);
    card.add(label(fmt::format("x {}", dataManager().getWorkerNum(_site)), 20, kWhite)).at(210, 35);
    addFacts(card, buill(), {.type = {50, 35}, .level = {30, 67}, .name = {90, 65}});
}

void BuillDetail::createWorkMiniWindow(int rabit)
{
    runningScene().removeChild(nodeName::kFrame); // the banner of the work-place mode
    Layer& layer = getChildLayer().raised(kPopupOrder);
    addWorkCard();

    const Vec2 question = centre(0, -250);
    layer.add(createFrame({470, 150})).at(question).named(nodeName::kFrame);
    layer.add(caption("here", 30)).at(question + Vec2{0, 10});
    // The rabbit takes the first empty slot, and the events follow, so that their hearers find it
    // employed. The removal comes last, since the steps before it still use `_site`.
    const auto accept = [this, rabit] {
        employ(rabit, /*slot=*/kNone);
        send(event::kShowRabit, _site);
        send(event::kRemoveBuild);
        removeFromParent();
    };
    const auto decline = [this] { close(true); };
    setRButton(text("yes"), accept, /*playSound=*/true).at(question + Vec2{238, -55});
    setLButton(text("no"), decline, /*playSound=*/true).at(question + Vec2{-238, -55});
}

} // namespace tamro
