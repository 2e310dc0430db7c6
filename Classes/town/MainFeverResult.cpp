#include "town/Main.h"

#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr Color kPopulationColor{246, 154, 121};

// A place measured from the middle of the result window.
Vec2 inResult(float right, float up)
{
    return centre(right, 60 + up);
}

// One of the two factors of the takings: an icon, the figure after it, and a heading over the figure.
void addFactor(Node& content, int index, std::string figure, float iconX, float figureX)
{
    content.add(Sprite::fromFile(fmt::format("main_fever_bonus_i_{}.png", index))).at(inResult(iconX, -20));
    const Label& shown = content.add(label(std::move(figure), 30)).anchored(anchor::kLeft).at(inResult(figureX, -20));
    content.add(Sprite::fromFrame(fmt::format("main_fever_detail_{}.png", index)))
        .at(inResult(figureX + shown.width() / 2, 20));
}

void addTakings(Node& content, int coins, int rabbits)
{
    Sprite& plate = content.add(Sprite::fromFrame("main_fever_bonus.png")).at(inResult(0, -100));
    const float left = plate.width() / 2 - 10;
    plate.add(label(Utils::formatNumber(coins), 30)).anchored(anchor::kLeft).at(left, 70);
    plate.add(label(std::to_string(rabbits), 30, kPopulationColor)).anchored(anchor::kLeft).at(left, 28);
}

} // namespace

int Main::feverCoinsPerTap()
{
    return static_cast<int>(std::ceil(static_cast<float>(dataManager().getTotalBuillLv()) / 3));
}

void Main::PevADOK()
{
    const int taps = dataManager().getFeverTapNum();
    send(event::kAddCoin, feverCoinsPerTap() * taps);
    dataManager().addPopulation(taps);
    send(event::kShowPopulation);
}

Modal& Main::openFeverResult()
{
    // A mode that has hidden all the controls brings them back itself.
    if (feverGauge().isVisible())
        visibleBtn(/*all=*/false);
    removeChild(TAG_FEVER_BANNER);
    play(sound::kFeverResult);

    // The player is probably still tapping, so a tap outside must not close it.
    Modal& window = openWindow(TAG_MODAL);
    window.setTapClose(false);
    window.createWindow({470, 440}, inResult(0, 0), /*closable=*/true, /*animateCloseButton=*/true,
                        /*playSound=*/false);
    window.setTitle("狂热奖励");

    Layer& content = window.getChildLayer();
    content.add(caption("fever_txt", 26)).at(inResult(0, 70));
    addLine(content, inResult(0, 120));
    content.add(Sprite::fromFrame("main_fever_img.png")).at(inResult(-170, 200));

    const int taps = dataManager().getFeverTapNum();
    const int coinsPerTap = feverCoinsPerTap();
    addFactor(content, 0, std::to_string(taps), -120, -90);
    addFactor(content, 1, "x" + Utils::formatNumber(coinsPerTap), 70, 120);
    addTakings(content, taps * coinsPerTap, taps);
    return window;
}

void Main::showPlayMovieWindow()
{
    openFeverResult();
}

void Main::ShowShiPinFeverWindow()
{
    Modal& window = openFeverResult();
    Button& button = window.getChildLayer().add(Button::fromFrame(kYesPicture)).at(inResult(0, -210));
    button.add(caption("2x", 30, kWhite)).centred();
    onTapLocked(button, [&window] {
        PevADOK();
        window.close(true);
    });
}

} // namespace tamro
