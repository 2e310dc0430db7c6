/*
 * Small builders for the buttons, prices, lists and effects that windows share. They add a node to
 * the given parent, which owns it, and mostly return a reference for further styling. The button
 * helpers stack: onClickLocked adds a sound to onTapLocked, which locks the button against a
 * second tap, and the help and OK buttons go through that lock too.
 */
#include "widgets/Controls.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/Utils.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {

Button& onTapLocked(Button& button, std::function<void()> handler)
{
    return button.onTap([&button, handler = std::move(handler)] {
        // Locked before the handler runs, because the handler may remove the button, for instance
        // by closing its window.
        button.lockFor(1);
        handler();
    });
}

Button& onClickLocked(Button& button, std::function<void()> handler)
{
    return onTapLocked(button, [handler = std::move(handler)] {
        play(sound::kClick);
        handler();
    });
}

Button& addOkButton(Node& parent, int fontSize, std::function<void()> handler)
{
    // Placed by screen coordinates, so the parent's origin should be the screen's. Unlike
    // addCentredOk, it asks for no click sound.
    Button& button = parent.add(Button::fromFrame("window_button_wakunone.png")).at(centre().x, visibleRect().y + 200);
    button.add(label("OK", fontSize, kWhite)).centred();
    return onTapLocked(button, std::move(handler));
}

void addCentredButton(Modal& window, std::string title, bool playSound, std::function<void()> handler)
{
    window.setRButton(std::move(title), std::move(handler), playSound);
    window.centeringRButton();
}

void addCentredOk(Modal& window, std::function<void()> handler)
{
    addCentredButton(window, "OK", /*playSound=*/true, std::move(handler));
}

void addConfirmButtons(Modal& window, std::function<void()> confirm, std::string_view confirmKey,
                       std::string_view cancelKey)
{
    // Only cancelling closes the window here. The confirm handler is passed on as it is.
    const auto cancel = [&window] { window.close(true); };
    window.setRButton(text(confirmKey), std::move(confirm), /*playSound=*/true);
    window.setLButton(text(cancelKey), cancel, /*playSound=*/true);
}

Label& addCoinPrice(Node& parent, Vec2 position, int price, float figureEnd)
{
    Sprite& plate = parent.add(Sprite::fromFrame("window_coin_silver.png")).at(position);
    // Anchored at its right end, so a longer figure grows to the left and still ends at figureEnd.
    // The label is returned, not the plate, so that it can be given to refusePrice.
    return plate.add(label(Utils::formatNumber(price), 30)).anchored(anchor::kRight).at(figureEnd, plate.height() / 2);
}

void refusePrice(Label& price)
{
    play(sound::kError);
    // A second flash on top of the first would take red for the price's own colour.
    if (price.runningActionCount() > 0)
        return;
    auto pulse = sequence(scaleTo(0.1f, 1, 1.2f), scaleTo(0.1f, 1));
    // The price's own colour is read here, while the sequence is being built, and is put back
    // after two pulses of 0.2 seconds. Turning the label red must therefore stay after this line.
    price.run(sequence(repeat(2, std::move(pulse)), tintTo(0, price.color())));
    price.setColor(kRed);
}

Modal& openWindow(int tag)
{
    return runningScene().addTagged(Modal::create(), tag);
}

Modal& openWindow(int tag, Size size)
{
    Modal& window = openWindow(tag);
    window.createWindow(size, /*closable=*/true);
    return window;
}

Button& opensHelp(Button& button, std::string helpKey)
{
    return onTapLocked(button, [helpKey = std::move(helpKey)] {
        Modal& window = openWindow(TAG_MODAL, {470, 400});
        window.getChildLayer().addTagged(caption(helpKey, 20), TAG_MODAL).wrapped(400).at(centre(0, -30));
        window.setTitle(text("help"));
        window.showTitleLine();
        window.setName(nodeName::kHelpWindow);
    });
}

void addHelpButton(Node& parent, Vec2 position, std::string helpKey)
{
    opensHelp(parent.add(Button::fromFrame("help_icon_0.png")).at(position), std::move(helpKey));
}

void keepWithin(Label& label, float width)
{
    // A label 172 wide with 86 allowed gets a scale of 0.5. One that fits goes back to 1, so a
    // label can be used again for a shorter text, but a scale set earlier is lost.
    label.setScale(label.width() > width ? width / label.width() : 1);
}

Sprite& addLine(Node& parent, Vec2 position)
{
    return parent.add(Sprite::fromFrame("window_line.png")).at(position);
}

ListView& addList(Node& parent, Vec2 position, Size viewSize, float pageHeight)
{
    return parent.add(ListView::create(viewSize, pageHeight)).at(position).named(nodeName::kList);
}

Sprite& addSpinner(Node& parent, Vec2 position)
{
    Sprite& spinner = parent.add(Sprite::fromFrame("loading.png")).at(position);
    spinner.run(forever(rotateBy(2, 360)));
    return spinner;
}

Sprite& addSparkle(Node& parent, float smallest, float largest)
{
    Sprite& sparkle = parent.add(Sprite::fromFrame("effect.png")).at(randomPointIn(parent.size()));
    // Runs at the sparkle's smallest, so that the change of place hardly shows. The parent's size
    // is read anew at each jump. The sparkle runs this action itself, so the reference lasts as
    // long as the action.
    auto jump = call([&sparkle, largest] { sparkle.at(randomPointIn(sparkle.parent()->size())).scaled(largest); });
    sparkle.run(forever(sequence(scaleTo(0.5f, smallest), std::move(jump))));
    return sparkle;
}

std::vector<FrameRef> framesFromRandomStart(std::string_view prefix)
{
    constexpr int kCount = 4;
    // A start of 2 gives the frames 2, 3, 0, 1, so that sprites made together don't turn in step.
    const int first = roll(kCount);
    std::vector<FrameRef> frames;
    frames.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        frames.push_back(frameNamed(fmt::format("{}{}.png", prefix, (first + i) % kCount)));
    return frames;
}

Vec2 randomPointIn(Size size)
{
    // Whole numbers from 0 up to one less than the length: 800 gives 0 to 799. A length below 1 is
    // raised to 1, which leaves 0 as the one result.
    const auto within = [](float length) { return static_cast<float>(roll(std::max(1, static_cast<int>(length)))); };
    return {within(size.width), within(size.height)};
}

} // namespace tamro
