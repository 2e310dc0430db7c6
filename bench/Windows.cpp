/*
 * Times the opening of windows, and a change of language, in a full town. An Approach plays up to
 * the control that opens a window and returns it untapped; `/` chains approaches through nested
 * windows. open() runs the approach off the clock, then times the tap on what it returned. The
 * tables pair each approach with a name, and are registered as benchmarks while the program
 * starts.
 */
#include "bench/DrawnGame.h"
#include "bench/Timings.h"
#include "hud/UIHeader.h"
#include "hud/UILayer.h"
#include "services/TranslateManager.h"
#include "tests/player/Collections.h"
#include "tests/towns/Towns.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Tags.h"

namespace bench {
namespace {
using namespace tamro;

// Something behind every side button.
void buildFullTownWithOffers()
{
    test::buildFullTown();
    DataManager& game = dataManager();
    game.lvup();
    game.lvupRabit(1);
    game.cheatRelationship49();
    game.cheatAllMail();
}

// Plays up to the control that opens a window, and gives that control.
using Approach = std::function<Node&(DrawnGame&)>;

Approach named(const char* name)
{
    // The search runs when the approach is called, as no game exists yet when the tables are
    // built. Only the pointer is kept, so the name must outlive the approach, as a literal does.
    return [name](DrawnGame& game) -> Node& { return game.named(name); };
}

Approach tagged(int tag)
{
    return [tag](DrawnGame& game) -> Node& { return game.tagged(tag); };
}

Approach picture(const char* frame)
{
    return [frame](DrawnGame& game) -> Node& { return game.picture(frame); };
}

Approach labelled(const char* key)
{
    // The key is turned into text at the call, so it matches the language the game is then in.
    return [key](DrawnGame& game) -> Node& { return game.labelled(text(key)); };
}

// `inner`, within the window that `outer` opens.
Approach operator/(Approach outer, Approach inner)
{
    // The inner control is looked for only after the outer one is tapped, since its window must be
    // open first. For example, `kTower / named("worker2")` taps the build button, then buill_39,
    // and returns worker2 for the caller to tap.
    return [outer = std::move(outer), inner = std::move(inner)](DrawnGame& game) -> Node& {
        game.tap(outer(game), 1.5f);
        game.drawFrame();
        return inner(game);
    };
}

Node& exchangeButton(DrawnGame& game)
{
    return *game.tagged(TAG_UI).child(TAG_EXCHANGE_BTN);
}

Node& towerWithoutIncome(DrawnGame& game)
{
    // Runs anew before each opening, so income that has come in since the last one is taken too.
    dataManager().receiveIncome(test::kFirstSite);
    Main::running()->field().centreOn(test::kFirstSite, false);
    return game.named(fmt::format("buillbtn_{}", test::kFirstSite));
}

void lookAt(const Node& onField)
{
    ZoomView& view = Main::running()->field().view();
    // Solves offset + position * zoom = centre. With the centre at (300, 500), a node at (100,
    // 200) and zoom 0.5, the offset is (250, 400). The position must be in the field's own
    // coordinates.
    view.setOffset(visibleRect().size().centre() - onField.position() * view.zoom());
}

Node& postOffice(DrawnGame& game)
{
    Node& post = game.picture("bg_post.png");
    lookAt(post);
    return post;
}

Node& heartBalloon(DrawnGame& game)
{
    dataManager().spawnRelationship();
    // The balloon is looked for only after a frame has let the field take up the new state.
    game.frame();
    Node& balloon = *game.lookFor([](const Node& node) { return node.name().starts_with("relationship_"); });
    // The balloon's position counts from its parent, so the view is centred on the parent.
    lookAt(*balloon.parent());
    return balloon;
}

void closeAll(DrawnGame& game)
{
    constexpr int kDeepest = 5;
    // The limit ends the loop even if a window ignores the back key.
    for (int i = 0; i < kDeepest && game.windowCount() > 0; ++i)
        game.back(DrawnGame::kUnlocked);
}

// Opening is the tap, building the window, and the whole frame that first shows it. `first_ms` is the first time
// after a launch, and `then_ms` the slowest frame while that first window pops in and fills up.
void open(benchmark::State& state, const Approach& approach)
try {
    // Each benchmark launches its own game, so that its first opening finds nothing left over from
    // another window's.
    DrawnGame game(buildFullTownWithOffers);
    Timings openings;
    Timings afterwards;
    int framesToWatch = 60;
    for ([[maybe_unused]] auto iteration : state) {
        Node& control = approach(game);
        game.scrollIntoView(control);
        game.drawFrame();
        // Taken after the scrolling, which can move the control.
        const Vec2 place = game.placeOf(control);
        const int windows = game.windowCount();
        const Seconds time = openings.measure([&] {
            game.touch(TouchPhase::Began, place);
            game.touch(TouchPhase::Ended, place);
            game.drawFrame();
        });
        state.SetIterationTime(time.count());
        // Without this, a tap that opened nothing would pass for a very quick opening.
        if (game.windowCount() <= windows)
            throw std::runtime_error("no window opened");
        // The count is not reset between rounds, so the first round uses up all 60 frames and
        // later ones skip the loop.
        for (; framesToWatch > 0; --framesToWatch)
            afterwards.measure([&] { game.drawFrame(); });
        game.wait(DrawnGame::kUnlocked);
        // The next approach starts from the bare town.
        closeAll(game);
    }
    state.counters["first_ms"] = openings.firstMs();
    state.counters["median_ms"] = openings.medianMs();
    state.counters["then_ms"] = afterwards.slowestMs();
} catch (const std::runtime_error& lost) {
    // The game is already destroyed here, but `state`, a parameter, is still alive. One lost
    // window thus skips its own benchmark and the rest still run.
    state.SkipWithError(lost.what());
}

// Initialised from top to bottom, so an approach must stand above those built from it, and the
// tables above kRegistered.
const Approach kCatalog = tagged(TAG_RABIT_BTN);
const Approach kRabbitCard = kCatalog / named("rabit_0");
const Approach kTowerList = tagged(TAG_BUILD_BTN);
const Approach kTower = kTowerList / named("buill_39");

const std::pair<const char*, Approach> kWindows[] = {
    {"catalog", kCatalog},
    {"help", kCatalog / picture("help_icon_0.png")},
    {"draw", kCatalog / named("gacha2")},
    {"rabbit", kRabbitCard},
    {"letters", kRabbitCard / picture("usa_data_clip_letter.png")},
    {"rename", kRabbitCard / picture("usa_data_edit.png")},
    {"towers", kTowerList},
    {"tower", kTower},
    {"dismantle", kTower / picture("tower_data_delete.png")},
    {"popup", towerWithoutIncome},
    {"information", tagged(TAG_LV_BTN)},
    {"profile", tagged(TAG_LV_BTN) / labelled("friend_0")},
    {"settings", tagged(TAG_SETTING_BTN)},
    {"exchange", exchangeButton},
    {"achievements", named("missionbtn")},
    {"daily", named("daylymissionbtn")},
    {"fever", tagged(TAG_FEVER_BTN)},
    {"post", postOffice},
    {"picker", kTower / named("worker2")},
    {"login", named("loginbonus")},
};

// These can be opened only once.
const std::pair<const char*, Approach> kRewards[] = {
    {"petting", heartBalloon},      {"rabbitReward", named("RabitLvupBtn")}, {"levelBonus", named("lvupbonusbtn")},
    {"gift", named("presentsbtn")}, {"newspaper", named("newsbtn")},         {"review", named("reviewbtn")},
};

[[maybe_unused]] const bool kRegistered = [] {
    const auto add = [](const char* name, const Approach& approach) {
        return benchmark::RegisterBenchmark(fmt::format("open/{}", name).c_str(), open, approach);
    };
    // Of nine openings the median is the fifth fastest, at index (9 - 1) * 50 / 100 = 4. A reward
    // has one opening, so its first and median times are equal.
    for (const auto& [name, approach] : kWindows)
        add(name, approach)->Apply(selfTimed<9>);
    for (const auto& [name, approach] : kRewards)
        add(name, approach)->Apply(selfTimed<1>);
    return true;
}();

// From the tap to the first whole frame of the town in the other language.
void changeOfLanguage(benchmark::State& state)
{
    DrawnGame game(test::buildFullTown);
    Timings changes;
    for ([[maybe_unused]] auto iteration : state) {
        game.tap(game.tagged(TAG_SETTING_BTN));
        // Found before the clock starts, so that neither opening the settings nor the search
        // counts.
        const Vec2 place = game.placeOf(game.picture("setting_language_0.png"));
        const Seconds time = changes.measure([&] {
            game.touch(TouchPhase::Began, place);
            game.touch(TouchPhase::Ended, place);
            // Draws at least once, then goes on for as long as no main scene is running.
            do
                game.drawFrame();
            while (!Main::running());
        });
        state.SetIterationTime(time.count());
        game.wait(DrawnGame::kUnlocked);
    }
    state.counters["first_ms"] = changes.firstMs();
    state.counters["median_ms"] = changes.medianMs();
}
BENCHMARK(changeOfLanguage)->Apply(selfTimed<9>);

} // namespace
} // namespace bench
