/*
 * Runs the application on the stage and takes it from launch through the splash to the first
 * scene, and through a restart that replaces both the application and the engine.
 */
#include "tests/player/Player.h"

#include "scenes/Opening.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace test {
using namespace tamro;

Player::Player(Size screen, int language) : Stage(screen)
{
    launch();
    dataManager().setLanguageType(language);
}

void Player::launch()
{
    if (!_application.emplace().didFinishLaunching())
        throw std::runtime_error("the game did not launch");
    frame();
}

void Player::start(const std::function<void()>& prepare)
{
    if (prepare)
        prepare();
    waitUntil([this] { return scene().name() == nodeName::kMainScene || dynamic_cast<Opening*>(&scene()); });
    wait(kSettle);
}

void Player::restart()
{
    relaunch();
    start();
}

void Player::relaunch(const std::function<void()>& meanwhile)
{
    // The order matters: the application must still exist to go into the background, and it is
    // destroyed before the engine under it stops. `meanwhile` then runs with neither of them
    // alive.
    runtime().enterBackground();
    _application.reset();
    stopEngine();
    if (meanwhile)
        meanwhile();
    restartEngine();
    launch();
}

void Player::hostAnswers(int code, float thenWait)
{
    receiveHostCode(code);
    frame();
    wait(thenWait);
}

int Player::windowCount() const
{
    int count = 0;
    scene().forEachDescendant([&](const Node& node) { count += dynamic_cast<const Modal*>(&node) != nullptr; });
    return count;
}

} // namespace test
