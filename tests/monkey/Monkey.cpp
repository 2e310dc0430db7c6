/*
 * Plays the game with random input and checks its rules after each step. play() repeats one cycle:
 * act() draws an input by the weights of the current mood, pause() lets some or no time pass, and
 * the state and the log are checked. From time to time goHome() lifts what is still held, finds
 * the way back to the town and looks for controls that have outlived their screen. Every random
 * choice comes from _dice, so a seed repeats a run only while the number and order of the draws
 * stay the same.
 */
#include "tests/monkey/Monkey.h"

#include "engine/ui/ListView.h"
#include "engine/ui/ZoomView.h"
#include "tests/player/Rules.h"
#include "tests/player/Sight.h"
#include "widgets/Style.h"

#include <span>

namespace test {
using namespace tamro;
namespace {

constexpr std::array kScreens{kPhone, kTallPhone, kTablet};
constexpr int kYear = 365 * kDay;
constexpr int kSpareFinger = 2;
constexpr std::size_t kNotesKept = 40;
constexpr int kInputsPerMood = 150;
constexpr int kInputsPerWayBack = 200; // on average

// Tells by its picture whether a button is one of the two that the mood can avoid as exits.
bool isExit(const Node& control)
{
    const auto* button = dynamic_cast<const Button*>(&control);
    return button && (button->frameName() == "window_x.png" || button->frameName() == "window_button_1.png");
}

} // namespace

// Seed 4, for example, gives the second screen, as 4 % 3 is 1, and Japanese, as it is even. Six
// seeds in a row cover all pairs of screen and language.
Monkey::Monkey(std::uint32_t seed)
    : Player(kScreens.at(seed % kScreens.size()), seed % 2 ? kLanguageEnglish : kLanguageJapanese), _dice(seed)
{
    random.reseed(seed);
}

void Monkey::play(int inputs)
{
    for (_inputCount = 0; _inputCount < inputs; ++_inputCount) {
        // True for the very first input as well, so the list of whims is filled before act() draws
        // from it.
        if (_inputCount % kInputsPerMood == 0)
            changeMood();
        act();
        pause();
        if (runtime().director.hasEnded())
            startAgain();
        checkState();
        const std::string assertion = log.firstAssertion();
        require(assertion.empty(), "{}", assertion);
        // Until the tutorial has ended, the way back is tried only once in 1000 inputs on average
        // instead of once in 200.
        if (oneIn(dataManager().getTutorialEndFlg() ? kInputsPerWayBack : 5 * kInputsPerWayBack))
            goHome();
    }
    goHome();
}

// Starts from the basic weights each time, so moods do not build on one another. Every weight but
// the first is multiplied by 0, 0, 1, 1 or 4: holdControl ends up at 0, 40 or 160. tapControl is
// left at 1000, which keeps the total above zero for the draw in act().
void Monkey::changeMood()
{
    // clang-format off
    _mood.whims = {
        {1000, &Monkey::tapControl},
        { 100, &Monkey::tapAnywhere},
        { 150, &Monkey::tapTwice},
        { 150, &Monkey::tapTwoAtOnce},
        {  40, &Monkey::holdControl},
        {  60, &Monkey::dragAnywhere},
        {  30, &Monkey::pinchAnywhere},
        { 100, &Monkey::moveSpareFinger},
        {  40, &Monkey::turnWheel},
        {  20, &Monkey::typeSomething},
        {  80, &Monkey::pressBack},
        {  20, &Monkey::idle},
        {  60, &Monkey::sendHostCode},
        {  10, &Monkey::springAFever},
        {  30, &Monkey::jumpClock},
        {  40, &Monkey::changeNetwork},
        {   8, &Monkey::visitBackground},
        {   1, &Monkey::startAgain},
    };
    // clang-format on
    for (Whim& whim : std::span(_mood.whims).subspan(1))
        whim.weight *= oneOf({0, 0, 1, 1, 4});
    _mood.patient = oneIn(4);
    _mood.avoidsExits = oneIn(2);
}

void Monkey::act()
{
    // With a text field in focus, three inputs in four go to typing. Otherwise the field would
    // seldom receive more than one.
    if (runtime().director.textFocus() && !oneIn(4))
        return typeSomething();

    int total = 0;
    for (const Whim& whim : _mood.whims)
        total += whim.weight;
    // Walks along the weights until the lot falls inside one. With weights 1000 and 100, a lot of
    // 1050 passes the first, leaves 50 and picks the second. A weight of 0 is always passed over,
    // and a lot below the total cannot run off the end.
    auto whim = _mood.whims.begin();
    for (int lot = below(total); lot >= whim->weight; ++whim)
        lot -= whim->weight;
    (this->*whim->act)();
}

// Faults hide in the moments when a window is opening or closing, so the next input often comes in the same frame.
void Monkey::pause()
{
    // Repeated values act as weights: three times in ten no time passes at all. Comparing with
    // kFrame below is exact because the list holds that same constant.
    const float seconds = oneOf({0.0f, 0.0f, 0.0f, kFrame, kFrame, 0.1f, 0.1f, 0.2f, 0.4f, 0.6f});
    if (_mood.patient && oneIn(2))
        hurry(kSettle);
    else if (seconds == kFrame)
        frame();
    else
        hurry(seconds);
    if (oneIn(16))
        wait(0); // draws
}

void Monkey::goHome()
{
    note("looks for the way back");
    // Takes the place out and clears it in one step, so that moveSpareFinger() will not later lift
    // a finger that is already up.
    if (const auto place = std::exchange(_spareFinger, std::nullopt))
        touch(TouchPhase::Cancelled, *place, kSpareFinger);
    // Answers still held back are let through now, and a frame lets the game deal with them before
    // the way back is sought.
    http().release();
    frame();
    if (runtime().director.hasEnded())
        startAgain();

    findWayBack(*this);
    checkTown(*this);
    // The list holds weak references, so a control that has been freed gives null and is skipped.
    // One that still exists but is off the stage is reported. The list is emptied here, and each
    // round judges only its own controls.
    for (const Weak<Node>& control : std::exchange(_touched, {})) {
        if (const Ref<Node> kept = control.lock(); kept && !kept->isOnStage())
            complain("{} is gone from the screen but not from memory", describe(*kept));
    }
}

void Monkey::note(std::string input)
{
    if (_notes.size() == kNotesKept)
        _notes.pop_front();
    // Keeps the last 1000 seconds of the clock, to fit the column: 1,234,567 ms is written as
    // 234.57 s.
    _notes.push_back(fmt::format("{:6} at {:6.2f} s: {}", _inputCount,
                                 static_cast<double>(clock.epochMilliseconds() % 1'000'000) / 1000, std::move(input)));
}

std::string Monkey::lastInputs() const
{
    std::string lines;
    for (const std::string& line : _notes)
        lines += line + '\n';
    return lines;
}

// --- Aiming

Vec2 Monkey::anywhere()
{
    const Rect& screen = visibleRect();
    const auto within = [this](float length) { return static_cast<float>(below(static_cast<int>(length))); };
    // The braces fix the order of the two draws, x before y. Function arguments would not, and the
    // same seed could then give different places.
    return screen.origin() + Vec2{within(screen.width), within(screen.height)};
}

// Of a few kinds of control, one of the kind that has been chosen least. That is what leads deep into the windows.
Node* Monkey::chooseControl()
{
    // Keyed by text and not by address, so the order of the kinds is the same in each run with the
    // same seed.
    std::map<std::string, std::vector<Node*>> byKind;
    // Even a mood that avoids exits lets them through one time in five. If exits are all there is,
    // the result is otherwise null.
    const bool avoidsExits = _mood.avoidsExits && !oneIn(5);
    for (Node* control : uncoveredControls(scene())) {
        if (!avoidsExits || !isExit(*control))
            byKind[kindOf(*control)].push_back(control);
    }
    if (byKind.empty())
        return nullptr;

    const auto anyKind = [&] { return std::next(byKind.begin(), below(static_cast<int>(byKind.size()))); };
    auto kind = anyKind();
    // Up to three rivals challenge the first pick. Only a kind chosen less often wins, so on a tie
    // the earlier pick stays.
    for (int rivals = below(4); rivals > 0; --rivals) {
        if (const auto rival = anyKind(); _timesChosen[rival->first] < _timesChosen[kind->first])
            kind = rival;
    }
    ++_timesChosen[kind->first];
    return kind->second.at(below(static_cast<int>(kind->second.size())));
}

// Chooses a control, drags it into view if need be, and gives its place.
Vec2 Monkey::aim(std::string_view gesture)
{
    constexpr int kMostSwipes = 4;
    constexpr float kReach = 450;

    Node* chosen = chooseControl();
    if (!chosen) {
        note(fmt::format("{} where there is no control", gesture));
        return anywhere();
    }
    note(fmt::format("{} {}", gesture, describe(*chosen)));
    // The swipes below let the game run, and it may drop the control meanwhile. This reference
    // keeps it alive until its place has been read.
    const Ref<Node> control = refTo(*chosen);
    _touched.push_back(control);

    for (int swipes = 0; swipes < kMostSwipes && control->isOnStage(); ++swipes) {
        const Node* list = control->ancestor<ListView>();
        const Rect view = list ? list->worldBox() : visibleRect();
        const Vec2 place = control->worldBox().centre();
        // Stops once the control's centre is in view, or when it sits in nothing that can be
        // scrolled.
        if (view.contains(place) || !(list || control->ancestor<ZoomView>()))
            break;
        // The finger moves the way the content has to go. A control 1000 to the right of the
        // centre gives -1000, cut to -450, so it takes several swipes to bring in.
        const Vec2 way = view.centre() - place;
        swipe(view.centre(),
              view.centre() + Vec2{std::clamp(way.x, -kReach, kReach), std::clamp(way.y, -kReach, kReach)}, false);
    }
    const Vec2 place = placeOf(*control);
    // A control that stayed out of view is given up for a random place, so the touch still lands
    // on the screen.
    return visibleRect().contains(place) ? place : anywhere();
}

// Moves a tenth of the way first and then the rest. Without a fling the finger rests for 0.3 s
// before it lifts, so that the content is not thrown past its target.
void Monkey::swipe(Vec2 from, Vec2 to, bool fling)
{
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, lerp(from, to, 0.1f));
    touch(TouchPhase::Moved, to);
    if (fling)
        frame();
    else
        hurry(0.3f);
    touch(TouchPhase::Ended, to);
}

// --- Fingers and keys

void Monkey::tapControl()
{
    const Vec2 place = aim("taps");
    touch(TouchPhase::Began, place);
    touch(TouchPhase::Ended, place);
}

void Monkey::tapAnywhere()
{
    const Vec2 place = anywhere();
    note(fmt::format("taps at ({}, {})", place.x, place.y));
    touch(TouchPhase::Began, place);
    touch(TouchPhase::Ended, place);
}

void Monkey::tapTwice()
{
    const Vec2 place = aim("taps twice");
    for (int taps = 0; taps < 2; ++taps) {
        touch(TouchPhase::Began, place);
        touch(TouchPhase::Ended, place);
        if (taps == 0)
            pause();
    }
}

void Monkey::tapTwoAtOnce()
{
    const Vec2 first = aim("puts one finger on");
    // Both places are found before either finger goes down, because aim() may itself swipe.
    const Vec2 second = aim("and another on");
    touch(TouchPhase::Began, first, 0);
    touch(TouchPhase::Began, second, 1);
    pause();
    touch(TouchPhase::Ended, first, 0);
    pause();
    touch(TouchPhase::Ended, second, 1);
}

void Monkey::holdControl()
{
    const Vec2 place = aim("holds");
    touch(TouchPhase::Began, place);
    hurry(oneOf({0.6f, 1.2f, 2.5f}));
    // One hold in five is cancelled, as when the system takes the touch away, and not ended by
    // lifting.
    touch(oneIn(5) ? TouchPhase::Cancelled : TouchPhase::Ended, place);
}

void Monkey::dragAnywhere()
{
    const Vec2 from = aim("drags from");
    const Vec2 to = anywhere();
    swipe(from, to, oneIn(2));
}

void Monkey::pinchAnywhere()
{
    note("pinches");
    std::array places{anywhere(), anywhere()};
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}) {
        if (phase == TouchPhase::Moved) {
            places = {anywhere(), anywhere()};
            // Now and then both fingers meet in one point, which makes the distance between them
            // zero.
            if (oneIn(4))
                places[1] = places[0];
            frame();
        }
        touch(phase, places[0], 0);
        touch(phase, places[1], 1);
    }
}

// Each call does the opposite of the last: the finger goes down, stays through whatever inputs
// follow, and is lifted by the next call or cancelled by goHome().
void Monkey::moveSpareFinger()
{
    if (const auto place = std::exchange(_spareFinger, std::nullopt)) {
        note("lifts the spare finger");
        touch(TouchPhase::Ended, *place, kSpareFinger);
    } else {
        _spareFinger = aim("rests the spare finger on");
        touch(TouchPhase::Began, *_spareFinger, kSpareFinger);
    }
}

void Monkey::turnWheel()
{
    const float notches = oneOf({-30.0f, -3.0f, -1.0f, 0.0f, 0.25f, 1.0f, 30.0f});
    note(fmt::format("turns the wheel by {}", notches));
    runtime().director.wheel(anywhere(), notches);
}

void Monkey::typeSomething()
{
    if (runtime().director.textFocus() && oneIn(2)) {
        // Includes format signs, markup, a line break and characters of several bytes. The last
        // two are not valid UTF-8: a lone 0xff, and a three-byte character without its last byte.
        const auto* text =
            oneOf({"a", "Clover the Great", " ", "%s%n{}", "<&\">", "\n", "兔兔", "🐰", "\xff", "\xe5\x85"});
        note(fmt::format("types \"{}\"", text));
        type(text);
    } else {
        const Key key = oneOf(
            {Key::Enter, Key::Backspace, Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Home, Key::End});
        note(fmt::format("presses key {}", static_cast<int>(key)));
        runtime().director.key(key);
    }
}

void Monkey::pressBack()
{
    note("presses the back key");
    runtime().director.key(Key::Back);
}

// --- The world around the game

void Monkey::idle()
{
    note("idles");
    hurry(oneOf({1.0f, 2.0f, 4.0f, kFeverSeconds}));
}

void Monkey::sendHostCode()
{
    using namespace hostCode;
    // The last two end the game, and take the back key away for the rest of the run.
    const int code = oneIn(60)  ? oneOf<int>({kSaveAndEnd, kHostTakesBackKey})
                     : oneIn(5) ? oneOf<int>({kClearFlag, kShowCameraButton, kShowHappyButton, kSetFlag, 0, -1})
                                : oneOf<int>({kFreeDrawVideoWatched, kVisitorVideoWatched, kVisitorInterstitialWatched,
                                              kFeverVideoWatched});
    note(fmt::format("the host sends {}", code));
    receiveHostCode(code);
}

// A fever hides and shows the controls, and so do the modes. Chance alone seldom brings the two together.
void Monkey::springAFever()
{
    note("the fever recharges, and its video ends");
    // One second more than the wait, so that the fever is ready when the code for its video
    // arrives.
    clock.advance(dataManager().getWaitFeverTime() + 1);
    receiveHostCode(hostCode::kFeverVideoWatched);
}

void Monkey::jumpClock()
{
    const int seconds = oneIn(60) ? oneOf({-60 * kYear, -kYear, kYear, 60 * kYear})
                                  : oneOf({-kDay, -kHour, -60, 60, 200, 400, 400, 400, kHour, 7 * kHour, kDay});
    // In POSIX notation the sign is turned round: UTC-14 is fourteen hours ahead of UTC, and
    // UTC+9:30 is behind it.
    const char* zone = oneOf({"UTC0", "UTC0", "UTC-14", "UTC+9:30"});
    note(fmt::format("the clock jumps by {} s, in the zone {}", seconds, zone));
    // A jump back by 60 years could lead to before 1970, so the clock stops at 0.
    clock.set(std::max<std::int64_t>(clock.epochSeconds() + seconds, 0));
    ManualClock::setTimeZone(zone);
}

void Monkey::changeNetwork()
{
    const std::pair<const char*, FakeHttp::Responder> servers[] = {
        {"answers", FakeHttp::timeService()},
        {"is an hour ahead", FakeHttp::timeService(3600)},
        {"is unreachable", FakeHttp::unreachable()},
        {"fails",
         [](const HttpRequest&) {
             return HttpResponse{false, 503, "busy"};
         }},
        {"talks nonsense",
         [](const HttpRequest&) {
             return HttpResponse{true, 200, R"({"st": [)"};
         }},
    };
    // Half the draws take the first server outright and the rest pick among all five, so the
    // normal one comes up six times in ten.
    const auto& [name, responder] = servers[oneIn(2) ? 0 : below(std::ssize(servers))];
    const bool late = oneIn(2);
    note(fmt::format("late answers arrive, and from now on the server {}{}", name, late ? ", late" : ""));
    http().respond = responder;
    // Old answers are let out before new ones may be held, so none waits through more than one
    // change.
    http().release();
    if (late)
        http().hold();
}

void Monkey::visitBackground()
{
    note("leaves for the background");
    runtime().enterBackground();
    // None, one or two things happen while the game is away. The return to the foreground follows
    // in every case.
    for (int events = below(3); events > 0; --events) {
        (this->*oneOf({&Monkey::sendHostCode, &Monkey::jumpClock, &Monkey::changeNetwork, &Monkey::tapAnywhere}))();
        frame();
    }
    runtime().enterForeground();
}

void Monkey::startAgain()
{
    // A saving restart needs a finished tutorial and a game that is still running, and even then
    // is chosen only three times in four. It also compares the game before and after, while the
    // other way ends the game without saving it here.
    const bool saves = dataManager().getTutorialEndFlg() && !runtime().director.hasEnded() && !oneIn(4);
    note(saves ? "restarts" : "restarts without saving");
    if (saves)
        return restartAndCompare(*this);
    runtime().director.end();
    restart();
}

} // namespace test
