/*
 * Checks the game's state for contradictions, compares the town on screen with that state, and
 * taps its way back to a plain town from wherever the game is. checkState needs no particular
 * scene and also runs after each step of findWayBack. checkTown needs the plain town that
 * findWayBack ends in, because it looks up the town's nodes directly. A broken rule throws at
 * once, so a later check can build on what an earlier one has proved.
 */
#include "tests/player/Rules.h"

#include "hud/UIHeader.h"
#include "services/Sounds.h"
#include "state/Utils.h"
#include "tests/player/Sight.h"
#include "town/Buill.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Filter.h"
#include "widgets/Notice.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <bitset>

namespace test {
using namespace tamro;
namespace {

// --- The state

void checkTowers(const DataManager& game)
{
    // One bit for each site and each rabbit. The bitsets' `test` throws on a number outside their
    // range, so a wild site or rabbit number ends the check too.
    std::bitset<kSiteCount> built;
    std::bitset<kRabitCount> employed;
    for (const BuillStruct& tower : game.getAllBuillStruct()) {
        require(!built.test(tower.pos), "two towers stand on site {}", tower.pos);
        built.set(tower.pos);
        require(tower.lv <= game.getLvLimit() && tower.rarity <= kMaxRarity, "tower {} is past its cap", tower.pos);
        for (int slot = 0; slot < kWorkerSlots; ++slot) {
            const int no = tower.workers.at(slot);
            if (no == kNone)
                continue;
            require(!employed.test(no), "rabbit {} is in two slots", no);
            employed.set(no);
            // Slots count from 0, so rarity 0 opens one slot and rarity 2 opens the slots 0, 1 and
            // 2.
            require(slot <= tower.rarity, "rabbit {} is in a locked slot", no);
            require(!game.isEmptyRabit(no), "rabbit {} works but is not owned", no);
        }
    }
    // The level caps the number of towers until kMostTowers does: at most 12 at level 12, and 30
    // at level 45.
    require(game.getBuillNum() <= std::min(game.getCurrentLv(), kMostTowers), "there are too many towers");
    // A town without towers is allowed only until the tutorial has ended.
    require(built.any() || !game.getTutorialEndFlg(), "the last tower is gone");
}

void checkRabits(const DataManager& game)
{
    for (const RabitStruct& rabit : game.getRabits())
        require(rabit.lv <= game.getLvLimit(rabit), "rabbit {} is past its cap", rabit.no);
    require(game.getRabitNum() <= DataManager::getRabitLimitNum(game.getCurrentLv()), "there are too many rabbits");
}

void checkRewards(DataManager& game)
{
    require(std::min({game.getFreeGacha0(), game.getFreeGacha1(), game.getFreeGacha2()}) >= 0, "free draws are owed");
    require(game.getReceiveLvupBonus() <= game.getCurrentLv(), "a level's bonus was paid ahead");
    for (int type = 0; type < kAchievementCount; ++type)
        require(game.getAchievementLv(type) <= kMaxAchievementLv, "achievement {} is past its cap", type);
}

// What a restart must not lose.
auto belongings()
{
    const DataManager& game = dataManager();
    // The tuple deduces plain value types, so it holds copies. References into the state would
    // change along with it, and the comparison after a restart would always succeed.
    return std::tuple(game.getCoin(), game.getGold(), game.getCarrot(), game.getAllBuillStruct(), game.getRabitNum(),
                      game.getTotalRabitLv(), game.getTotalRelationShip(), game.getFriends(), game.getMailTotalNum());
}

// A mode that chooses a site relies on the town staying as it is meanwhile.
void checkMode(const Main& main)
{
    // Only visible buttons are a contradiction here. Where they are missing or hidden, a mode may
    // be on or off.
    const Node* buttons = main.child(TAG_UI);
    if (buttons && buttons->isVisible())
        require(!main.child(TAG_MODE_CANCEL), "the town's buttons are showing in a mode");
}

// A notice about the player's files must be able to come at any moment and be read.
void checkNothingHidesANotice(const Node& scene)
{
    scene.forEachDescendant([](const Node& node) {
        // The description is built only for a node that breaks the rule; `require` would have its
        // arguments built for every node in the scene.
        if (node.globalOrder() >= kOverEverything && !dynamic_cast<const Notice*>(&node))
            complain("{} is raised as high as a notice", describe(node));
    });
}

// --- The way back

constexpr std::string_view kLetterCard = "main_letters_txt.png";
constexpr std::string_view kShrinkButton = "tap_button_size_1.png"; // the wide tap button covers the bottom row

// The pictures of the buttons that look like a way out, the likeliest first.
constexpr std::array<std::string_view, 8> kExits{
    "window_error_x.png",    "window_x.png",        "window_button_1.png", kOkPicture,
    "main_usa_emo_ad_1.png", "window_button_0.png", kShrinkButton,         kLetterCard};

std::size_t exitRank(const Button* button)
{
    // The rank is the place in kExits, so lower is better: "window_x.png" has rank 1. A picture
    // that is not listed gets kExits.size(), which takeAStepBack reads as no exit.
    return std::ranges::find(kExits, button->frameName()) - kExits.begin();
}

bool isInPlainTown(const Player& player)
{
    // The town has to be running before anything else is asked. The letter card and the shrink
    // button are also listed in kExits, so when one of them is what fails this test, takeAStepBack
    // has a button to aim for.
    return Main::running() && !Director::get().isChangingScene() && dataManager().getTutorialEndFlg() &&
           !dataManager().isFeverTime() && player.windowCount() == 0 && !player.has(nodeName::kWindow) &&
           !player.hasPicture(kLetterCard) && !player.hasPicture(kShrinkButton);
}

// Front to back.
std::vector<Button*> reachableButtons(const Player& player)
{
    std::vector<Button*> buttons;
    // The controls come back to front, and inserting each at the beginning turns that round.
    for (Node* control : uncoveredControls(player.scene())) {
        if (auto* button = dynamic_cast<Button*>(control); button && player.canReach(*button))
            buttons.insert(buttons.begin(), button);
    }
    return buttons;
}

// Where nothing looks like a way out, tapping beside the window and tapping any button take turns.
void takeAStepBack(Player& player, int step)
{
    const std::vector<Button*> buttons = reachableButtons(player);
    // Among equal ranks min_element returns the first, which is the frontmost button because the
    // list runs front to back. So of two windows with the same cross, the one in front is closed
    // first.
    const auto best = std::ranges::min_element(buttons, {}, exitRank);
    // The fallback is a point just inside the corner of the visible area. With no exit and three
    // buttons, even steps tap there, while steps 1, 3 and 5 tap buttons 0, 1 and 2, and step 7
    // starts again at button 0.
    Vec2 place = visibleRect().origin() + Vec2{5, 5};
    if (best != buttons.end() && exitRank(*best) < kExits.size())
        place = player.placeOf(**best);
    else if (!buttons.empty() && step % 2 == 1)
        place = player.placeOf(*buttons.at(step / 2 % buttons.size()));
    player.touch(TouchPhase::Began, place);
    player.touch(TouchPhase::Ended, place);
}

// --- The town

void checkControls(Player& player)
{
    const Node& scene = player.scene();
    // This has to come before the other town checks: checkHeader and checkFeverIsOver use the
    // header and the tap button without testing for null.
    for (const int tag : {TAG_UI, TAG_HEADER, TAG_FEVER_BTN, TAG_TAP_BTN, TAG_TAP_RABIT, TAG_TAP_SIZE_BTN})
        require(scene.child(tag) && scene.child(tag)->isVisible(), "control {} is hidden", tag);
    for (const int tag : {TAG_BUILD_BTN, TAG_RABIT_BTN, TAG_LV_BTN}) {
        Node& button = player.tagged(tag);
        require(player.canReach(button), "{} cannot be reached", describe(button));
    }
    require(Main::running()->field().view().isTouchEnabled(), "the field cannot be dragged");
    require(!Main::running()->field().view().isDragging(), "the field follows a finger that has lifted");
}

void checkHeader(Player& player)
{
    const DataManager& game = dataManager();
    for (const auto& [tag, amount] : {std::pair{TAG_COIN_COUNTER, game.getCoin()},
                                      {TAG_GOLD_COUNTER, game.getGold()},
                                      {TAG_CARROT_COUNTER, game.getCarrot()}}) {
        // The text is compared with the amount as formatNumber writes it, so a counter must agree
        // in form as well as in value.
        const std::string& shown = player.scene().child(TAG_HEADER)->child(tag)->child<Label>("label")->text();
        require(shown == Utils::formatNumber(amount), "the header shows {} for {}", shown, Utils::formatNumber(amount));
    }
}

void checkFeverIsOver(Player& player)
{
    const std::string playing = player.audio().music();
    require(playing.empty() || playing == music::kMain, "the town's music is {}", playing); // it may be switched off
    require(!player.scene().child(TAG_FEVER_BANNER), "the fever's banner is still up");
    require(player.scene().child(TAG_TAP_RABIT)->color() == kWhite, "the tap button still glows");
}

void checkSite(const Node& world, int site)
{
    const BuillStruct tower = dataManager().getBuilding(site);
    const auto* picture = world.child<Sprite>(TAG_BUILDING_BASE + site);
    const auto* button = world.child<Button>(TAG_DETAIL_BTN_BASE + site);
    // A site without a tower still needs a picture and must have lost its offer button, so both
    // are checked before the two cases part.
    require(picture, "site {} is bare", site);
    require(!world.child(TAG_SITE_BTN_BASE + site), "site {} is still on offer", site);
    if (tower.kind == kNone) {
        require(!button, "empty site {} has a tower's button", site);
        return;
    }
    require(picture->frameName() == Buill::pictureName(tower.kind, tower.rarity), "site {} shows another tower", site);
    // Only direction 1 is drawn flipped; with any other value the picture must be unflipped.
    require(picture->isFlippedX() == (tower.direction == 1), "tower {} faces the wrong way", site);
    require(button && button->isEnabled(), "tower {} cannot be tapped", site);
}

void checkField(const Node& world)
{
    for (int site = 0; site < kSiteCount; ++site)
        checkSite(world, site);
    // The underscore matters: newcomers are named plain "rabit" and must not be counted as
    // workers. Only direct children of the world are looked at.
    const auto workers = std::ranges::count_if(
        world.children(), [](const Ref<Node>& node) { return node->name().starts_with("rabit_"); });
    const auto employed = std::ssize(dataManager().getWorkerRabits());
    require(workers == employed, "{} workers are on the field, and {} are employed", workers, employed);
}

void checkLeftovers(const Node& scene)
{
    // The ground, the sites, the visitors and the controls; then each tower with its buttons, and each worker.
    const int mostNodes = 360 + 6 * dataManager().getBuillNum() + 2 * dataManager().getRabitNum();
    // With 10 towers and 20 rabbits the limit is 360 + 60 + 40 = 460 nodes. It grows with what the
    // player owns, so a node left behind again and again ends up over it.
    int nodes = 0;
    scene.forEachDescendant([&](const Node& node) {
        nodes += node.name() != "rabit"; // newcomers are still on their way
        if (node.globalOrder() != 0 || dynamic_cast<const Filter*>(&node))
            complain("{} is left raised, or still dims the town", describe(node));
    });
    require(nodes <= mostNodes, "the town has grown to {} nodes", nodes);
}

} // namespace

void checkState()
{
    DataManager& game = dataManager();
    require(game.getCoin() >= 0 && game.getGold() >= 0 && game.getCarrot() >= 0, "a purse is negative");
    checkTowers(game);
    checkRabits(game);
    checkRewards(game);
    // Outside the town there is no Main, and the check of its modes is skipped; the purses,
    // towers, rabbits and rewards have been checked by then in any scene.
    if (const Main* main = Main::running())
        checkMode(*main);
    if (const Scene* scene = Director::get().runningScene())
        checkNothingHidesANotice(*scene);
}

void restartAndCompare(Player& player)
{
    // This must be taken before the restart. The second call to belongings() reads the state
    // afresh, as the new game has it.
    const auto before = belongings();
    player.restart();
    require(belongings() == before, "the restart has changed the town");
}

void findWayBack(Player& player)
{
    constexpr int kMostSteps = 300;
    constexpr float kLongestEffect = 4;

    for (int step = 0; step < kMostSteps; ++step) {
        if (isInPlainTown(player)) {
            // A town can look plain while an effect is still about to open something. It counts
            // only if it is still plain after the longest effect has had its time; otherwise the
            // loop goes on with a step.
            player.hurry(kLongestEffect);
            if (isInPlainTown(player))
                return;
        }
        // During a fever nothing is tapped and only time passes, though each such round still uses
        // up one of the steps.
        if (!dataManager().isFeverTime())
            takeAStepBack(player, step);
        player.hurry(Player::kSettle);
        // Checking after every step makes a broken rule show up next to the tap that caused it.
        checkState();
    }
    // Reached only when the steps have run out. The buttons still within reach go into the
    // message, to show where the walk got stuck.
    std::string offered;
    for (const Button* button : reachableButtons(player))
        offered += "\n    " + describe(*button);
    complain("there is no way back from tutorial state {} and {} windows, with these buttons:{}",
             dataManager().getTutorialState(), player.windowCount(), offered);
}

void checkTown(Player& player)
{
    // The order is needed: the controls are proved present before the later checks use them.
    checkControls(player);
    checkHeader(player);
    checkFeverIsOver(player);
    checkField(Main::running()->field().world());
    checkLeftovers(player.scene());
}

} // namespace test
