/*
 * Provides the two ways to a free draw: a video, which pays for one middle draw and then cools
 * down for a day, and a point card, whose boxes pay for one draw of their kind. The video's claim
 * is a flag on `Pevmanager` that is also written to the settings, and its cool-down is counted
 * from `_videoRequestedAt`. The point card is built once without content, and `showPointCard`
 * fills it in from the points. Receiving a box resets the points and ends in `loadGacha`, which
 * refreshes the catalog's draw section.
 */
#include "collections/RabitList.h"

#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/scene/ProgressBar.h"
#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/Troubles.h"
#include "widgets/Cards.h"
#include "widgets/Tags.h"

#include <algorithm>

namespace tamro {
namespace {

constexpr Color kYellow{255, 255, 0};

constexpr std::string_view kWatchLabel = "watchLabel";
constexpr std::string_view kCooldownLabel = "cooldownLabel";
constexpr std::string_view kPointCard = "card_bg";
constexpr std::string_view kPointTrack = "frame";
constexpr std::string_view kReceiveButton = "receivebtn";

// The three marks share one tag, so a single mark has to be looked up by its name.
enum PointCardTag { kTrackTag = 1, kBarTag, kMarkTag, kReceiveTag };

// By the kind of draw: how full the point card must be for a free one, and where those are counted.
struct PointBox {
    int percent;
    int (DataManager::*freeDraws)() const;
    void (DataManager::*setFreeDraws)(int);
};

// The position in the table is the kind of draw, and the percentages must rise, because
// `highestBoxReached` turns a count of reached boxes into a position.
constexpr std::array<PointBox, 3> kBoxes{{
    {50, &DataManager::getFreeGacha0, &DataManager::setFreeGacha0},
    {80, &DataManager::getFreeGacha1, &DataManager::setFreeGacha1},
    {100, &DataManager::getFreeGacha2, &DataManager::setFreeGacha2},
}};

// `kNone` before the first box.
int highestBoxReached()
{
    // At 85 percent two boxes are reached, which gives position 1. At 49 percent none is, and the
    // result is `kNone`.
    const int percent = dataManager().getGachaPointPer();
    const auto reached =
        std::ranges::count_if(kBoxes, [percent](const PointBox& box) { return percent >= box.percent; });
    return static_cast<int>(reached) - 1;
}

std::string markName(int box)
{
    return fmt::format("btn{}", box);
}

Modal& openPointWindow(std::string title, std::string_view textKey, float textHeight)
{
    Modal& window = openWindow(TAG_MODAL, {470, 500});
    window.setName(nodeName::kHelpWindow); // so that the back key closes it, and not the catalog behind it
    window.setTitle(std::move(title));
    window.showTitleLine();
    window.getChildLayer().add(caption(textKey, 20)).wrapped(400).aligned(TextAlign::Centre).at(centre(0, textHeight));
    return window;
}

void addBoxPicture(Node& layer, int box, float right)
{
    Sprite& picture = layer.add(Sprite::fromFrame(fmt::format("pointcard_box_{}.png", box))).at(centre(right, -40));
    picture.add(caption("free1", 16)).at(picture.width() / 2, 25);
}

} // namespace

// --- The video

bool RabitList::isPaidByVideo(int kind)
{
    return kind == kGachaMiddle && Pevmanager::getInstance()->freeFlg;
}

// The flag is kept in memory for this run and in the settings for the next, and is flushed at once
// so that a claim outlives a sudden end of the game.
void RabitList::setVideoWatched(bool watched)
{
    Pevmanager::getInstance()->freeFlg = watched;
    Settings::get().set(Pevmanager::kFreeKey, watched);
    flushSettings();
}

void RabitList::readVideoTime()
{
    // `getcd` counts the seconds since the request. Moving the present time back by them gives the
    // moment of the request, from which the countdown can go on without asking again. The 64-bit
    // factor keeps the product from overflowing, which 32 bits would do after about 24 days.
    _videoRequestedAt = Clock::get().epochMilliseconds() - std::int64_t{1000} * Pevmanager::getInstance()->getcd();
}

double RabitList::videoElapsed() const
{
    // If the device's clock is set back, the difference turns negative. Taking 0 instead keeps the
    // wait from growing beyond the full cool-down.
    return std::max(0.0, static_cast<double>(Clock::get().epochMilliseconds() - _videoRequestedAt) / 1000);
}

void RabitList::addVideoButton(Node& layer, Vec2 position)
{
    Button& button = layer.add(Button::fromFrame("window_coin_gold.png")).at(position).named("videoButton");
    button.onTap([this] { requestVideo(); });
    button.add(Sprite::fromFile("kanshipin.png")).at(30, 30).scaled(0.7f);
    button.add(label("观看视频\n免费召唤", 20, kYellow)).at(button.width() / 2 + 20, 30).named(kWatchLabel);
    button.add(label({}, 34, kBlack)).at(button.width() / 2 + 5, 30).named(kCooldownLabel);
    _videoButton = weakTo(button);
    // Has to come before `showVideoState`, which reckons from the time that is read here.
    readVideoTime();
    showVideoState();
}

void RabitList::update(float /*seconds*/)
{
    // Runs on each update, so the countdown moves and the button comes free without any event.
    showVideoState();
}

void RabitList::showVideoState()
{
    // The button lives in a window that may be closed while the catalog goes on updating, so there
    // may be nothing to show.
    Button* button = onStage(_videoButton);
    if (!button)
        return;
    // An hour after the request 82800 seconds are left, and the button is disabled. At 0 or below
    // it can be tapped, and its invitation replaces the countdown.
    const double secondsLeft = kGachaVideoCooldown - videoElapsed();
    const bool available = secondsLeft <= 0;
    button->setEnabled(available);
    button->child(kWatchLabel)->setVisible(available);
    Label& countdown = button->child<Label>(kCooldownLabel)->hidden(available);
    if (!available)
        countdown.setText(Pevmanager::formatTime(static_cast<int>(secondsLeft)));
}

// The cool-down runs from the request, whether or not the video is then watched.
void RabitList::requestVideo()
{
    // The stored time serves later runs, and `_videoRequestedAt` the countdown of this one. Both
    // are set before the video is asked for, so the button is already disabled when it begins.
    Settings::get().set(Pevmanager::kCoolDownKey, Pevmanager::getNowTime());
    flushSettings();
    _videoRequestedAt = Clock::get().epochMilliseconds();
    showVideoState();
    Pevmanager::getInstance()->PevManagerCallJni(command::kFreeMovie);
}

// Runs when the event heard in `init` reports that the video was watched. The flag set here makes
// `isPaidByVideo` true for the middle draw.
void RabitList::PevADOK()
{
    setVideoWatched(true);
    _videoBadge->setVisible(false);
    // The tutorial waits for a button of that window, and has no other way on.
    if (Modal* window = onStage(_drawWindow); window && dataManager().getTutorialEndFlg())
        window->close(true);
}

// --- The point card

int RabitList::freeDraws(int kind)
{
    // Calls the getter that the table holds for this kind. `at` throws for a kind outside the
    // table.
    return (dataManager().*kBoxes.at(kind).freeDraws)();
}

void RabitList::setFreeDraws(int kind, int draws)
{
    (dataManager().*kBoxes.at(kind).setFreeDraws)(draws);
}

void RabitList::addPointCard()
{
    Sprite& card = _page->add(Sprite::fromFile("usalist_card_p_bg.png"));
    card.at(kPageMiddle, kPageHeight - 350).named(kPointCard);
    onTapLocked(card.add(Button::fromFrame("help_icon_1.png")).at(20, 25), showPointHelp);

    Sprite& track =
        card.addTagged(Sprite::fromFile("images/usalist_card_p_bar_bg.png"), kTrackTag).at(200, 25).named(kPointTrack);
    track.addTagged(ProgressBar::bar(frameFromFile("images/usalist_card_p_bar.png"), 0), kBarTag)
        .centred()
        .named(nodeName::kProgress);
    for (int box = 0; box < std::ssize(kBoxes); ++box) {
        // The marks stand in proportion to the track: on one 300 wide they would be at 150, 240
        // and 300. They have no picture until `showPointCard` gives them one.
        const float x = track.width() * static_cast<float>(kBoxes[box].percent) / 100;
        track.addTagged(make<Sprite>(), kMarkTag).at(x, 15).named(markName(box));
    }
}

void RabitList::showPointCard()
{
    Node& track = *_page->child(kPointCard)->child(kPointTrack);
    track.child<ProgressBar>(nodeName::kProgress)->setPercentage(static_cast<float>(dataManager().getGachaPointPer()));
    // With `kNone`, no box compares as reached, so the loop gives each mark the empty picture.
    const int reached = highestBoxReached();
    for (int box = 0; box < std::ssize(kBoxes); ++box)
        track.child<Sprite>(markName(box))
            ->setFrame(box <= reached ? "usalist_card_p_clear.png" : "usalist_card_p_none.png");

    // The button hangs below the highest box reached, so it is made anew for each state. After the
    // points are spent it stays away.
    track.removeChild(kReceiveButton);
    if (reached == kNone)
        return;
    Button& receive = track.addTagged(Button::fromFrame("usalist_card_p_cream.png"), kReceiveTag).named(kReceiveButton);
    receive.at(track.child(markName(reached))->position() - Vec2{0, 20});
    receive.add(caption("receive", 12, kWhite)).centred({0, -23});
    onTapLocked(receive, [this] { showPointBonusWindow(); });
}

void RabitList::showPointHelp()
{
    Node& layer = openPointWindow("POINT CARD", "point_card_txt", 80).getChildLayer();
    layer.add(caption("point_card_txt2", 16, kSalmon)).wrapped(400).aligned(TextAlign::Centre).at(centre(0, -170));
    // The boxes stand at -140, 0 and 140 from the middle.
    for (int box = 0; box < std::ssize(kBoxes); ++box)
        addBoxPicture(layer, box, 140 * static_cast<float>(box - 1));
}

void RabitList::showPointBonusWindow()
{
    Modal& window = openPointWindow("POINT CARD BOX", "point_save", 100);
    Node& layer = window.getChildLayer();
    Sprite& balloon = layer.add(Sprite::fromFrame("pointcard_box_balloon.png")).at(centre(0, 50));
    balloon.add(caption("open_box", 14, kWhite)).at(balloon.width() / 2, 20);
    layer.add(caption("receive_box", 20)).at(centre(0, -150));
    // With no box reached the position would be negative and name no picture, so the first box is
    // shown instead.
    addBoxPicture(layer, std::max(0, highestBoxReached()), 0);

    // The window is not inside the catalog, and may outlast it.
    const auto receive = [self = refTo(*this), &window] {
        // Pays before the window closes. The payment checks the points again by itself.
        self->receivePointBonus();
        window.close(true);
    };
    addCentredButton(window, text("receive"), /*playSound=*/true, receive);
}

// Only the highest box is paid, and it takes all the points.
void RabitList::receivePointBonus()
{
    // The box is determined before the points are cleared. At 85 percent the player gets one
    // middle draw and starts again from 0, so the 5 percent above the box are not carried over. A
    // second call finds no box and pays nothing.
    if (const int box = highestBoxReached(); box != kNone) {
        dataManager().setGachaPoint(0);
        setFreeDraws(box, freeDraws(box) + 1);
    }
    loadGacha();
}

} // namespace tamro
