/*
 * Plays two shows on a building site: a lottery that puts up a tower, and the clearing of one.
 * Both open a dark stage and stand a picture in for the real tower. Timers on the stage and
 * actions on the props run side by side, so the times below have to agree with each other. The
 * props belong to the field's world and not to the stage, so closing the stage does not remove
 * them: they go by their own actions or by name.
 */
#include "town/Main.h"

#include "collections/BuillList.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "town/Buill.h"
#include "town/Field.h"
#include "widgets/Cards.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// The lottery's timetable, in seconds
constexpr float kFenceInterval = 0.3f;
constexpr float kDropSeconds = 0.2f;
constexpr float kShovelAt = 1.5f;
constexpr float kSmokeAt = 1.7f;
// The turning point: fences, shovel and smoke go and the tower appears. Its pop takes 0.1 + 0.1 s
// and so ends at 3.8 s, as the band shows.
constexpr float kRevealAt = 3.6f;
constexpr float kBandAt = 3.8f;

constexpr std::string_view kSmokeTimer = "effect";
constexpr std::string_view kStandIn = "newbuill"; // the picture that stands for the tower while the effect lasts
constexpr std::string_view kBand = "obi";
constexpr int kPuffs = 5;
constexpr int kSparkles = 5;

struct Fence {
    Vec2 place; // from the site
    int order;  // 1 in front of the tower, -1 behind it
    bool mirrored;
};
// Listed in the order in which they drop: front left, back left, back right, front right.
constexpr std::array kFences{Fence{{-130, 100}, 1, false}, Fence{{-130, 240}, -1, true}, Fence{{130, 240}, -1, false},
                             Fence{{130, 100}, 1, true}};

// Something on the site, in front of the dark layer.
Sprite& addProp(Field& field, int site, std::string_view picture, Vec2 place, int order = 0)
{
    Sprite& prop = field.world().add(Sprite::fromFrame(picture), Field::siteOrder(site) + order);
    return prop.at(Field::getPosition(site) + place).raised(kOverDimming);
}

// Unseen until `when`, then it drops into its place and goes on with `afterwards`. It is gone when the tower appears.
void dropIn(Sprite& prop, float when, Action afterwards)
{
    constexpr Vec2 kDrop{0, 50};
    // The prop must already stand at its final place, since the drop starts 50 above it and comes
    // down by the same 50. The removal is a second action beside the first, so it comes at 3.6 s
    // however long `afterwards` lasts.
    prop.faded(0).at(prop.position() + kDrop);
    prop.run(sequence(delay(when), fadeIn(0), moveBy(kDropSeconds, -kDrop), std::move(afterwards)));
    prop.run(sequence(delay(kRevealAt), removeSelf()));
}

void addBuildingWorks(Field& field, int site)
{
    float when = 0;
    // The boards appear at 0.3, 0.6, 0.9 and 1.2 s, and each lands with its sound 0.2 s later.
    for (const Fence& fence : kFences) {
        when += kFenceInterval;
        Sprite& board = addProp(field, site, "tower_gacha_fence.png", fence.place, fence.order).flipped(fence.mirrored);
        dropIn(board, when, call([] { play(sound::kTessurin); }));
    }
    // It appears at 1.5 s, lands at 1.7 s and digs 9 times for 0.2 s, which ends at 3.5 s, just
    // before it is removed.
    dropIn(addProp(field, site, "tower_gacha_shovel.png", {110, 190}), kShovelAt,
           repeat(9, sequence(moveBy(0.1f, {0, -10}), moveBy(0.1f, {0, 10}))));
}

std::string puffName(int index)
{
    return fmt::format("effect_{}", index);
}

void addSmoke(Field& field, int site)
{
    // Gives x from -100 to 100 and y from 150 to 350, measured from the site.
    const auto somewhere = [] { return Vec2{-100, 150} + randomPointIn({200, 200}); };
    for (int i = 0; i < kPuffs; ++i) {
        Sprite& puff = addProp(field, site, "tower_gacha_smoke.png", somewhere()).named(puffName(i));
        // Every 0.1 s a puff leaps to a new place at 1.2 times its size and shrinks again, until
        // removeSmoke takes it away. The reference to it holds because the action runs on that
        // same sprite.
        auto jump = call([&puff, somewhere, site] { puff.at(Field::getPosition(site) + somewhere()).scaled(1.2f); });
        puff.run(forever(sequence(scaleTo(0.1f, 1), std::move(jump))));
    }
}

void removeSmoke(Field& field)
{
    // Finds the puffs by the names that addSmoke gave them, so both loops must keep to puffName
    // and kPuffs.
    for (int i = 0; i < kPuffs; ++i)
        field.world().removeChild(puffName(i));
}

Sprite& addStandIn(Field& field, int site, int kind, int grade)
{
    // The name lets the end of either show find the picture in the world and remove it.
    return field.standOnSite(Sprite::fromFrame(Buill::pictureName(kind, grade)), site)
        .named(kStandIn)
        .raised(kOverDimming);
}

void addDataCard(Node& content, int kind)
{
    Sprite& card = content.add(Sprite::fromFrame("tower_gacha_data.png")).at(centre(0, 180));
    card.add(label(numberedText("tower_", kind), 20, kWhite)).centred();
    card.add(typeIcon(DataManager::getBuillDataStruct(kind).type)).at(30, card.height() / 2);

    // Two backgrounds turn against each other, one going round in 6 s and the other in 3 s.
    for (const float degreesPerSecond : {60.0f, -120.0f})
        content.add(Sprite::fromFrame("tower_gacha_bg.png")).at(centre()).run(forever(rotateBy(1, degreesPerSecond)));
}

} // namespace

void Main::showBuildMenu()
{
    addTagged(BuillList::create(), TAG_WINDOW).createWindow();
}

// Darkens the screen round a site that is left as it is. Only the effect itself ends the darkness: the back key would
// leave the buttons hidden.
Modal& Main::openSiteStage(int site)
{
    Modal& stage = addTagged(Modal::create(), TAG_MODAL);
    stage.setName(nodeName::kLockedWindow);
    _field->removeBuildBtn();
    _field->centreOn(site, /*animated=*/true);
    _field->showBuilding(site);
    return stage;
}

void Main::showSelectBuillding(int site)
{
    // The tower is stored at once, so leaving the game during the show cannot lose it.
    const int kind = dataManager().getTutorialEndFlg() ? roll(kBuillKindCount) : 0;
    // Before the tutorial has ended the kind is 0, without a roll.
    dataManager().setBuilding(kind, site);

    Modal& stage = openSiteStage(site);
    addBuildingWorks(*_field, site);
    stage.scheduleOnce(kSmokeTimer, kSmokeAt, [this, site] {
        play(sound::kDrill);
        addSmoke(*_field, site);
    });

    // Added at the start but unseen until the reveal, when it swells to 1.5 and settles at 1. The
    // timer at the end of this method passes it on as the node for the sparkles.
    Sprite& tower = addStandIn(*_field, site, kind, 0).faded(0);
    tower.run(sequence(delay(kRevealAt), fadeIn(0), scaleTo(0.1f, 1.5f), scaleTo(0.1f, 1)));
    Sprite& band =
        stage.getChildLayer().add(Sprite::fromFile("tower_gacha_obi.png")).named(kBand).raised(kOverDimming).faded(0);
    band.anchored(anchor::kBottom).at(centre(0, -80)).run(sequence(delay(kBandAt), fadeIn(0)));
    stage.scheduleOnce("gacha", kRevealAt, [this, &stage, &tower, kind] { showLotteryResult(stage, tower, kind); });
}

void Main::showLotteryResult(Modal& stage, Node& building, int kind)
{
    play(sound::kGacha);
    removeSmoke(*_field);
    for (int i = 0; i < kSparkles; ++i)
        addSparkle(building, 0.3f, 1);

    addDataCard(stage.getChildLayer(), kind);
    addOkButton(stage.getChildLayer(), 20, [this, &stage] {
        _field->world().removeChild(kStandIn);
        stage.getChildLayer().removeChild(kBand);
        _field->showBuilding(kNone);
        visibleBtn(/*all=*/true);
        continueTutorialAt(cue::kTowerBuilt);
        stage.close(/*runCallback=*/false);
    });
}

void Main::deleteSelectBuillding(BuillStruct building)
{
    // `building` is a copy, so it can still be read after the window is gone.
    removeChild(TAG_WINDOW);
    const int site = building.pos;
    Modal& stage = openSiteStage(site);
    addStandIn(*_field, site, building.kind, building.rarity).flipped(building.direction == 1);

    // Smoke hides the picture from 0.5 s to 2 s, and then both go together.
    stage.scheduleOnce(kSmokeTimer, 0.5f, [this, site] { addSmoke(*_field, site); });
    stage.scheduleOnce("cleared", 2, [this, &stage] {
        removeSmoke(*_field);
        _field->world().removeChild(kStandIn);
        stage.close(/*runCallback=*/false);
    });
}

} // namespace tamro
