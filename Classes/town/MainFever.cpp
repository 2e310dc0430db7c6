/*
 * Carries a fever from its wait to its result. The gauge polls the data manager for the time left;
 * at zero it is enabled, and a tap goes through a clock check and opens the offer. startFever and
 * PevADOK1 both go through beginFever and hand it different result windows. A poll on the rabbit
 * then watches for the end of the fever and opens the window it was given. The clock, the charge
 * and the tap count live in the data manager, not in the scene.
 */
#include "town/Main.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/DataManager.h"
#include "state/RuleTools.h"
#include "state/Utils.h"
#include "town/Contact.h"
#include "widgets/Controls.h"
#include "widgets/Error.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// Inside the gauge
constexpr std::string_view kTop = "top";
constexpr std::string_view kReadyMark = "txt";
constexpr int kWaitLabelTag = 21246;

// Both tags are 1 without a clash, because the move runs on the gauge and the countdown on the
// label inside it.
constexpr int kMoveTag = 1;
constexpr int kCountDownTag = 1;
constexpr Color kFeverGold{255, 227, 70};

bool isFeverReady()
{
    return dataManager().getWaitFeverTime() <= 0;
}

Button& addOfferButton(Modal& window, std::string_view picture, const char* title, float right)
{
    Button& button = window.getChildLayer().add(Button::fromFrame(picture)).at(centre().x + right, 320);
    button.add(Label::create(title, 26)).centred();
    return button;
}

} // namespace

// --- The gauge

Vec2 Main::getFeverBtnPos()
{
    return {visibleRect().right() - 50, visibleRect().y + 260};
}

void Main::moveFeverBtn(bool toBase)
{
    const Vec2 base = getFeverBtnPos();
    const Vec2 lifted = base + Vec2{0, 80};
    Button& gauge = feverGauge();
    // The gauge is first put at the opposite end: with toBase it slides 80 down from the lifted
    // place, otherwise 80 up from the base.
    gauge.at(toBase ? lifted : base).runInstead(moveTo(0.3f, toBase ? base : lifted), kMoveTag);
}

Button& Main::feverGauge()
{
    // Whichever caller needs the gauge first builds it, and later calls find it by its tag, so
    // showFeverBtn and moveFeverBtn may come in either order.
    if (auto* built = child<Button>(TAG_FEVER_BTN))
        return *built;

    Button& gauge = addTagged(Button::fromFrame("main_fever_bg.png"), TAG_FEVER_BTN).at(getFeverBtnPos());
    gauge.named(nodeName::kFeverButton);
    const auto charge = static_cast<float>(dataManager().getFeverPer());
    gauge.add(ProgressBar::radial(frameNamed("main_fever_bar.png"), charge)).named(nodeName::kProgress).centred();
    gauge.add(Sprite::fromFrame("main_fever_top.png")).named(kTop).centred();
    gauge.add(Sprite::fromFrame("main_fever_txt.png")).named(kReadyMark).centred();
    return onTapLocked(gauge, [this] {
        withClockChecked(*this, [this] {
            // The answer may come late, after another or when a mode has the screen.
            if (isFeverReady() && !onStage(_feverWindow) && feverGauge().isVisible())
                ShowFeverWindow();
        });
    });
}

void Main::showFeverBtn()
{
    Button& gauge = feverGauge();
    const bool ready = isFeverReady();
    gauge.setEnabled(ready);
    gauge.child(kReadyMark)->setVisible(ready);
    gauge.child(kTop)->setColor(ready ? kWhite : kGrey);
    if (ready) {
        gauge.child<ProgressBar>(nodeName::kProgress)->setPercentage(100);
        return;
    }

    // The label outlives its countdown, so a later wait finds it here and counts on it again. The
    // pointer in the callback stays good because the action runs on the label itself.
    auto* wait = gauge.child<Label>(kWaitLabelTag);
    if (!wait)
        wait = &gauge.addTagged(label("", 16, kCream, kRoundFont), kWaitLabelTag).centred();
    wait->runInstead(forever(sequence(call([this, wait] { showFeverWait(*wait); }), delay(0.1f))), kCountDownTag);
}

void Main::showFeverWait(Label& wait)
{
    // The text is cleared here because showFeverBtn leaves the label alone once the gauge is
    // ready. Without the stop, the poll would go on calling showFeverBtn ten times a second.
    if (isFeverReady()) {
        wait.setText("");
        wait.stopAllActions();
        showFeverBtn();
        return;
    }
    wait.setText(Utils::intToMS(saturate(dataManager().getWaitFeverTime())));
    feverGauge()
        .child<ProgressBar>(nodeName::kProgress)
        ->setPercentage(static_cast<float>(dataManager().getFeverPer()));
}

// --- The offer

void Main::ShowFeverWindow()
{
    Modal& window = openWindow(TAG_OFFER_WINDOW, {450, 500});
    // feverGauge checks this before it opens another offer, and beginFever uses it to take this
    // one down.
    _feverWindow = weakTo(window);
    window.getChildLayer().add(Sprite::fromFile("kuangreshike.png")).at(centre());
    // Accepting puts the banner up before any fever has begun. If the window closes with no fever
    // running, the banner has to go too.
    window.setCloseCallback([this] {
        if (!dataManager().isFeverTime())
            removeChild(TAG_FEVER_BANNER);
    });

    addOfferButton(window, kYesPicture, "观看视频", 100).onTap([this] {
        showFeverBanner();
        Pevmanager::getInstance()->PevManagerCallJni(command::kBonusMovie);
    });
    // Declining starts a fever as well, but one whose result window has no 2x button.
    addOfferButton(window, kNoPicture, "取消", -100).onTap([this, &window] {
        startFever();
        window.close(true); // if the fever has not taken it away already
    });
}

void Main::showFeverBanner()
{
    // The yes button and beginFever can both ask for the same banner.
    if (child(TAG_FEVER_BANNER))
        return;
    Sprite& banner = addTagged(Sprite::fromFile("main_fever_obi.png"), TAG_FEVER_BANNER).at(centre(0, 250));
    banner.add(caption("fever_obi_txt", 20, {253, 245, 205})).centred({0, -30});
}

// --- The fever

void Main::startFever()
{
    if (isFeverReady())
        beginFever(&Main::showPlayMovieWindow);
}

void Main::PevADOK1()
{
    // The tutorial offers no video, and a fever in the middle of it would hide the controls that it points at.
    if (!isFeverReady() || !dataManager().getTutorialEndFlg())
        return;
    beginFever(&Main::ShowShiPinFeverWindow);
    // Sets off the automatic taps that continueBurst feeds to Lianji.
    Pevmanager::getInstance()->chainFlg = true;
    play(sound::kClick);
}

void Main::beginFever(ResultWindow showResult)
{
    AudioManager::getInstance()->playBGM(music::kFever, /*loop=*/false);
    play(sound::kRaidClick);
    // The result window multiplies this count by the coins for a tap, so it must start at zero.
    // startFeverTime has to precede the calls below: showFeverBtn reads the wait time, and the
    // offer's close callback reads isFeverTime.
    dataManager().setFeverTapNum(0);
    dataManager().startFeverTime();

    showFeverBanner();
    invisibleBtn(/*all=*/false);
    showFeverBtn();
    // The rabbit from showTapBtn must be in the scene by now, as its pointer is used unchecked.
    child(TAG_TAP_RABIT)->run(forever(sequence(call([this, showResult] { watchFever(showResult); }), delay(0.2f))));

    // The fever's seconds run from now, and the offer would take its first taps while it shrank away. Closed once the
    // fever has begun, it leaves the banner up.
    if (Modal* offer = onStage(_feverWindow)) {
        offer->close(true);
        offer->removeFromParent();
    }
}

void Main::watchFever(ResultWindow showResult)
{
    Node& rabbit = *child(TAG_TAP_RABIT);
    if (dataManager().isFeverTime()) {
        rabbit.setColor(rabbit.color() == kWhite ? kFeverGold : kWhite);
        return;
    }
    rabbit.setColor(kWhite);
    // A character and its balloon stand in front of every window, and would hide the result and its cross.
    if (isInConversation())
        return;
    // The return above leaves the poll running, so the result follows within about 0.2 s of the
    // conversation's end. Stopping the poll here keeps the result from opening again.
    rabbit.stopAllActions();
    (this->*showResult)();
    run(after(1, [] { AudioManager::getInstance()->playBGM(music::kMain, /*loop=*/true); }));
}

bool Main::isInConversation() const
{
    // Looks at direct children of the scene only.
    return std::ranges::any_of(children(),
                               [](const Ref<Node>& node) { return dynamic_cast<Contact*>(node.get()) != nullptr; });
}

} // namespace tamro
