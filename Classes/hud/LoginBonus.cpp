#include "hud/LoginBonus.h"

#include "engine/actions/Actions.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "widgets/Controls.h"
#include "widgets/Error.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kStamp = "login_stamp.png";

// A place in one of the card's columns.
Vec2 onCard(int day, Vec2 place)
{
    return place + Vec2{77 * static_cast<float>(day), 0};
}

} // namespace

void LoginBonus::init()
{
    Modal::init();
    setName("LoginBonus");
}

void LoginBonus::createWindow()
{
    const Vec2 middle = centre(0, -100);
    createWindow({470, 450}, middle, /*closable=*/true);
    addCard();
    addPresent();
    _buttonsAt = middle + Vec2{0, -205};
    addButtons();

    Layer& content = getChildLayer();
    addLine(content, centre(0, -90));
    content.add(caption("login_bonus", 30)).at(centre(0, -60));
    content.add(caption("login_bonus2", 24)).at(centre(0, -120));
}

void LoginBonus::addCard()
{
    _card = Sprite::fromFile("login_card.png");
    getChildLayer().add(_card).at(centre(0, -200));
    for (int day = 0; day < kLoginCardDays; ++day) {
        _card->add(label(std::to_string(DataManager::getLoginBonusGoldNum(day)), 18)).at(onCard(day, {67, 16}));
        if (day < dataManager().getLoginBonusDay())
            _card->add(Sprite::fromFrame(kStamp)).at(onCard(day, {45, 40}));
    }
}

void LoginBonus::addPresent()
{
    Sprite& present = getChildLayer().add(Sprite::fromFrame("login_present.png")).at(centre(0, 120));
    _amount = label(std::to_string(DataManager::getLoginBonusGoldNum(dataManager().getLoginBonusDay())), 30);
    present.add(_amount).at(present.width() / 2, 218);
    addSparkle(present);
}

void LoginBonus::addButtons()
{
    const Vec2 position = _buttonsAt;
    const bool due = dataManager().canReceiveLoginBonus();
    _receiveBtn = Button::fromFrame(kYesPicture);
    getChildLayer().add(_receiveBtn).at(position).named("receive").withDisabledFrame("window_button_2.png");
    _receiveBtn->add(caption(due ? "receive" : "received", 30, kCream)).centred();
    _receiveBtn->onTap([this] { ask(/*multiplier=*/1); }).setEnabled(due);

    // Twice the gold for a video: not on offer yet.
    _doubleBtn = Button::fromFrame(kYesPicture);
    getChildLayer().add(_doubleBtn).at(position + Vec2{128, 0}).named("double").hidden();
    _doubleBtn->add(caption("2x", 30, kCream)).centred();
    _doubleBtn->add(Sprite::fromFrame("window_button_pop_ad.png")).at(_doubleBtn->width() - 15, 95);
    _doubleBtn->onTap([this] { ask(/*multiplier=*/2); }).setEnabled(false);
}

// The 2x button's own place lies over the receive button, which is as wide as every window's; once it is on offer,
// the two stand side by side instead.
void LoginBonus::offerDouble()
{
    constexpr float kApart = 100; // from the middle to each, which leaves a gap as wide as a button's margin
    _doubleBtn->hidden(false).setEnabled(true);
    _receiveBtn->setPosition(_buttonsAt - Vec2{kApart, 0});
    _doubleBtn->setPosition(_buttonsAt + Vec2{kApart, 0});
}

// A window asks only once. To try again after a failed check, the player opens another.
void LoginBonus::ask(int multiplier)
{
    if (!dataManager().canReceiveLoginBonus())
        return;
    _receiveBtn->setEnabled(false);
    _doubleBtn->setEnabled(false);
    withClockChecked(*this, [this, multiplier] {
        if (multiplier > 1 && Pevmanager::getInstance()->loginExtraFlg)
            showVideoWait();
        else if (dataManager().canReceiveLoginBonus())
            receive(multiplier);
    });
}

void LoginBonus::receive(int multiplier)
{
    const int day = dataManager().getLoginBonusDay();
    const int gold = DataManager::getLoginBonusGoldNum(day) * multiplier;
    _amount->setText(std::to_string(gold));
    send(event::kAddGold, gold);
    dataManager().receiveLoginBonus();

    Sprite& stamp = _card->add(Sprite::fromFrame(kStamp)).at(onCard(day, {50, 40})).scaled(2);
    stamp.run(sequence(scaleTo(0.3f, 1), call([] { play(sound::kDailyStamp); }), after(1, [this] { close(true); })));
}

void LoginBonus::showVideoWait()
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({470, 300}, /*closable=*/true);
    window.getChildLayer().add(caption("movie_wait", 20)).aligned(TextAlign::Centre).at(centre());
}

} // namespace tamro
