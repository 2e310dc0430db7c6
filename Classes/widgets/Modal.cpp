/*
 * Runs a window from pop-in to removal. `init` makes an empty content layer, `createWindow` puts
 * the frame and cross into it, and titles and buttons are then placed by measuring that frame. The
 * ways to close meet in `close`, where `_closeOkFlg` turns false once and for all; the same flag
 * stops `initLayer` from replacing content that is on its way out.
 */
#include "widgets/Modal.h"

#include "engine/actions/Actions.h"
#include "services/AudioManager.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr float kClosingSeconds = 0.3f;
constexpr float kButtonRise = 20; // from the frame's lower edge

} // namespace

Ref<NineSlice> Modal::createFrame(Size size)
{
    return NineSlice::fromFrame("window_waku.png", {90, 90, 90, 90}, size);
}

void Modal::init()
{
    Filter::init();
    setTouchEnabled(true);
    initLayer();
    // Only the content pops, from half size past full size and back; the dimming layer around it
    // keeps its size. A layer made by a later `initLayer` appears without this.
    _childLayer->scaled(0.5f).run(sequence(scaleTo(0.05f, 1.1f), scaleTo(0.1f, 1)));
}

void Modal::initLayer()
{
    // The closing animation runs on the present layer; a new one would appear at full size in the
    // middle of it.
    if (!_closeOkFlg)
        return;
    if (_childLayer)
        _childLayer->removeFromParent();
    _childLayer = Layer::create();
    add(_childLayer);
}

void Modal::touchEnded(const Touch& touch)
{
    // The frame is sought by name, then by tag. Without either, a tap outside closes nothing.
    const Node* frame = _childLayer->child(nodeName::kFrame);
    if (!frame)
        frame = _childLayer->child(TAG_WINDOW_FRAME);
    if (_tapClose && frame && !frame->boundingBox().contains(touch.location))
        close(true);
}

void Modal::close(bool runCallback)
{
    // The flag drops before the callback runs, so a callback that calls `close` again returns
    // here.
    if (!std::exchange(_closeOkFlg, false))
        return;
    if (_closeSE)
        play(sound::kClick);
    if (runCallback)
        runCloseCallbackOnce();

    // A window on its way out offers nothing more.
    forEachDescendant([](Node& node) {
        if (auto* button = dynamic_cast<Button*>(&node))
            button->lockFor(kClosingSeconds);
    });
    // The content is gone after 0.1 seconds, but the window itself stays for 0.3, as long as the
    // buttons are locked, and goes on taking touches meanwhile.
    if (_eneableCloseAnimation) {
        _childLayer->run(sequence(scaleTo(0.05f, 1, 0.5f), scaleTo(0.05f, 0.5f), removeSelf()));
        run(sequence(delay(kClosingSeconds), removeSelf()));
    } else {
        run(removeSelf());
    }
}

void Modal::runCloseCallbackOnce()
{
    // The field is emptied before the call, so the same callback cannot run twice, and one that is
    // set during the call is kept.
    if (const CallBackFunc callback = std::exchange(_closeCallback, nullptr))
        callback();
}

void Modal::createWindow(Size size, bool closable)
{
    createWindow(size, centre(), closable);
}

void Modal::createWindow(Size size, Vec2 position, bool closable)
{
    createWindow(size, position, closable, /*animateCloseButton=*/true, /*playSound=*/true);
}

void Modal::createWindow(Size size, Vec2 position, bool closable, bool animateCloseButton, bool playSound)
{
    if (playSound)
        play(sound::kClick);
    _childLayer->add(createFrame(size)).at(position).named(nodeName::kFrame).faded(_windowOpacity);

    // For a 440 by 700 frame this is 170 to the right of its centre and 300 above it.
    const Vec2 corner = position + size.centre() - Vec2{50, 50};
    // The cross is created even when hidden, so that `setCloseBtnVisible` can show it later. That
    // does not bring back closing by a tap outside, which is switched off below.
    addCloseButton(kCrossPicture, corner, animateCloseButton).named(nodeName::kCloseMenu).hidden(!closable);
    if (!closable)
        _tapClose = false;
}

Menu& Modal::addCloseButton(std::string_view picture, Vec2 position, bool animate)
{
    Menu& menu = _childLayer->addTagged(Menu::holding(Button::fromFrame(picture)), TAG_CLOSE_MENU);
    Button& cross = menu.item().at(position).onTap([this] { close(true); });
    // The wait of 0.2 seconds outlasts the content's pop-in of 0.15, so the cross grows after the
    // window has settled.
    if (animate)
        cross.scaled(0.1f).run(sequence(delay(0.2f), scaleTo(0.1f, 1.1f), scaleTo(0.1f, 1)));
    return menu;
}

void Modal::setCloseBtnVisible(bool visible)
{
    if (Node* menu = _childLayer->child(TAG_CLOSE_MENU))
        menu->setVisible(visible);
}

Rect Modal::frameBox() const
{
    return _childLayer->child(nodeName::kFrame)->boundingBox();
}

Label& Modal::setTitle(std::string title)
{
    const Rect frame = frameBox();
    return _childLayer->add(label(std::move(title), 30)).at(frame.centre().x, frame.top() - 65);
}

void Modal::showTitleLine()
{
    const Rect frame = frameBox();
    addLine(*_childLayer, {frame.centre().x, frame.top() - 100});
}

Button& Modal::addButton(std::string_view picture, std::string title, CallBackFunc callback, bool playSound)
{
    Button& button = _childLayer->add(Button::fromFrame(picture)).withDisabledFrame(picture);
    button.add(label(std::move(title), 30, kCream)).centred();
    return onTapLocked(button, [playSound, callback = std::move(callback)] {
        if (playSound)
            play(sound::kClick);
        if (callback)
            callback();
    });
}

Button& Modal::setRButton(std::string title, CallBackFunc callback, bool playSound)
{
    const Rect frame = frameBox();
    Button& button = addButton(kYesPicture, std::move(title), std::move(callback), playSound);
    // The front child is the title that `addButton` has just added; a child put before it there
    // would get this name instead.
    button.children().front()->setName(nodeName::kLabel);
    return button.named(nodeName::kRightButton).anchored(anchor::kRight).at(frame.right(), frame.y + kButtonRise);
}

Button& Modal::setLButton(std::string title, CallBackFunc callback, bool playSound)
{
    const Rect frame = frameBox();
    Button& button = addButton(kNoPicture, std::move(title), std::move(callback), playSound);
    return button.anchored(anchor::kLeft).at(frame.x, frame.y + kButtonRise);
}

void Modal::centeringRButton()
{
    const Rect frame = frameBox();
    // Does nothing when there is no right button.
    if (Button* button = getRButton())
        button->anchored(anchor::kCentre).at(frame.centre().x, frame.y + kButtonRise);
}

Button* Modal::getRButton() const
{
    return _childLayer->child<Button>(nodeName::kRightButton);
}

} // namespace tamro
