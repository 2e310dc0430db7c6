/*
 * Checks the rabbits and visitors of the town: where they walk, how petting opens a gauge or a
 * talk, and how visitors' offers pay. Talks run through Contact, either opened by a tap on a heart
 * or balloon, or started on a plist that the test writes itself. While one is open the view is
 * zoomed in on the character, so many tests close it with tapAside and check that the zoom of 0.5
 * and the plain town come back. Dice, clock and the host's answers are driven by the test, which
 * makes the outcomes repeatable.
 */
#include "tests/town/InTown.h"

#include "engine/core/Plist.h"
#include "services/Host.h"
#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Contact.h"
#include "town/Friend.h"
#include "town/Rabit.h"

#include <fstream>
#include <set>

namespace test {
namespace {
using namespace tamro;

class Characters : public InTown {
protected:
    // Looked up by name at each call, so it needs the rabbit to be on stage at that moment.
    Rabit& worker() { return named<Rabit>("rabit_0_39"); }

    // Opens a conversation from a file with this content.
    bool converse(const Value& talks)
    {
        const std::filesystem::path file = folder.path() / "talks.plist";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // start reads the file.
        std::ofstream(file) << formatPlist(talks);
        // The result of start tells whether a talk was shown; on false the window shows the heart
        // gauge instead.
        const bool shown = scene().addTagged(Contact::create(1), TAG_MODAL).start(file.string());
        wait(0.6f);
        return shown;
    }

    void tapAside() { tapAt(visibleRect().origin() + Vec2{10, 400}); }
};

TEST_F(Characters, WorkersCircleTheirTowerAndVisitorsKeepToTheField)
{
    start(buildFreshTown);
    const Vec2 home = Field::getPosition(kFirstSite);
    Rabit& rabbit = worker();
    auto& sheep = tagged<Friend>(TAG_SHEEP);

    std::set<std::pair<float, float>> corners;
    std::set<std::pair<float, float>> crossings;
    for (int walk = 0; walk < 2000; ++walk) {
        // Taken relative to the tower, so that the corners can be compared as plain offsets.
        const Vec2 corner = rabbit.at(rabbit.getBillPoint()).position() - home;
        corners.emplace(corner.x, corner.y);
        const Vec2 crossing = sheep.at(sheep.getRandomPoint()).position();
        crossings.emplace(crossing.x, crossing.y);
        ASSERT_TRUE((Rect{300, 500, 5700, 3800}).contains(crossing));
    }
    // Comparing the whole set demands two things at once: each of the four corners turned up
    // within the 2000 draws, and no other point did.
    EXPECT_EQ(corners, (decltype(corners){{0, 0}, {300, 175}, {0, 350}, {-300, 175}}));
    EXPECT_GT(crossings.size(), 77U);

    frame();
    // The lower a rabbit stands, the higher its order. Beside site 39, at y 2250, it gets 10006 -
    // 2250 = 7756, against 7566 from Field::siteOrder for the site itself. The order follows the
    // position once a frame has run, hence the frame above.
    EXPECT_EQ(rabbit.localOrder(), static_cast<int>(10006 - rabbit.position().y));
}

TEST_F(Characters, ANewcomerTakesThePathsToTheDoor)
{
    start([] {
        buildFreshTown();
        game().setBuilding(1, 0);
    });
    const struct {
        bool mirrored;
        float seconds;
        Vec2 door;
    } towers[] = {{false, 0.8f, {900, 950}}, {true, 1.2f, {1100, 950}}};

    for (const auto& [mirrored, seconds, door] : towers) {
        game().setBuildingDirection(mirrored, 0);
        random.force({0, 3100}); // from (-200, 4000)
        field().showRabitGoTo(0);
        // The reference keeps the rabbit alive after it has left the stage, so its last position
        // can still be read below.
        const Ref<Rabit> newcomer = refTo(named<Rabit>("rabit"));
        wait(0.5f);
        EXPECT_LT((newcomer->position() - Vec2{600, 1125}).length(), 1);
        // Together with the 0.5 above this stops 0.05 seconds short of the arrival: at 0.75 for
        // the plain tower and 1.15 for the mirrored one. The next 0.1 carries it past, to 0.85 and
        // 1.25.
        wait(seconds - 0.55f);
        EXPECT_TRUE(newcomer->isOnStage());
        wait(0.1f);
        EXPECT_FALSE(newcomer->isOnStage());
        EXPECT_EQ(newcomer->position(), door);
        EXPECT_TRUE(newcomer->isFlippedX());
    }
    // The walk to the door is for show: two newcomers have gone in and the population is what it
    // was.
    EXPECT_EQ(game().getPopulation(), 2);
}

TEST_F(Characters, ATapButtonStopsARabbitAndThePreviewRunsThroughItsClips)
{
    start(buildFreshTown);
    Rabit& rabbit = worker();
    rabbit.setBtn(true);
    // setBtn has just added the button, which makes it the last child.
    tap(*rabbit.children().back(), 1);
    EXPECT_EQ(field().view().zoom(), 1);
    const Vec2 standing = rabbit.position();

    for (std::size_t i = 1; i <= CharaBase::NAMES.size(); ++i) {
        rabbit.collectionTap();
        wait(3);
        // The remainder wraps the last round to the start: with i equal to the number of names,
        // the index is 0, so the preview is back at its first clip.
        EXPECT_EQ(rabbit.clipName(), CharaBase::NAMES.at(i % CharaBase::NAMES.size()));
    }
    EXPECT_EQ(rabbit.position(), standing);

    // The tap had stopped the walking for good; this call sets it off again, and the loop then
    // demands movement in each of 30 seconds.
    rabbit.loopRandomWalk();
    for (int second = 0; second < 30; ++second) {
        const Vec2 before = rabbit.position();
        wait(1);
        EXPECT_NE(rabbit.position(), before);
    }
}

TEST_F(Characters, PettingShowsTheGaugeAndThenGivesTheViewBack)
{
    start(buildFreshTown);
    pet(false);
    EXPECT_EQ(game().getRabit(1).relationship, 2);
    EXPECT_EQ(audio().timesStarted("voice/o_01.mp3"), 1);
    EXPECT_TRUE(hasPicture("main_usa_heart_0.png"));
    EXPECT_FALSE(has("relationship_1"));
    EXPECT_EQ(field().view().zoom(), 1);
    // The view's own origin is left out of the offset, so the rabbit stands that much right of the middle, under the
    // balloon of a talk.
    const Vec2 feet = worker().parent()->toWorld().apply(worker().position());
    EXPECT_NEAR(feet.x, centre().x + visibleRect().x, 1);
    EXPECT_NEAR(feet.y, centre().y + visibleRect().y, 1);
    const Vec2 standing = worker().position();
    EXPECT_TRUE(reads(Utils::format(text("pet_joy"), text("rabit_1"))));
    const auto litDots = [this] {
        int lit = 0;
        scene().forEachDescendant([&lit](const Node& node) {
            const auto* dot = dynamic_cast<const Label*>(&node);
            // Adds 1 for a dot that is on show at full opacity; one that is still fading in does
            // not count yet.
            lit += dot && dot->text() == "●" && dot->isShowing() && dot->opacity() == 255;
        });
        return lit;
    };
    // pet has already let 0.6 seconds go by, so the dots are counted at about 1.6 and 3.6 seconds,
    // and the window has closed by 4.6.
    wait(1);
    EXPECT_EQ(litDots(), 1) << "one a second, till it closes";
    wait(2);
    EXPECT_EQ(litDots(), 3);
    EXPECT_EQ(worker().position(), standing);

    wait(1);
    EXPECT_EQ(field().view().zoom(), 0.5f);
    expectPlainTown();
    // The rabbit stands still during the petting and must take up its walk afterwards; the wait is
    // long because the pause before a walk may be.
    waitUntil([&] { return worker().position() != standing; }, 120);
}

TEST_F(Characters, TheFiftiethHeartIsCelebratedOnceAndCannotBeSkipped)
{
    start([] {
        buildFreshTown();
        // One heart below the fiftieth, so the next petting reaches it. The celebration then comes
        // first, even though the dice ask for a talk.
        game().cheatRelationship49();
    });
    TranslateManager::getInstance()->setRabitName(1, "Biscuit");
    pet(true);
    // This early tap must do nothing; the one a second later closes the celebration.
    tapAside();
    EXPECT_TRUE(reads("Biscuit") && has("effect"));
    wait(1);
    tapAside();
    expectPlainTown();

    pet(true);
    wait(1);
    // The same throw of the dice now gives an ordinary talk, and the sound count stays at 1.
    EXPECT_TRUE(hasPicture("main_usa_balloon.png") && hasPicture("main_usa_heart_5.png"));
    EXPECT_EQ(audio().timesStarted("se/usa_max.mp3"), 1);
}

TEST_F(Characters, AnAnswerGetsItsReplyAndTheRabbitActsBoth)
{
    start(buildFreshTown);
    using Part = Value::Dictionary;
    // A talk is a list whose first part is the rabbit's line; the parts after it are the answers,
    // each with a picture for its button and the reply. The doubled backslash writes the two
    // characters \n into the file, and the label is expected to show a real line break for them.
    const Value talk = Value::List{Part{{"text", "Tea?\\nCake?"}, {"anim", "lose_0"}},
                                   Part{{"png", "main_usa_emo_ad_0.png"}, {"text", "Tea!"}},
                                   Part{{"png", "main_usa_emo_ad_1.png"}, {"text", "Cake!"}, {"anim", "tap_0"}}};
    EXPECT_TRUE(converse(Value::List{talk}));
    const Node& question = *labelled("Tea?\nCake?").parent();
    EXPECT_EQ(worker().clipName(), "lose_0");

    // Buttons count from 0 after the rabbit's line, so button1 is the third part: its text is the
    // reply and its clip, tap_0, takes over from lose_0.
    tap("button1", 0.2f);
    EXPECT_EQ(worker().clipName(), "tap_0");
    EXPECT_EQ((question.position() - labelled("Cake!").parent()->position()).y, 100);
    EXPECT_FALSE(has("button0") || has("button1"));
    tapAside();
    expectPlainTown();
}

// A screen, and whether the rabbit's line can stay at full size on it once it has gone aside.
struct Shape {
    Size screen;
    bool roomForTheLine; // beside the header's counters
};

// Derives from Player directly because the screen's size has to be given on construction. InTown's
// helpers are therefore not at hand, and the test writes and opens its talk itself.
class TalkOnEveryShape : public testing::TestWithParam<Shape>, public Player {
protected:
    TalkOnEveryShape() : Player(GetParam().screen) {}

    // Measures the frame's trimmed rectangle in world coordinates instead of the node's whole box,
    // so an empty margin of a picture does not count as an overlap.
    static Rect drawnBox(const Sprite& sprite) { return sprite.toWorld().bounds(sprite.frame()->trimmed); }
};

// The line rises out of the reply's way and goes aside, clear of the header's counters and of the side buttons; where
// the screen is too narrow for that, it also shrinks.
TEST_P(TalkOnEveryShape, TheLineRisesClearOfTheHeader)
{
    start([] {
        buildFreshTown();
        game().setReceiveLvupBonus(1); // for a button at the top of the side column
    });
    wait(1.1f); // while it slides in
    const Value talk = Value::List{Value::Dictionary{{"text", "Tea?"}},
                                   Value::Dictionary{{"png", "main_usa_emo_ad_0.png"}, {"text", "Tea!"}}};
    const std::filesystem::path file = folder.path() / "talks.plist";
    std::ofstream(file) << formatPlist(Value::List{talk});
    scene().addTagged(Contact::create(1), TAG_MODAL).start(file.string());
    wait(0.6f);
    const auto& question = *dynamic_cast<const Sprite*>(labelled("Tea?").parent());
    const Vec2 before = question.position();
    tap("button0", 0.2f);

    // The reply takes exactly the place that the line had, which is why the line must move.
    EXPECT_EQ(labelled("Tea!").parent()->position(), before);
    EXPECT_EQ(question.position().y - before.y, 100);
    EXPECT_LT(question.position().x, before.x);
    // Compares two truths: full scale is required where there is room, and a changed scale where
    // there is none.
    EXPECT_EQ(question.scale().x == 1, GetParam().roomForTheLine);
    const Rect line = drawnBox(question);
    for (const Ref<Node>& counter : tagged(TAG_HEADER).children()) {
        // Children of the header that are not buttons are passed over.
        if (const auto* button = dynamic_cast<const Button*>(counter.get())) {
            EXPECT_FALSE(drawnBox(*button).overlaps(line)) << describe(*button);
        }
    }
    EXPECT_FALSE(drawnBox(named<Sprite>("lvupbonusbtn")).overlaps(line));
}

// The width alone names each case, so a further screen needs a width of its own: test names within
// a suite must differ.
INSTANTIATE_TEST_SUITE_P(On, TalkOnEveryShape,
                         testing::Values(Shape{kPhone, true}, Shape{kTablet, true}, Shape{kTallPhone, false}),
                         [](const auto& shape) { return fmt::format("{}_wide", shape.param.screen.width); });

TEST_F(Characters, ABrokenConversationShowsTheGaugeInstead)
{
    start(buildFreshTown);
    using Part = Value::Dictionary;
    // Wraps one talk into a file's list. The count form makes exactly one element, so fileOf({})
    // is a file with one empty talk, while Value::List{} is a file with no talk.
    const auto fileOf = [](Value::List talk) { return Value(Value::List(1, Value(std::move(talk)))); };
    // In turn: no talks, a dictionary in place of the list, a talk without parts, a line without
    // text, and an answer without a picture.
    const Value files[] = {Value::List{}, Part{{"text", "no list"}}, fileOf({}), fileOf({Part{{"anim", "tap_0"}}}),
                           fileOf({Part{{"text", "Hello"}}, Part{{"text", "no picture"}}})};
    for (const Value& file : files) {
        EXPECT_FALSE(converse(file));
        EXPECT_TRUE(hasPicture("main_usa_heart_bg.png"));
        EXPECT_FALSE(hasPicture("main_usa_balloon.png"));
        tapAside();
        EXPECT_EQ(windowCount(), 0);
    }
    EXPECT_FALSE(scene().addTagged(Contact::create(1), TAG_MODAL).start("contact/missing.plist"));
    // A file that cannot be found is also logged, once.
    EXPECT_EQ(log.take("contact/missing.plist"), 1U);
}

TEST_F(Characters, ARabbitMayLeaveInTheMiddleOfItsTalk)
{
    start(buildFreshTown);
    pet(true);
    // Arrives while the talk is open. Closing the talk must still restore the zoom, whether or not
    // its rabbit is there to return to.
    send(event::kShowBuilding);
    frame();
    tapAside();
    EXPECT_EQ(field().view().zoom(), 0.5f);
    expectPlainTown();
}

TEST_F(Characters, AVisitorMayLeaveWhileItsOfferIsOpen)
{
    start(buildFreshTown);
    lookAt(tagged(TAG_SHEEP));
    tap("interstitial", 0.6f);
    // Takes the sheep away under its open offer; refusing, reading the reply and closing must all
    // work without it.
    tagged(TAG_SHEEP).removeFromParent();
    frame();
    tap("button1");
    tapAside();
    EXPECT_EQ(field().view().zoom(), 0.5f);
    expectPlainTown();
}

TEST_F(Characters, AFeversResultWaitsForTheTalkToEnd)
{
    start(buildFreshTown);
    tap(tagged(TAG_FEVER_BTN));
    tap(labelled("取消"));
    pet(true);
    wait(kFeverSeconds);
    // The fever has run out by now, but the one window open is still the talk; the result appears
    // once that is closed.
    EXPECT_EQ(windowCount(), 1);
    tapAside();
    EXPECT_TRUE(reads("狂热奖励"));
    back();
    expectPlainTown();
}

TEST_F(Characters, AnOfferPaysWhenWatchedAndRestsFiveMinutesEitherWay)
{
    start(buildFreshTown);
    // text is the stem of three keys: inter_txt is the offer, inter_txt2 the reply to accepting
    // and inter_txt3 the reply to refusing.
    const struct {
        int visitor;
        const char* balloon;
        const char* command;
        int code;
        int gold;
        std::string text;
    } offers[] = {{TAG_SHEEP, "interstitial", "sheepmovie", hostCode::kVisitorInterstitialWatched, 20, "inter_txt"},
                  {TAG_POME, "moviebtn", "huangmovie", hostCode::kVisitorVideoWatched, 100, "movie_txt"}};

    for (const auto& offer : offers) {
        for (const bool accepted : {true, false}) {
            const BigInt before = game().getGold();
            // One second more than the five minutes' rest left by the round before; the frame lets
            // the town notice, and the balloon can be tapped again.
            clock.advance(301);
            frame();
            lookAt(tagged(offer.visitor));
            tap(offer.balloon, 0.6f);
            EXPECT_FALSE(has("interstitial") || has("moviebtn"));
            tapAside();
            // The tap aside has not dismissed the question: an offer needs one of its buttons.
            EXPECT_TRUE(reads(text(offer.text)));

            tap(accepted ? "button0" : "button1");
            if (accepted) {
                EXPECT_EQ(host.commands.back(), offer.command);
                hostAnswers(offer.code);
            }
            EXPECT_TRUE(reads(text(offer.text + (accepted ? "2" : "3"))));
            tapAside();
            hostAnswers(offer.code); // nobody is listening any more
            // Accepting pays once although the host has answered twice; after a refusal the late
            // answer pays nothing.
            EXPECT_EQ(game().getGold(), before + (accepted ? offer.gold : 0));
            EXPECT_FALSE(has(offer.balloon));
            expectPlainTown();
        }
    }
}

TEST_F(Characters, ARewardForAnotherOfferPaysAndLeavesTheWindowAlone)
{
    start(buildFreshTown);
    lookAt(tagged(TAG_SHEEP));
    tap("interstitial", 0.6f);
    // This answer belongs to the other visitor's offer, so the sheep's question must stay open
    // with its buttons.
    hostAnswers(hostCode::kVisitorVideoWatched);
    EXPECT_EQ(game().getGold(), 1200);
    EXPECT_TRUE(reads(text("inter_txt")) && has("button0"));
}

TEST_F(Characters, SomeFriendsKeepToTheirTimeOfDayUntilTheTownIsBuiltAgain)
{
    start(buildFullTown);
    const auto about = [this] {
        std::vector<int> friends;
        for (const int id : {3, 4, 8, 10}) {
            // A friend whose hours are over is transparent, not removed, so the lookup by tag
            // still finds it.
            if (tagged(TAG_FRIEND_BASE + id).opacity() > 0)
                friends.push_back(id);
        }
        return friends;
    };
    EXPECT_EQ(about(), (std::vector{3, 4}));
    // Friend 3 stays throughout. Five hours on, 4 fades and nobody replaces it until the restart
    // brings 10; after five more, 10 fades and the next restart brings 8.
    for (const int expected : {10, 8}) {
        clock.advance(5 * 3600);
        frame();
        EXPECT_EQ(about(), std::vector{3});
        restart();
        EXPECT_EQ(about(), (std::vector{3, expected}));
    }
}

} // namespace
} // namespace test
