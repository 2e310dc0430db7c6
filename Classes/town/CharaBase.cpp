/*
 * Lets a skeleton figure stroll about the field and react to taps, windows and battles. move
 * places it and starts a loop in which move2 picks a pause or a walk, whose end calls move2 again.
 * The walk's goal is kept in _target, so a walk that was cut short can be taken up again. The
 * clips run beside this: each finished clip calls startAnimation, which subclasses define.
 * standInView breaks the loop, and the callback set by attend restarts it when the window closes.
 */
#include "town/CharaBase.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Field.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// Pauses, walks and the bounce share this action tag, so that each takes the place of the one before.
constexpr int kStrollTag = 1;
constexpr float kMixSeconds = 0.1f;

// The diamond round a tower, anticlockwise from its foot.
constexpr std::array<Vec2, 4> kCorners{{{0, 0}, {300, 175}, {0, 350}, {-300, 175}}};
constexpr std::array<Vec2, 4> kDiagonals{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};

// A step that would leave the range goes the other way.
float stepWithin(float from, float step, float lowest, float highest)
{
    // In a range of 300 to 6000, a step of -300 from 400 leads to 700, not 100. The turned step is
    // not checked again, so the range must be at least two steps wide.
    if (from + step < lowest)
        return from + std::abs(step);
    if (from + step > highest)
        return from - std::abs(step);
    return from + step;
}

} // namespace

CharaBase::CharaBase(std::string_view files, float figureScale, std::span<const std::string_view> clips,
                     int homeBuilding)
    : Skeleton(files, figureScale), _clips(clips), _homeBuilding(homeBuilding)
{}

void CharaBase::init()
{
    setMixTime(kMixSeconds);
    setCompletionListener([this] { startAnimation(); });
    addEvents();
    // The event tells of later hours, so the first tint must be set here.
    changeTimeColor(Utils::hour());
    scheduleUpdate();
}

void CharaBase::addEvents()
{
    hear(event::kChangeTimeColor, [this](const Value& hour) { changeTimeColor(hour.asInt()); });
}

void CharaBase::changeTimeColor(int hour)
{
    setColor(Utils::getTimeColor(hour));
}

void CharaBase::update(float seconds)
{
    Skeleton::update(seconds);
    // The order follows the height on the field, which changes during a walk. A figure shown
    // elsewhere keeps the order it was given.
    if (_onField)
        setLocalOrder(Field::characterOrder(position().y));
}

void CharaBase::playAny(std::string_view prefix, int count, bool loop)
{
    play(fmt::format("{}{}", prefix, roll(count)), loop);
}

// --- Strolling

void CharaBase::enterField(Vec2 position)
{
    // A target equal to the position means "arrived", so the next walk picks a new goal.
    _target = position;
    setPosition(position);
    _onField = true;
}

void CharaBase::move()
{
    enterField(Field::getPosition(_homeBuilding == kNone ? roll(kSiteCount) : _homeBuilding));
    move2(/*walkNow=*/true);
}

void CharaBase::move2(bool walkNow)
{
    const auto carryOn = [this] { move2(/*walkNow=*/false); };
    // walkNow skips the coin toss but not the tutorial check.
    if (dataManager().getTutorialEndFlg() && (roll(2) == 0 || walkNow)) {
        _state = State::Walk;
        runInstead(call([this, carryOn] { randomWalk(carryOn); }), kStrollTag);
    } else {
        _state = State::Idle;
        runInstead(after(static_cast<float>(1 + roll(10)), carryOn), kStrollTag);
    }
    // Comes after the state is set, so the new clip fits at once instead of waiting for the old
    // one to end.
    startAnimation();
}

void CharaBase::randomWalk(std::function<void()> arrival)
{
    // A walk takes 5 to 9 seconds whatever its length, so the pace varies.
    const auto seconds = static_cast<float>(5 + roll(5));
    const Vec2 destination = _homeBuilding == kNone ? getRandomPoint() : getBillPoint();
    flipAction(position().x < destination.x);

    Action walk = moveTo(seconds, destination);
    // Without an arrival handler the stroll ends with this walk.
    runInstead(arrival ? sequence(std::move(walk), call(std::move(arrival))) : std::move(walk), kStrollTag);
}

Vec2 CharaBase::getBillPoint()
{
    if (_homeBuilding == kNone || position() != _target)
        return _target;
    const bool heads = roll(2) == 1;
    // Corners 0 and 2 are the foot and the back, 1 and 3 the right and left. An even corner leads
    // to an odd one and the reverse, so the path follows the diamond's edge and does not cut
    // through the tower: from 1, heads gives 0 and tails gives 2.
    if (_corner % 2 == 0)
        _corner = heads ? 3 : 1;
    else
        _corner = heads ? 0 : 2;
    _target = Field::getPosition(_homeBuilding) + kCorners.at(_corner);
    return _target;
}

Vec2 CharaBase::getRandomPoint()
{
    if (position() != _target)
        return _target;
    const Vec2 way = kDiagonals.at(roll(kDiagonals.size()));
    // Each axis turns back by itself, so at the left edge just the sideways part is reversed.
    _target = {stepWithin(_target.x, way.x * Field::kSiteStep.x, kWalkBox.x, kWalkBox.right()),
               stepWithin(_target.y, way.y * Field::kSiteStep.y, kWalkBox.y, kWalkBox.top())};
    return _target;
}

// --- Meeting the player

bool CharaBase::isWindowOpen() const
{
    const Scene* scene = ancestor<Scene>();
    return scene && (scene->child(nodeName::kWindow) || scene->child(nodeName::kLockedWindow));
}

Button& CharaBase::addBalloon(std::string_view picture, std::string_view name, std::function<void()> handler)
{
    return onTapLocked(add(Button::fromFrame(picture)).at(0, 250).scaled(0.4f).named(name), std::move(handler));
}

void CharaBase::standInView()
{
    if (auto* view = ancestor<ZoomView>()) {
        // The view begins at the visible origin, so on a narrow screen this is right of centre: under the balloon.
        view->setZoom(1);
        // Needs no scaling by the zoom, because the zoom has just been set to 1.
        view->animateOffset(centre() - position());
    }
    _state = State::Idle;
    // _target stays as it is, so the next walk heads for the same place.
    stopAction(kStrollTag);
}

void CharaBase::tap()
{
    standInView();
    run(sequence(easeInOut(scaleTo(0.3f, 1.1f), 3), easeInOut(scaleTo(0.3f, 1), 3)), kStrollTag);
}

void CharaBase::attend(Modal& window, const std::function<void()>& afterwards)
{
    ZoomView& view = *ancestor<ZoomView>();
    setGlobalOrder(kOverDimming);
    // Character and view are held weakly and checked before use, as either may be gone by then.
    // `afterwards` runs in any case.
    window.setCloseCallback([character = weakTo(*this), weakView = weakTo(view), zoom = view.zoom(), afterwards] {
        if (CharaBase* self = onStage(character)) {
            self->raised(0).scaled(1); // the bounce may have been cut short
            self->move2(/*walkNow=*/false);
        }
        if (ZoomView* view = onStage(weakView); view && dataManager().getTutorialEndFlg())
            view->animateZoom(zoom);
        if (afterwards)
            afterwards();
    });
}

void CharaBase::setBtn(bool)
{
    Button& button = add(Button::fromFrame("tower_tap_coin.png")).faded(0);
    onFieldTap(button, [this, &button] {
        // The bounce lasts 0.6 seconds, so another tap cannot fall into it.
        button.lockFor(1);
        tap();
    });
}

// --- Poses

void CharaBase::collectionTap()
{
    // Otherwise the end of a clip would call startAnimation, which would replace the clip on show.
    setCompletionListener({});
    play(_clips[_clipIndex], /*loop=*/true);
    scaled(1.2f).run(scaleTo(0.2f, 1));
    // Wraps round to the first clip. The list must not be empty, or this would divide by zero.
    _clipIndex = (_clipIndex + 1) % _clips.size();
}

void CharaBase::win()
{
    // Only rabbits can cheer.
    if (hasClip("tap_0"))
        play("tap_0", /*loop=*/true);
}

void CharaBase::stay()
{
    _state = State::Idle;
    play("idle_0", /*loop=*/false);
}

void CharaBase::startBattleAnimation()
{
    _state = State::Battle;
    startAnimation();
}

void CharaBase::lose()
{
    // A repeated call leaves the clip running instead of starting it afresh.
    if (std::exchange(_state, State::Lose) == State::Lose)
        return;
    LOG_DEBUG("{} loses", files());
    play("lose_0", /*loop=*/false);
}

Action CharaBase::scaleAction(float total, float step)
{
    // One bob takes two steps, and a part of a bob is dropped: a total of 1 with steps of 0.3
    // gives one bob. The step must not be zero.
    return repeat(static_cast<int>(total / (2 * step)), sequence(moveBy(step, {0, 5}), moveBy(step, {0, -5})));
}

} // namespace tamro
