#include "town/Contact.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// Places, from the centre of the screen
constexpr Vec2 kBalloonPlace{100, 250};
constexpr Vec2 kLoneGaugePlace{100, 200};
constexpr Vec2 kLeftChoice{40, -100};
constexpr Vec2 kRightChoice{170, -100};
constexpr float kLift = 100; // of the line's balloon, when the answer takes its place

constexpr std::string_view kFirstChoice = "button0";
constexpr std::string_view kSecondChoice = "button1";
constexpr std::string_view kSpeechBalloon = "main_usa_balloon.png";
constexpr int kGaugeTag = 2;
constexpr float kOverCharacter = kOverDimming + 1; // a global order: long ears must not hide the words
constexpr float kBalloonInset = 36;                // from the top and the foot of the picture to the bubble
constexpr float kSideColumnEnd = 64;               // from the screen's left edge: the side buttons
constexpr float kGap = 6;

constexpr float kSmallestLine = 0.7f; // of its size, where the screen is narrow

struct Lift {
    float left = 0; // how far
    float scale = 1;
};

// Where a balloon must go, once lifted, for its bubble to keep clear of the header's counters, without going over the
// side buttons. Going left suffices if there is room; else the line, which is the older one, also shrinks a little.
// If even that cannot clear them, it only rises.
Lift liftClearOfCounters(const Node& balloon)
{
    const Node* header = runningScene().child(TAG_HEADER);
    if (!header)
        return {};
    Rect bubble = balloon.worldBox();
    bubble = {bubble.x, bubble.y + kBalloonInset + kLift, bubble.width, bubble.height - 2 * kBalloonInset};
    float end = bubble.right(); // where the bubble must end, at most
    for (const Ref<Node>& counter : header->children()) {
        const Rect box = counter->worldBox();
        if (dynamic_cast<const Button*>(counter.get()) && box.overlaps(bubble))
            end = std::min(end, box.x - kGap);
    }
    const float start = visibleRect().x + kSideColumnEnd;
    if (end - bubble.width >= start)
        return {bubble.right() - end, 1};
    const float scale = (end - start) / bubble.width;
    if (scale < kSmallestLine)
        return {};
    // It shrinks about its middle.
    return {bubble.centre().x - (start + end) / 2, scale};
}

// The view is still on its way to the character.
void appearSoon(Node& node)
{
    node.setVisible(false);
    node.run(sequence(delay(0.5f), show()));
}

void pulse(Node& heart, int times)
{
    heart.run(repeat(times, sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1))));
}

// A talk is a line and then its answers.
bool isWellFormed(const Value::List& talk)
{
    const auto has = [](std::string_view key) {
        return [key](const Value& part) { return part[key].is<std::string>(); };
    };
    return !talk.empty() && std::ranges::all_of(talk, has("text")) &&
           std::all_of(talk.begin() + 1, talk.end(), has("png"));
}

} // namespace

struct Contact::Offer {
    std::string_view question;
    std::string_view thanks;
    std::string_view regret;
    const char* command;
    void (DataManager::*startCoolDown)();
    int gold;
};

const Contact::Offer Contact::kInterstitial{
    "inter_txt", "inter_txt2", "inter_txt3", command::kSheepMovie, &DataManager::resetInterstitial, 20};
const Contact::Offer Contact::kMovie{
    "movie_txt", "movie_txt2", "movie_txt3", command::kHuangMovie, &DataManager::resetMovie, 100};

void Contact::init()
{
    Modal::init();
    setEneableCloseAnimation(false);
    // A frame of no size: every tap is outside it.
    getChildLayer().add(Group::create()).named(nodeName::kFrame);
    hear(event::kVisitorVideoWatched, [this] { PevADOK(); });
    hear(event::kVisitorInterstitialWatched, [this] { PevADOK1(); });
}

// --- Pieces

Label& Contact::addBalloon(std::string_view picture, std::string words)
{
    Sprite& balloon = getChildLayer().add(Sprite::fromFrame(picture)).raised(kOverCharacter);
    const Vec2 place = centre() + kBalloonPlace;
    balloon.at(std::min(place.x, visibleRect().right() - kGap - balloon.width() / 2), place.y);
    return balloon.add(label(std::move(words), 20)).wrapped(250).aligned(TextAlign::Centre).centred();
}

Button& Contact::addChoice(std::string_view picture, std::string_view name, Vec2 place)
{
    Button& button = getChildLayer().add(Button::fromFrame(picture)).named(name).at(centre() + place);
    appearSoon(button);
    return button;
}

void Contact::removeChoices()
{
    getChildLayer().removeChild(kFirstChoice);
    getChildLayer().removeChild(kSecondChoice);
}

// Gives the heart, which is inside the gauge.
Sprite& Contact::addHeartGauge(Vec2 place)
{
    Sprite& gauge =
        getChildLayer().addTagged(Sprite::fromFrame("main_usa_heart_bg.png"), kGaugeTag).at(centre() + place);
    appearSoon(gauge.raised(kOverCharacter));
    const int level = DataManager::getHertNo(dataManager().getRabit(_no).relationship);
    return gauge.add(Sprite::fromFrame(fmt::format("main_usa_heart_{}.png", level))).at(gauge.width() / 2, 35);
}

// --- Hearts

void Contact::joy()
{
    pulse(addHeartGauge(kLoneGaugePlace).raised(kOverCharacter + 1), 5);
}

void Contact::closeByItself(float seconds)
{
    constexpr float kDotSpacing = 22;
    constexpr int kUnlit = 90;

    Layer& content = getChildLayer();
    const Vec2 below{centre().x + kLoneGaugePlace.x, centre().y - 50}; // the character's feet
    const std::string words = Utils::format(text("pet_joy"), TranslateManager::getInstance()->getRabitName(_no));
    Label& note = content.add(label(words, 20, kWhite)).aligned(TextAlign::Centre).at(below).raised(kOverCharacter);
    appearSoon(note);

    const int dots = std::max(1, static_cast<int>(seconds) - 1); // and with the last second it goes
    for (int i = 0; i < dots; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(dots - 1) / 2) * kDotSpacing;
        Label& dot = content.add(label("●", 14, kWhite)).at(below + Vec2{x, -45}).faded(kUnlit);
        appearSoon(dot.raised(kOverCharacter));
        dot.run(sequence(delay(static_cast<float>(i + 1)), fadeIn(0.2f)));
    }
    run(after(seconds, [this] { close(true); }));
}

void Contact::maxRelationshop()
{
    play(sound::kUsaMax);
    setTapClose(false);
    joy();

    const auto celebrate = [this] {
        Layer& content = getChildLayer();
        content.removeChild(kGaugeTag);
        const std::string message = Utils::format(text("r_max"), TranslateManager::getInstance()->getRabitName(_no));
        content.add(label(message, 20, kWhite))
            .aligned(TextAlign::Centre)
            .at(centre() + kBalloonPlace)
            .raised(kOverCharacter);
        content.add(Particles::create("particles/particle_love.plist")).named("effect").at(centre(100, 50));
    };
    run(sequence(after(1, celebrate), after(1, [this] { setTapClose(true); })));
}

// --- Conversations

bool Contact::start(const std::string& file)
{
    const Value talks = loadPlist(file);
    return showTalk(talks.asList(), roll(std::max(1, static_cast<int>(talks.asList().size()))));
}

bool Contact::start(const std::string& file, int index)
{
    return showTalk(loadPlist(file).asList(), index);
}

bool Contact::showTalk(const Value::List& talks, int index)
{
    if (index < 0 || index >= std::ssize(talks) || !isWellFormed(talks[index].asList())) {
        LOG_WARNING("rabbit {} has no well-formed talk {}", _no, index);
        joy();
        return false;
    }
    const Value::List& talk = talks[index].asList();
    Node& question = *addBalloon(kSpeechBalloon, withLineBreaks(talk[0]["text"])).parent();
    appearSoon(question);
    scheduleOnce("emotion_delay", 0.1f, [this, clip = talk[0]["anim"].asString()] { act(clip); });

    Sprite& heart = addHeartGauge({200, 180});
    if (talk.size() == 1)
        pulse(heart, 6);
    if (talk.size() > 1)
        addAnswer(talk[1], kFirstChoice, kLeftChoice, question, heart);
    if (talk.size() > 2)
        addAnswer(talk[2], kSecondChoice, kRightChoice, question, heart);
    return true;
}

void Contact::addAnswer(const Value& answer, std::string_view name, Vec2 place, Node& question, Node& heart)
{
    onClickLocked(addChoice(answer["png"].asString(), name, place), [this, answer, &question, &heart] {
        // Out of the answer's way, and to the side if the header is in the way.
        const Lift lift = liftClearOfCounters(question);
        question.run(spawn(moveBy(0.1f, {-lift.left, kLift}), scaleTo(0.1f, lift.scale)));
        addBalloon(kSpeechBalloon, withLineBreaks(answer["text"]));
        removeChoices();
        act(answer["anim"].asString());
        pulse(heart, 3);
    });
}

void Contact::act(const std::string& clip) const
{
    if (!clip.empty())
        send(event::emotion(_no), clip);
}

// --- Offers

void Contact::interstital()
{
    showOffer(kInterstitial);
}

void Contact::movie()
{
    showOffer(kMovie);
}

void Contact::PevADOK()
{
    payFor(kMovie);
}

void Contact::PevADOK1()
{
    payFor(kInterstitial);
}

void Contact::showOffer(const Offer& offer)
{
    _offer = &offer;
    _offerLabel = refTo(addBalloon("main_usa_balloon_ad.png", text(offer.question)));
    appearSoon(*_offerLabel->parent());

    onTapLocked(addChoice("main_usa_emo_ad_0.png", kFirstChoice, kRightChoice),
                [&offer] { Pevmanager::getInstance()->PevManagerCallJni(offer.command); });
    onClickLocked(addChoice("main_usa_emo_ad_1.png", kSecondChoice, kLeftChoice), [this, &offer] {
        (dataManager().*offer.startCoolDown)();
        concludeOffer(offer.regret);
    });
}

void Contact::payFor(const Offer& offer)
{
    (dataManager().*offer.startCoolDown)();
    play(sound::kClick);
    send(event::kAddGold, offer.gold);
    if (_offer == &offer)
        concludeOffer(offer.thanks);
}

void Contact::concludeOffer(std::string_view textKey)
{
    _offerLabel->setText(text(textKey));
    removeChoices();
    setTapClose(true);
}

} // namespace tamro
