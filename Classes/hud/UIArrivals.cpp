/*
 * Shows what arrives in the town: the gift box, the newspaper, letters and visitors. The gift,
 * newspaper and visitor windows read what is waiting when they open, and hand it over only when
 * their button is tapped. The first two share one layout and differ in a table entry and in the
 * callback that does the receiving. A letter is different: it counts as received as soon as it is
 * opened, and closing its card changes nothing more.
 */
#include "hud/UILayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "hud/Pieces.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// The gift box and the newspaper come in the same window.
struct Delivery {
    const char* title;
    std::string_view picture;
    std::string_view rewardIcon;
    std::string_view flavourKey; // before its number
    const char* helpKey;
};

constexpr Delivery kGift{"特殊奖励", "bonus_window_rb0.png", "bonus_window_coin_silver.png", "special_txt_", "help_2"};
constexpr Delivery kNewspaper{"新闻", "bonus_window_rb1.png", "bonus_window_usa.png", "news_txt_", "help_1"};
constexpr Size kDeliverySize{470, 450};
constexpr int kFlavourCount = 3;

// The window and its button are told to be silent because receiving brings its own sound: the
// newspaper's is played in its callback, and the coins' by the header when it adds them.
void showDelivery(Modal& window, const Delivery& delivery, std::string amount, std::function<void()> receive)
{
    window.setCloseSE(false);
    // The callback runs before the window closes, while the window is still whole.
    addCentredButton(window, text("receive"), /*playSound=*/false, [&window, receive = std::move(receive)] {
        receive();
        window.close(true);
    });
    window.setTitle(delivery.title);

    Layer& content = window.getChildLayer();
    addLine(content, centre(0, 120)).named("detailline");
    content.add(Sprite::fromFrame(delivery.picture)).at(centre(-150, 40));
    Sprite& panel = content.add(Sprite::fromFrame("bonus_window_bg.png")).at(centre(0, -80));
    panel.add(Sprite::fromFrame(delivery.rewardIcon)).centred();
    content.add(label(std::move(amount), 30)).anchored(anchor::kRight).at(centre(70, -90));
    // The text is picked anew each time a window opens.
    Label& flavour = content.add(label(numberedText(delivery.flavourKey, roll(kFlavourCount)), 20));
    flavour.wrapped(250).anchored(anchor::kTopLeft).at(centre(-50, 90));
    addHelpButton(content, centre(-180, 160), delivery.helpKey);
}

// Asks for the waiting visitor again at the tap instead of taking the id from the window. If none
// is waiting by then, nobody is added and only the save takes place.
void welcomeVisitor()
{
    if (const int id = dataManager().canSpwnFriend(); id != kNone) {
        dataManager().setFriend(id);
        send(event::kShowFriends);
    }
    dataManager().save();
}

} // namespace

void UI::showPresentWindow()
{
    // Read once and captured, so the number on show is the number paid.
    const int coins = dataManager().getSpecialBonus();
    Modal& window = openRewardWindow(TAG_MODAL, kDeliverySize, centre());
    showDelivery(window, kGift, Utils::formatNumber(coins), [this, coins] {
        dataManager().receiveBox();
        showPresentsBtn();
        dataManager().addDailyMissionValue(kMissionBox);
        // Sent to the header instead of added here, because the header both changes the purse and
        // rolls its counter.
        send(event::kAddCoin, coins);
        dataManager().save();
    });
}

void UI::showNewsWindow()
{
    const int newcomers = dataManager().getNewsBonus();
    Modal& window = openRewardWindow(TAG_MODAL, kDeliverySize, centre());
    showDelivery(window, kNewspaper, std::to_string(newcomers), [this, newcomers] {
        play(sound::kNewspaperExp);
        dataManager().receiveNewsPapar();
        showNewsBtn();
        dataManager().addDailyMissionValue(kMissionNews);
        dataManager().addPopulation(newcomers);
        // The population is already in DataManager, so it can be saved before the event, which
        // only makes the header draw it.
        dataManager().save();
        send(event::kShowPopulation);
    });
}

void UI::showMailBtn()
{
    // Called again by every refresh. A button that is already there is left alone, so its mark
    // goes on blinking without a restart.
    if (!dataManager().canReceiveMail()) {
        removeChild(TAG_MAIL_BTN);
    } else if (!child(TAG_MAIL_BTN)) {
        Button& button = addTagged(Button::fromFrame("main_letters.png"), TAG_MAIL_BTN).named("mailbtn");
        button.anchored(anchor::kLeft).at(visibleRect().origin() + Vec2{20, 370});
        Sprite& mark = button.add(Sprite::fromFrame("main_letters_em.png"));
        mark.anchored(anchor::kLeft).at(0, button.height() / 2).run(forever(blink(1, 1)));
        button.onTap([this, &button] {
            openLetter(button.position());
            // Comes last because the line before still needs the button's position.
            button.removeFromParent();
        });
    }
}

void UI::openLetter(Vec2 position)
{
    play(sound::kLetterTap);
    const std::vector<int> mail = dataManager().receiveMail();
    // Without mail there is no mail[0] or mail[1] to read below. The first names the sender, and
    // both together choose the text.
    if (mail.empty())
        return;

    Button& card = add(Button::fromFrame("main_letters_txt.png")).withoutPressZoom();
    card.anchored(anchor::kLeft).at(position);
    const auto write = [&card](std::string words, float up) {
        card.add(label(std::move(words), 16)).wrapped(320).anchored(anchor::kLeft).at(100, card.height() / 2 + up);
    };
    const TranslateManager& texts = *TranslateManager::getInstance();
    write(texts.getRabitName(mail[0]) + ":", 20);
    write(texts.getMailTxt(mail[0], mail[1]), -10);
    card.add(Sprite::fromFrame("window_x_s.png")).at(card.width() - 30, card.height() - 30);
    // The whole card is the button; the cross is only a picture on it.
    card.onTap([&card] {
        play(sound::kClick);
        card.removeFromParent();
    });
}

void UI::showSpawnFriendWindow()
{
    // The button stays for up to a second after the last visitor has been welcomed.
    const int id = dataManager().canSpwnFriend();
    if (id == kNone)
        return;

    play(sound::kClap);
    // The window and most of its content are placed from this one point, so they move together.
    const Vec2 middle = centre(0, -50);
    Modal& window = openRewardWindow(TAG_MODAL, {470, 400}, middle);
    Layer& content = window.getChildLayer();
    addVisitor(content, id, "lose_0").at(middle + Vec2{0, 100}).scaled(0.4f);
    addCentredOk(window, [&window] {
        welcomeVisitor();
        window.close(true);
    });
    content.add(Particles::create("particles/particle_battle_rankup.plist")).named("effect").at(centre(0, 200));
    addVisitorCondition(content, middle + Vec2{0, -70}, id);
    content.add(label(text("spawn_friend", numberedText("friend_", id)), 30)).at(middle + Vec2{0, 50});
}

} // namespace tamro
