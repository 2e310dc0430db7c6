/*
 * Launches the game and steps it a frame at a time for the benchmarks. listFrame() updates and
 * refills _list, which drawFrame() then renders.
 */
#include "bench/DrawnGame.h"

#include "services/Host.h"
#include "services/Pevmanager.h"
#include "town/Field.h"
#include "town/Main.h"

#include <thread>

namespace bench {
using namespace tamro;

DrawnGame::DrawnGame(const std::function<void()>& build)
{
    constexpr double kFromNoonToNight = 10 * 3600;
    clock.advance(kFromNoonToNight);
    build();

    // In real time, because what loads behind the splash does so too.
    constexpr std::chrono::duration<double> kInterval(kFrame);
    // Each wake-up is counted from the last planned one, so a slow frame does not push back those
    // after it.
    for (auto next = std::chrono::steady_clock::now() + kInterval; !Main::running(); next += kInterval) {
        drawFrame();
        std::this_thread::sleep_until(next);
    }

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
    // Waits for GL, so that a caller's timer covers the drawing too.
    renderer.finish();
}

void DrawnGame::keepWalkers(int count)
{
    Field& field = Main::running()->field();
    int walking = 0;
    field.forEachDescendant([&](const Node& node) { walking += node.name() == "rabit"; });

    const std::vector<BuillStruct> towers = dataManager().getAllBuillStruct();
    const int mostPerFrame = count / 50;
    // A count of 500 lets in at most 10 a frame; with 497 walking, min(3, 10) sends 3. With too
    // many walking the number is negative and none is sent.
    for (int missing = std::min(count - walking, mostPerFrame); missing > 0; --missing)
        field.showRabitGoTo(pickOne(towers).pos);
}

void DrawnGame::keepFever()
{
    if (dataManager().isFeverTime()) {
        dataManager().startFeverTime();
        Pevmanager::getInstance()->chainFlg = true;
    } else {
        receiveHostCode(hostCode::kFeverVideoWatched);
    }
}

} // namespace bench
