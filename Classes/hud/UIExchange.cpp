/*
 * Offers 1000 coins for 50 gold, and opens two windows that only show a picture. An accepted offer
 * sends both amounts as events for the header to apply. If the gold falls short, the offer closes
 * and the window about missing gold opens in its place.
 */
#include "hud/UILayer.h"

#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr int kPriceInGold = 50;
constexpr int kYieldInCoins = 1000;
constexpr float kOfferButtonsY = 350;

Button& addChoice(Node& parent, std::string_view picture, std::string title, Vec2 position)
{
    Button& button = parent.add(Button::fromFrame(picture)).at(position);
    button.add(label(std::move(title), 26, kCream)).at(button.width() / 2, 55);
    return button;
}

void addCancelButton(Modal& window, Node& parent, Vec2 position)
{
    addChoice(parent, kNoPicture, "取消", position).onTap([&window] {
        play(sound::kClick);
        window.close(true);
    });
}

} // namespace

void UI::ShowHuanQian()
{
    Modal& window = openWindow(TAG_OFFER_WINDOW, {450, 450});
    Layer& content = window.getChildLayer();
    content.add(Sprite::fromFile("tuihuanui.png")).at(centre());
    addChoice(content, kYesPicture, "确定", {centre().x + 100, kOfferButtonsY}).onTap([this, &window] {
        // Checked at the tap, as the purse can change while the offer is open. The header sets no
        // limit of its own: 50 gold is enough and leaves 0, while 49 is turned away here.
        if (dataManager().getGold() < kPriceInGold) {
            window.close(true);
            HuanQianFangFa();
            return;
        }
        // A negative amount takes gold away: the header turns it into a subtraction of 50.
        send(event::kAddGold, -kPriceInGold);
        send(event::kAddCoin, kYieldInCoins);
        window.close(true);
    });
    addCancelButton(window, content, {centre().x - 100, kOfferButtonsY});
}

void UI::HuanQianFangFa()
{
    Modal& window = openWindow(TAG_NO_GOLD_WINDOW, {450, 500});
    Sprite& picture = window.getChildLayer().add(Sprite::fromFile("yuebuzu.png")).at(centre()).scaled(1.1f, 1);
    play(sound::kError);
    // A child of the picture, so its place is measured from the picture's corner and it is
    // stretched along with it.
    addCancelButton(window, picture, {picture.width() / 2, 50});
}

void UI::ShowWeiXin()
{
    Modal& window = openWindow(TAG_PICTURE_WINDOW, {450, 790});
    window.getChildLayer().add(Sprite::fromFile("weixintuijian.jpg")).at(centre()).scaled(0.5f);
}

} // namespace tamro
