/*
 * Drives a rabbit in two roles. For a worker on the field, each update decides whether its heart
 * balloon is there; a tap on it raises the relationship, opens the Contact window and moves the
 * tutorial on, and the end of that window does so again. A newcomer instead gets one sequence of
 * moves from the edge of the world to a tower's door, which ends by counting it into the
 * population and removing it.
 */
#include "town/Rabit.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Contact.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr int kWalkClips = 3;
constexpr int kBattleClips = 4;

constexpr float kGaugeSeconds = 4;
constexpr float kSecondsPerSite = 0.5f;

// The crossings from beside the tower out to the edge of `box`, zigzagging along the paths towards `goal`.
std::vector<Vec2> pathOutwards(Vec2 tower, Vec2 goal, const Rect& box)
{
    // A point is stored only after a step that stays inside the box, so the tower and the first
    // point outside are left out, and the path may be empty. The goal must lie outside the box:
    // round one well inside it the steps would swing to and fro for ever.
    std::vector<Vec2> path;
    for (Vec2 point = tower;; path.push_back(point)) {
        point.x += goal.x > point.x ? Field::kSiteStep.x : -Field::kSiteStep.x;
        point.y += goal.y < point.y ? -Field::kSiteStep.y : Field::kSiteStep.y;
        if (!box.contains(point))
            return path;
    }
}

std::string conversationFile(int no)
{
    return fmt::format("contact/_contact_{}_{}.plist", no, TranslateManager::getInstance()->getLocale());
}

void joinTheTown()
{
    // Added before the event goes out, so that a listener reads the new number.
    dataManager().addPopulation(1);
    send(event::kShowPopulation);
}

} // namespace

std::string Rabit::skeletonFiles(int no)
{
    return fmt::format("spine/talk_usa_{:02}", no);
}

// The tutorial finds the first rabbit's balloon by this name, "relationship_1", so the two must
// change together.
Rabit::Rabit(int no, int homeBuilding, float scale)
    : CharaBase(skeletonFiles(no), scale, NAMES, homeBuilding), _no(no),
      _balloonName(fmt::format("relationship_{}", no))
{}

void Rabit::addEvents()
{
    CharaBase::addEvents();
    if (_no < kNewcomer)
        hear(event::emotion(_no), [this](const Value& clip) { emotion(clip.asString()); });
}

void Rabit::update(float seconds)
{
    CharaBase::update(seconds);
    if (isOnField() && _no != kNewcomer)
        showRelationshipBtn();
}

void Rabit::startAnimation()
{
    if (state() == State::Idle)
        playAny("idle_", kIdleClips);
    else if (state() == State::Walk)
        playAny("walk_", kWalkClips);
    else if (state() == State::Battle)
        playAny("battle_", kBattleClips);
}

void Rabit::loopRandomWalk()
{
    randomWalk([this] { loopRandomWalk(); });
}

// --- Petting

bool Rabit::wantsBalloon() const
{
    const DataManager& data = dataManager();
    // Before the tutorial's end a balloon may show only while the tutorial waits for the tap on a
    // heart.
    const bool allowed = data.getTutorialEndFlg() || data.getTutorialState() == cue::kHeartTapped;
    return allowed && data.getRabit(_no).heartPending != 0 && !isWindowOpen();
}

void Rabit::showRelationshipBtn()
{
    if (!wantsBalloon()) {
        removeChild(_balloonName);
    } else if (!child(_balloonName)) {
        // The relationship is raised before skinship() reads it, so the tap that fills it already
        // gets the ending for a full one.
        Button& balloon = addBalloon("chara_balloon_1.png", _balloonName, [this] {
            playVoice(voice::ofRabit(_no));
            dataManager().addRelationship(_no);
            skinship();
            Main::continueTutorialAt(cue::kHeartTapped);
        });
        if (!dataManager().getTutorialEndFlg())
            balloon.raised(kOverDimming);
    }
}

void Rabit::skinship()
{
    Contact& window = runningScene().addTagged(Contact::create(_no), TAG_MODAL);
    // Attached before the branches below, so that the tutorial goes on whichever way the petting
    // ends.
    attend(window, [] { Main::continueTutorialAt(cue::kPettingEnded); });
    tap();

    if (dataManager().getRabit(_no).relationship == kFullRelationship) {
        emotion("tap_0");
        window.maxRelationshop();
        return;
    }
    // Half of the pettings try a conversation, but none during the tutorial. If the conversation
    // doesn't start, the gauge shows instead.
    const bool talks = roll(2) == 1 && dataManager().getTutorialEndFlg();
    if (!talks)
        window.joy();
    else if (window.start(conversationFile(_no)))
        return;

    // The heart gauge is on show, and goes by itself.
    emotion("tap_0");
    window.closeByItself(kGaugeSeconds);
}

// --- Walking in

void Rabit::goTo(int site)
{
    const bool fromLeft = roll(2) == 0;
    const Vec2 start{fromLeft ? -200.0f : 6500.0f, static_cast<float>(900 + roll(3500))};
    const Vec2 tower = Field::getPosition(homeBuilding());
    const bool doorOnRight = dataManager().getBuildingDirection(site);
    const Vec2 door = tower + Vec2{doorOnRight ? 100.0f : -100.0f, 50};
    // Laid out from the tower and walked in reverse, so that the crossings end one step from the
    // tower wherever the walk began.
    const std::vector<Vec2> path = pathOutwards(tower, start, kWalkBox);

    std::vector<Action> walk;
    walk.reserve(path.size() + 3);
    for (auto crossing = path.rbegin(); crossing != path.rend(); ++crossing)
        walk.push_back(moveTo(kSecondsPerSite, *crossing));

    // From above and from the door's own side, the last crossing leads straight to the door.
    // Otherwise, as from the left to a door on the right, the rabbit goes to the tower's position
    // first and turns there.
    const bool passesTheDoor = start.y >= tower.y && fromLeft != doorOnRight;
    if (passesTheDoor) {
        walk.push_back(moveTo(0.3f, door));
    } else {
        auto turn = call([this, doorOnRight] { flipAction(doorOnRight); });
        walk.push_back(sequence(moveTo(kSecondsPerSite, tower), std::move(turn), moveTo(0.2f, door)));
    }
    walk.push_back(call([] { joinTheTown(); }));
    walk.push_back(removeSelf());

    enterField(start);
    flipAction(fromLeft);
    setCompletionListener({});
    playAny("walk_", kWalkClips, /*loop=*/true);
    setTimeScale(2);
    run(sequence(std::move(walk)));
}

} // namespace tamro
