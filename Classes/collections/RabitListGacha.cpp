/*
 * Builds the part of the list page where rabbits are drawn, and the window that sells one draw.
 * addGachaButtons creates the buttons, the status line and its mark under fixed node names;
 * loadGacha later finds them by those names to fill in prices and status, so it needs the buttons
 * to exist. A tap opens gachaWindow, which shows odds, price and any limit, and its confirm button
 * leads to confirmGacha. The kind of draw ties it together: it picks the offer, the currency and
 * the button's name and place.
 */
#include "collections/RabitList.h"

#include "collections/RabitPieces.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Main.h"
#include "widgets/Cards.h"
#include "widgets/Details.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr Color kCompleteColor{255, 168, 0};
constexpr Color kHintColor{235, 158, 131};

constexpr std::string_view kPriceLabel = "price";
constexpr std::string_view kStatusLine = "gacha_text";
constexpr std::string_view kStatusMark = "mark";
constexpr std::string_view kPlainMark = "usalist_gacha_txt_n.png";

struct Offer {
    std::string_view title;
    std::array<int, kMaxRarity + 1> carrots; // for a duplicate, by its rarity
};

// Indexed directly by the kind of draw, so the entries must stay in the order low, middle, high.
constexpr std::array<Offer, 3> kOffers{{
    {"低级", {5, 10, 10}},
    {"中级", {5, 10, 20}},
    {"高级", {10, 20, 40}},
}};

// Shared by addGachaButton, which names the button, and loadGacha, which looks it up again; both
// must build the same name.
std::string buttonName(int kind)
{
    return fmt::format("gacha{}", kind);
}

// A place measured from the centre of the draw window.
Vec2 inWindow(float right, float up)
{
    // gachaWindow creates its frame at inWindow(0, 0), so changing the 100 here moves the frame
    // and its contents together.
    return centre(right, up - 100);
}

void addPickupPicture(Node& layer)
{
    const int pickup = dataManager().getPickupIndex();
    Sprite& picture = layer.add(Sprite::fromFrame("usa_gacha_window_usa_pup.png")).at(inWindow(0, 270));
    addRabitFigure(picture, pickup, {15, -70}, 0.35f);
    layer.add(Sprite::fromFrame("usa_gacha_window_3up.png")).at(inWindow(140, 270));
    // Added after the back picture, at the same place, so that the figure standing on the back
    // picture ends up between the two.
    Sprite& front = layer.add(Sprite::fromFrame("usa_gacha_window_usa_pup_b.png")).at(inWindow(0, 270));
    front.add(label(rabitName(pickup), 20, kWhite)).wrapped(100).anchored(anchor::kLeft).at(20, 100);
}

void addOfferHeading(Node& layer, int kind)
{
    // The high draw advertises the pickup rabbit; the other two kinds show a fixed picture.
    if (kind == kGachaHigh) {
        addPickupPicture(layer);
    } else {
        const auto* picture = kind == kGachaLow ? "usa_gacha_window_usa_n.png" : "usa_gacha_window_usa_p.png";
        layer.add(Sprite::fromFrame(picture)).at(inWindow(0, 280));
    }
    layer.add(label(std::string(kOffers.at(kind).title), 30)).at(inWindow(0, 130));
    addLine(layer, inWindow(0, 100));
}

void addOddsTable(Node& layer, int kind)
{
    const auto* stars = kind == kGachaLow ? "usa_gacha_window_star_l_0.png" : "usa_gacha_window_star_l_1.png";
    layer.add(Sprite::fromFrame(stars)).at(inWindow(-100, 0));
    layer.add(caption("spawn_rarity", 20)).at(inWindow(-100, 50));
    layer.add(caption("probability", 20)).at(inWindow(85, 75));
    layer.add(caption("duplicate", 20)).at(inWindow(160, 75));

    const Offer& offer = kOffers.at(kind);
    for (int rarity = 0; rarity <= kMaxRarity; ++rarity) {
        const float y = 35 - 30 * static_cast<float>(rarity);
        layer.add(Sprite::fromFrame("usa_gacha_window_line.png")).at(inWindow(100, y + 15));
        const int odds = DataManager::getGachaOdds(kind, rarity);
        // A rarity that this kind cannot bring keeps its line and its empty row, so the rows below
        // do not move up.
        if (odds == 0)
            continue;
        layer.add(Sprite::fromFrame(fmt::format("usa_gacha_window_star_s_{}.png", rarity))).at(inWindow(40, y));
        layer.add(label(fmt::format("{}%", odds), 20)).at(inWindow(90, y));
        layer.add(Sprite::fromFrame("usa_gacha_window_carrot.png")).at(inWindow(140, y));
        layer.add(label(std::to_string(offer.carrots[rarity]), 20)).at(inWindow(160, y));
        if (kind == kGachaHigh)
            layer.add(Sprite::fromFrame("usa_gacha_window_up.png")).at(inWindow(190, y + 10));
    }
}

// Why the draw cannot bring a new rabbit; empty if it can.
std::string_view limitKey(int kind)
{
    // The first match wins: a complete collection outranks the low draw's own limit, and both
    // outrank the level limit.
    if (dataManager().isGachaCompleted())
        return "limit_gacha_txt";
    if (kind == kGachaLow && dataManager().isNormalGachaCompleted())
        return "normal_limit_gacha_txt";
    return dataManager().isGachaLvLimit() ? "lv_limit_gacha_txt" : "";
}

// Hangs a mark on the window's right button, so gachaWindow calls it after addConfirmButtons.
void addLimitNote(Modal& window, int kind)
{
    const std::string_view key = limitKey(kind);
    if (key.empty())
        return;
    const bool completed = dataManager().isGachaCompleted();
    window.getRButton()->add(Sprite::fromFrame(completed ? kPlainMark : kCautionMark)).at(160, 80);
    // A bool printed with {:d} gives 1 or 0, so a complete collection takes the picture ending in
    // 1 and the other limits the one ending in 0.
    auto note = Sprite::fromFrame(fmt::format("usa_gacha_window_star_txt_{:d}.png", completed));
    note->add(caption(key, 20, kWhite)).wrapped(180).aligned(TextAlign::Centre).centred();
    window.getChildLayer().add(note).at(inWindow(-100, 20));
}

} // namespace

// The amount alone, without its currency: haveGachaPrice and payGacha take coins for the low draw
// and gold for the others. The low draw grows dearer with the collection, so 12 rabbits make it
// 12000 coins.
int RabitList::getGachaPrice(int kind)
{
    switch (kind) {
    case kGachaMiddle:
        return 500;
    case kGachaHigh:
        return 1000;
    default:
        return 1000 * dataManager().getRabitNum();
    }
}

bool RabitList::haveGachaPrice(int kind)
{
    // A kind outside the three offers counts as affordable, and a free draw passes without a look
    // at the balance. A watched video is not considered here, which is why confirmGacha asks for
    // it separately.
    if (kind < kGachaLow || kind > kGachaHigh || freeDraws(kind) > 0)
        return true;
    return (kind == kGachaLow ? dataManager().getCoin() : dataManager().getGold()) >= getGachaPrice(kind);
}

// Takes the payment from one source, in this order: a watched video, a free draw, the balance. It
// does not compare the balance with the price, so haveGachaPrice has to be asked beforehand.
void RabitList::payGacha(int kind)
{
    // Clearing the flag uses the video up, so it pays for one draw; the free draws stay untouched.
    if (isPaidByVideo(kind))
        setVideoWatched(false);
    else if (freeDraws(kind) > 0)
        setFreeDraws(kind, freeDraws(kind) - 1);
    else
        send(kind == kGachaLow ? event::kAddCoin : event::kAddGold, -getGachaPrice(kind));
}

// A duplicate of rarity 2 from the middle draw brings 20 carrots, and one of rarity 1 brings 10. A
// kind outside the three offers gets the last value of the high offer.
int RabitList::getCarrotNum(int kind, int no)
{
    if (kind < kGachaLow || kind > kGachaHigh)
        return kOffers.back().carrots.back();
    return kOffers[kind].carrots[DataManager::getRabitDataStruct(no).rarity];
}

void RabitList::addGachaButtons()
{
    addGachaButton(kGachaLow, "usalist_gacha_button_n.png");

    // Must come before videoElapsed is asked below. The badge stays hidden until the cooldown has
    // passed.
    readVideoTime();
    Sprite& badge = addGachaButton(kGachaMiddle, "zhongji.png").add(Sprite::fromFile("gantanhao.png"));
    _videoBadge = refTo(badge.centred({50, 50}).hidden(videoElapsed() < kGachaVideoCooldown));

    Button& high = addGachaButton(kGachaHigh, "usalist_gacha_button_up.png");
    addRabitFigure(high, dataManager().getPickupIndex(), {0, -20}, 0.13f);
    high.add(caption("gacha_up", 12, kWhite)).anchored(anchor::kLeft).at(70, 45);

    const float statusHeight = kPageHeight - 270;
    // Left empty here; showGachaStatus finds it by name and sets its text and colour.
    _page->add(label({}, 16))
        .wrapped(350)
        .anchored(anchor::kLeft)
        .at(kPageMiddle - 150, statusHeight)
        .named(kStatusLine);
    _page->add(Sprite::fromFrame(kPlainMark)).at(kPageMiddle - 180, statusHeight).named(kStatusMark);
}

Button& RabitList::addGachaButton(int kind, std::string_view file)
{
    Button& button = _page->add(Button::fromFile(file)).named(buttonName(kind));
    // Counted from the middle kind: low stands 130 to the left of the page's middle, high 130 to
    // the right.
    button.at(kPageMiddle + 130 * static_cast<float>(kind - kGachaMiddle), 2230);
    button.add(label({}, 18, kWhite), 1).anchored(anchor::kLeft).at(55, 130).named(kPriceLabel);
    return onTapLocked(button, [this, kind] {
        // An open modal blocks the tap, so a second draw window cannot be stacked on the first.
        if (child(TAG_MODAL))
            return;
        gachaWindow(kind);
        if (kind == kGachaLow)
            Main::continueTutorialAt(cue::kDrawChosen);
    });
}

void RabitList::loadGacha()
{
    showPointCard();
    showGachaStatus();
    for (const int kind : {kGachaLow, kGachaMiddle, kGachaHigh}) {
        // Free draws replace the price on the button: with 2 left, it reads "2x" and the word for
        // free.
        const int free = freeDraws(kind);
        setChildText(*_page->child(buttonName(kind)), kPriceLabel,
                     free > 0 ? fmt::format("{}x {}", free, text("free")) : std::to_string(getGachaPrice(kind)));
    }
}

void RabitList::showGachaStatus()
{
    const auto show = [this](std::string_view key, Color color, std::string_view mark) {
        _page->child<Label>(kStatusLine)->tinted(color).setText(text(key));
        _page->child<Sprite>(kStatusMark)->setFrame(mark);
    };
    // A complete collection is reported first, even if the level limit holds too.
    if (dataManager().isGachaCompleted())
        show("gacha_complete", kCompleteColor, "usalist_gacha_txt_c.png");
    else if (dataManager().isGachaLvLimit())
        show("gacha_caution", kCautionColor, kCautionMark);
    else
        show("gacha_text", kHintColor, kPlainMark);
}

void RabitList::gachaWindow(int kind)
{
    Modal& window = addTagged(Modal::create(), TAG_MODAL);
    // Kept weakly, so this page does not hold the window alive; confirmGacha closes the window
    // through it.
    _drawWindow = weakTo(window);
    window.createWindow({470, 450}, inWindow(0, 0), /*closable=*/false);

    Node& layer = window.getChildLayer();
    addOfferHeading(layer, kind);
    addOddsTable(layer, kind);
    layer.add(Sprite::fromFrame(kind == kGachaLow ? "window_coin_silver.png" : "window_coin_gold.png"))
        .at(inWindow(0, -130));
    if (kind == kGachaMiddle)
        addVideoButton(layer, inWindow(0, -70));

    // Worked out once, when the window opens. The label shows the word for a free draw instead
    // while one is left.
    const int amount = isPaidByVideo(kind) ? 0 : getGachaPrice(kind);
    Label& price = layer.add(label(freeDraws(kind) > 0 ? text("free1") : Utils::formatNumber(amount), 30));
    price.anchored(anchor::kRight).at(inWindow(80, -130));

    // The label is captured by reference. It belongs to this window's layer, as the confirm button
    // belongs to the window, so neither should be moved out on its own.
    const auto confirm = [this, kind, &price] { confirmGacha(kind, price); };
    addConfirmButtons(window, confirm, "call", "quit");
    addLimitNote(window, kind);
}

void RabitList::confirmGacha(int kind, Label& price)
{
    if (haveGachaPrice(kind) || isPaidByVideo(kind)) {
        // The draw starts while the window is still open, and the window must still exist
        // afterwards, because the weak reference is used without a check.
        gachaStart(kind);
        _drawWindow.lock()->close(true);
    } else {
        refusePrice(price);
    }
    // Reached after a refused price as well, so the tutorial cue does not depend on the draw
    // having started.
    Main::continueTutorialAt(cue::kDrawConfirmed);
}

} // namespace tamro
