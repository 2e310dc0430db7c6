/*
 * Gives the field's visitors their looks, hours and clips, and lets two of them offer an
 * advertisement. Every frame, a sheep or pomeranian created for offers checks whether its balloon
 * should be up, and a tap on the balloon opens a Contact window. Both offers run through the same
 * two functions, which take all differences from an Offer record.
 */
#include "town/Friend.h"

#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/Utils.h"
#include "town/Contact.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// A friend who is only about while the light is that of the hour given.
struct Habit {
    std::string_view look;
    int hour;
};
// A look that isn't listed here is about at every hour.
constexpr std::array kHabits{Habit{"04", 12}, Habit{"10", 17}, Habit{"08", 0}};

} // namespace

// The member pointers let one piece of code ask whether an offer is due and fill its window.
struct Friend::Offer {
    std::string_view balloonName;
    std::string_view balloonPicture;
    const char* voice;
    bool (DataManager::*isDue)() const;
    void (Contact::*show)();
};

const Friend::Offer Friend::kInterstitial{"interstitial", "chara_balloon_admove_2.png", voice::kSheep,
                                          &DataManager::isShowInterstitial, &Contact::interstital};
const Friend::Offer Friend::kMovie{"moviebtn", "chara_balloon_admove.png", voice::kPomeranian,
                                   &DataManager::isShowMovie, &Contact::movie};

// Pads to two digits, so friend 4 becomes "04", the form that the habits and kPome are compared
// with.
std::string Friend::lookOf(int id)
{
    return fmt::format("{:02}", id);
}

std::string Friend::skeletonFiles(std::string_view look)
{
    return fmt::format("spine/talk_{}", look);
}

Friend::Friend(const std::string& name, float scale, bool adOffer)
    : CharaBase(skeletonFiles(name), scale, NAMES, kNone), _look(name), _adOffer(adOffer)
{}

void Friend::changeTimeColor(int hour)
{
    CharaBase::changeTimeColor(hour);
    // Compares light, not hours: look "10" stays visible at any hour whose time colour equals that
    // of 17. Nothing here restores the opacity afterwards.
    const auto habit = std::ranges::find(kHabits, _look, &Habit::look);
    if (habit != kHabits.end() && Utils::getTimeColor(habit->hour) != Utils::getTimeColor(hour))
        setOpacity(0);
}

void Friend::startAnimation()
{
    const bool isSheep = _look == kSheep;
    if (state() == State::Idle)
        playAny("idle_", isSheep ? 1 : kIdleClips);
    else if (state() == State::Walk)
        playAny("walk_", isSheep ? 2 : 1);
}

void Friend::update(float seconds)
{
    CharaBase::update(seconds);
    if (_adOffer && _look == kSheep)
        showInterstitialBtn();
    else if (_adOffer && _look == kPome)
        showMovieBtn();
}

void Friend::showInterstitialBtn()
{
    showOfferBalloon(kInterstitial);
}

void Friend::showMovieBtn()
{
    showOfferBalloon(kMovie);
}

void Friend::showInterstital()
{
    openOffer(kInterstitial);
}

void Friend::showMovie()
{
    openOffer(kMovie);
}

// Being due matters only for adding a balloon. One already up stays until it is tapped or a window
// opens. The handler may keep a reference to the offer because both offers are static.
void Friend::showOfferBalloon(const Offer& offer)
{
    if (isWindowOpen())
        removeChild(offer.balloonName);
    else if (!child(offer.balloonName) && (dataManager().*offer.isDue)())
        addBalloon(offer.balloonPicture, offer.balloonName, [this, &offer] { openOffer(offer); });
}

void Friend::openOffer(const Offer& offer)
{
    playVoice(offer.voice);
    removeChild(offer.balloonName);

    Contact& window = runningScene().addTagged(Contact::create(kNone), TAG_WINDOW);
    window.setTapClose(false);
    (window.*offer.show)();
    attend(window);
    standInView();
    stay();
}

} // namespace tamro
