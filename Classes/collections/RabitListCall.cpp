/*
 * Plays a draw as a short scene on a window of its own. `gachaStart` rings a phone, then `gacha`
 * chooses the rabbit, settles the payment and the gain, and lets a black figure walk in. On
 * arrival the figure takes its colours, and the scene ends either with the new rabbit's data or
 * with the carrots for a duplicate. The steps share the stage through `_callStage`, which
 * `gachaStart` must set first, and both endings leave by `leaveCallStage`.
 */
#include "collections/RabitList.h"

#include "collections/RabitPieces.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Main.h"
#include "town/Rabit.h"
#include "widgets/Cards.h"
#include "widgets/Tags.h"

// Whatever runs on the call stage holds the catalog, so that a draw that has begun is always finished.
namespace tamro {
namespace {

// Higher numbers lie in front: the turning light at the back, then balloon, carrots and stars,
// then the rabbit, and the data card before them all.
enum StageOrder { kLightOrder = 1, kOverLightOrder = 2, kRabitOrder = 10, kDataCardOrder = 15 };

void addTurningLight(Node& stage)
{
    // Sixty degrees a second make a full turn in six seconds.
    stage.add(Sprite::fromFrame("usa_gacha_bg.png"), kLightOrder).at(centre(0, 100)).run(forever(rotateBy(1, 60)));
}

// A black figure on a dim screen is a blob until its edge shows: a soft light goes with it.
void addShade(Skeleton& figure)
{
    constexpr float kBodyMiddle = 230; // above the feet, at the figure's own size
    // A child shrinks with its parent, so the inverse scale restores the light's own size: at 0.5
    // it is scaled by 2. The figure must therefore have its scale before this is called.
    figure.add(Sprite::fromFrame("usa_gacha_shade.png"), -1).at(0, kBodyMiddle).scaled(1 / figure.scale().x);
}

void addDataCard(Node& stage, const RabitDataStruct& rabit)
{
    Sprite& card = stage.add(Sprite::fromFrame("usa_gacha_data.png"), kDataCardOrder).at(centre(130, 200));
    addSparkle(card.add(typeIcon(rabit.type)).at(120, 100)).setLocalOrder(-1); // or it would hide the icon

    const auto write = [&card](std::string words, Vec2 start) -> Label& {
        return card.add(label(std::move(words), 14, kWhite)).anchored(anchor::kLeft).at(start);
    };
    write(text("good_at"), {20, 90});
    write(text("name"), {20, 60});
    write(rabitName(rabit.no), {70, 60});
    write(text("type"), {20, 30});
    write(numberedText("rabit_type_", rabit.no), {70, 30}).wrapped(130);
}

void addRarityStars(Node& stage, int rarity)
{
    for (int i = 0; i <= rarity; ++i) {
        // Keeps the row centred for any rarity: rarity 0 puts one star at 0, rarity 1 two at -30
        // and 30, rarity 2 three at -60, 0 and 60.
        const auto right = static_cast<float>(60 * i - 30 * rarity);
        stage.add(Sprite::fromFrame("usa_gacha_star.png"), kOverLightOrder).at(centre(right, -150));
    }
}

} // namespace

void RabitList::gachaStart(int kind)
{
    play(sound::kGachaTel);
    Modal& stage = openWindow(TAG_MODAL);
    stage.setName(nodeName::kLockedWindow);
    _callStage = weakTo(stage);

    Sprite& ringing = stage.add(Sprite::fromFrame("usa_gacha_phone_call.png")).at(centre(100, 100));
    // The wait of 0.9 seconds matches the shaking below, three rounds of 0.3 seconds. The draw
    // starts while the phone is still there, and then the phone removes itself.
    ringing.run(sequence(after(0.9f, [self = refTo(*this), kind] { self->gacha(kind); }), removeSelf()));
    Sprite& phone = ringing.add(Sprite::fromFrame("usa_gacha_phone.png")).at(-50, -50);
    // Each round turns by 10, -20 and 10 degrees, so the phone ends upright.
    phone.run(repeat(3, sequence(rotateBy(0.1f, 10), rotateBy(0.1f, -20), rotateBy(0.1f, 10))));
}

void RabitList::gacha(int kind)
{
    const int no = dataManager().gacha(kind);
    payGacha(kind); // before the new rabbit raises the price
    // Asked before `addRabit`, after which the rabbit would count as owned. The answer is kept for
    // the ending, which is chosen when the figure arrives.
    const bool isNew = dataManager().isEmptyRabit(no);
    if (isNew)
        dataManager().addRabit(no);
    else
        dataManager().addCarrot(getCarrotNum(kind, no));

    Skeleton& figure = _callStage.lock()->add(Skeleton::create(Rabit::skeletonFiles(no)), kRabitOrder);
    // Starts 100 beyond the right edge, out of sight.
    figure.at(visibleRect().right() + 100, centre().y).scaled(0.5f).tinted(kBlack).looping("walk_0");
    addShade(figure);
    // The reference to the figure holds because the figure itself runs this action.
    auto arrive = call([self = refTo(*this), &figure, kind, no, isNew] {
        // Takes away the soft light, which is of no use once the figure has its colours.
        figure.removeAllChildren();
        figure.tinted(kWhite).looping("idle_0");
        if (isNew)
            self->startResultEffect(no);
        else
            self->startDuplicateEffect(kind, no);
        dataManager().save();
    });
    figure.run(sequence(moveTo(2, centre()), std::move(arrive)));
}

void RabitList::startDuplicateEffect(int kind, int no)
{
    play(sound::kGachaDuplicate);
    Modal& stage = *_callStage.lock();
    addTurningLight(stage);
    Sprite& balloon = stage.add(Sprite::fromFrame("usa_gacha_balloon.png"), kOverLightOrder).at(centre(-150, 200));
    balloon.add(label(numberedText("called_", roll(2)), 20)).centred();

    stage.add(Sprite::fromFrame("usa_gacha_carrot.png"), kOverLightOrder).at(centre(-70, -100));
    // Works out the same amount again that `gacha` has already credited. Nothing is added here.
    stage.add(label(fmt::format("x{}", getCarrotNum(kind, no)), 40, kWhite), kOverLightOrder).at(centre(20, -75));
    stage.add(caption("called2", 20, kWhite), kOverLightOrder).at(centre(30, -120));
    addOkButton(stage, /*fontSize=*/30, [self = refTo(*this)] {
        self->leaveCallStage();
        send(event::kShowCarrot);
    });
}

void RabitList::startResultEffect(int no)
{
    play(sound::kGacha, /*limit=*/2);
    Modal& stage = *_callStage.lock();
    addTurningLight(stage);
    stage.add(Sprite::fromFile("usa_gacha_obi.png"), kOverLightOrder).at(centre(0, -30));
    stage.add(Particles::create("particles/particle_gacha.plist")).at(centre(0, 100)).named("effect");

    const RabitDataStruct rabit = DataManager::getRabitDataStruct(no);
    addDataCard(stage, rabit);
    addRarityStars(stage, rabit.rarity);
    addOkButton(stage, /*fontSize=*/30, [self = refTo(*this)] {
        // The stage closes before the tutorial goes on, so its next step meets the catalog and not
        // the scene.
        self->leaveCallStage();
        Main::continueTutorialAt(cue::kRabitWelcomed);
    });
}

void RabitList::leaveCallStage()
{
    // The catalog is brought up to date while the stage still covers it.
    loadList();
    loadGacha();
    _callStage.lock()->close(true);
}

} // namespace tamro
