#include "tests/tour/Tour.h"

#include "scenes/CloudSave.h"
#include "tests/towns/Towns.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace test {
namespace {
using namespace tamro;

TEST_P(Tour, SplashAndStory)
{
    shot("splash");
    start();
    for (int page = 0; scene().name() != nodeName::kMainScene; ++page) {
        waitUntil([this] { return hasPicture("op_tap.png"); });
        shot(fmt::format("story_{}", page));
        tapAt(centre(), 1.5f);
    }
}

TEST_P(Tour, CloudSaveAndErrors)
{
    start(buildFreshTown);
    dataManager().setCloudSaveTime(ManualClock::kStart);
    for (const bool online : {true, false}) {
        http().respond = online ? FakeHttp::timeService(3600) : FakeHttp::unreachable();
        show(CloudSave::scene());
        wait(kSettle);
        shot("cloud_waiting");
        wait(10);
        shot("cloud");
        tap("button2");
        shot("cloud_save");
        tap(picture("window_button_1.png"));
        tap("button3");
        shot("cloud_load");
        tap(nodeName::kRightButton);
        shot(online ? "error_clock" : "error_network");
    }
}

} // namespace
} // namespace test
