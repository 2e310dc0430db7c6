#include "bench/DrawnGame.h"

#include "services/Host.h"
#include "services/Pevmanager.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Tags.h"

#include <thread>

namespace bench {
using namespace tamro;

DrawnGame::DrawnGame(const std::function<void()>& build)
{
    constexpr double kFromNoonToNight = 10 * 3600;
    clock.advance(kFromNoonToNight);
    build();

    // In real time, because what loads behind the splash does so too.
    for (auto next = std::chrono::steady_clock::now(); !Main::running(); drawFrame())
        std::this_thread::sleep_until(
            next += std::chrono::round<std::chrono::microseconds>(std::chrono::duration<float>(kFrame)));

    constexpr float kButtonsArrive = 2.1f;
    Main::running()->field().zoomOut();
    wait(kButtonsArrive);
    drawFrame();
}

void DrawnGame::listFrame()
{
    frame();
    runtime().director.draw(_list);
}

void DrawnGame::drawFrame()
{
    listFrame();
    renderer.draw(_list, kPixels);
    renderer.finish();
}

void DrawnGame::drawFor(float seconds)
{
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames)
        drawFrame();
}

void DrawnGame::keepWalkers(int count)
{
    Field& field = Main::running()->field();
    int walking = 0;
    field.forEachDescendant([&](const Node& node) { walking += node.name() == "rabit"; });

    const std::vector<BuillStruct> towers = dataManager().getAllBuillStruct();
    const int mostPerFrame = count / 50;
    for (int missing = std::min(count - walking, mostPerFrame); missing > 0; --missing)
        field.showRabitGoTo(pickOne(towers).pos);
}

void DrawnGame::keepFever()
{
    if (!dataManager().isFeverTime()) {
        receiveHostCode(hostCode::kFeverVideoWatched);
    } else if (!Pevmanager::getInstance()->chainFlg) {
        Pevmanager::getInstance()->chainFlg = true;
    } else {
        dataManager().startFeverTime();
    }
}

} // namespace bench
