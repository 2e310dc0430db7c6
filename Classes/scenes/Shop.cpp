/*
 * Shows the shop scene and the windows that belong to it. confirm picks an offer by item number
 * and opens a window, whose confirm button runs buy; that checks the gold, sends the two changes
 * as events and closes the window. The terms of use open inside the game from the host's server,
 * while the refund help goes to the browser.
 */
#include "scenes/Shop.h"

#include "engine/net/UrlOpener.h"
#include "engine/ui/WebView.h"
#include "hud/UIHeader.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "services/WebServer.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

struct Offer {
    std::string_view nameKey;
    int coins;
    int priceInGold;
};

constexpr int kSmallSetItem = 7;
constexpr Offer kSmallSet{"coin1000set", 1000, 50};
constexpr Offer kLargeSet{"coin100000set", 100000, 4000};

void leave()
{
    Director::get().replaceScene(Main::create(), Transition::moveInFromTop(0.5f));
}

// Having exactly the price is enough. With 49 gold the small set is refused and the window stays
// open; with 50, the events carry -50 gold and +1000 coins. The balances are not changed here,
// only announced.
void buy(const Offer& offer, Modal& window, Label& price)
{
    if (dataManager().getGold() < offer.priceInGold) {
        refusePrice(price);
        return;
    }
    send(event::kAddGold, -offer.priceInGold);
    send(event::kAddCoin, offer.coins);
    window.close(true);
}

} // namespace

void Shop::init()
{
    play(sound::kClick);
    setName("shop");
    add(Sprite::fromFile("images/shop_bg.png")).at(centre());
    onClickLocked(add(Button::fromFrame(kCrossPicture)).at(centre(160, 210)), leave);
    add(caption("item_list", 30)).at(centre(0, 200));
    ListView& list = addList(*this, centre(0, -110), {400, 540}, 1150);
    addTagged(UIHeader::create(), TAG_HEADER).enabledBtn(false);
    if (_startsAtEnd)
        list.scrollToBottom();
}

bool Shop::keyPressed(Key key)
{
    // The back key leaves the same way as the cross; other keys are reported as not handled.
    if (key != Key::Back)
        return false;
    leave();
    return true;
}

void Shop::confirm(int item)
{
    // Item 7 is the small set, and every other number falls through to the large one. Both are
    // constants, so the reference stays valid for the button's callback below.
    const Offer& offer = item == kSmallSetItem ? kSmallSet : kLargeSet;
    Modal& window = addTagged(Modal::create(), TAG_WINDOW);
    window.createWindow({470, 450}, /*closable=*/true);
    window.setTitle(text("confirm"));

    Layer& content = window.getChildLayer();
    addLine(content, centre(0, 130));
    Sprite& picture = content.add(Sprite::fromFrame(fmt::format("shop_item_{}.png", item))).at(centre());
    Label& price = picture.add(label(Utils::formatNumber(offer.priceInGold), 20, kCream)).at(picture.width() / 2, 40);
    picture.add(caption(offer.nameKey, 18)).at(picture.width() / 2 + 10, 205);
    content.add(caption("do_buy", 20)).at(centre(0, -150));
    // The window and the label are captured by reference, so the callback may run only while the
    // window exists.
    addConfirmButtons(window, [&offer, &window, &price] { buy(offer, window, price); });
}

void Shop::kiyakuWebView()
{
    // A window like the others, whose head stays below the header's counters.
    const float width = std::min(550.0f, visibleRect().width); // or its cross would be off a narrow screen
    const Vec2 middle = centre(0, -52);
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    window.createWindow({width, 740}, middle, /*closable=*/true);
    window.setTitle(text("terms_title"));
    window.showTitleLine();

    // The page is 50 narrower than its window: 500 in the full width of 550, or 430 on a screen
    // 480 wide.
    WebView& page = window.getChildLayer().add(WebView::create({width - 50, 600}, text("page_warning")));
    page.at(middle + Vec2{0, -38}).tinted(kCream);
    page.setTextColor(kBrown);
    // The server address has no slash at its end, so the path has to bring its own.
    page.load(Host::get().serverAddress() + webServer::kTermsPath);
}

void Shop::refundWebView()
{
    const std::string locale = TranslateManager::getInstance()->getLocale();
    UrlOpener::get().open(fmt::format("{}/googleplay/answer/2479637?hl={}", TAMRO_STORE_HELP_ADDRESS, locale));
}

} // namespace tamro
