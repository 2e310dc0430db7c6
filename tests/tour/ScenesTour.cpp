/*
 * Photographs the scenes and messages outside ordinary play: the splash and story, the cloud save
 * with its errors, and each notice about trouble with files. The story is played from the very
 * start, while the other cases begin in a fresh town and put their scene or notice up directly.
 */
#include "tests/tour/Tour.h"

#include "scenes/CloudSave.h"
#include "tests/towns/Towns.h"
#include "widgets/Notice.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace test {
namespace {
using namespace tamro;

TEST_P(Tour, SplashAndStory)
{
    // Taken before the start, as the splash is what shows until then.
    shot("splash");
    start();
    // The number of pages is not fixed here: the loop ends when the main scene has taken over, and
    // page serves only to name the pictures. Each page is tapped only after its tap sign has
    // appeared.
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
        // The two passes differ in this reply alone. The first ends in the clock error, the second
        // in the network error.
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

TEST_P(Tour, Notices)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / ".local/share/tamro";
    // The position in this table numbers the picture, so DiskFull is notice_0 and SaveLocked
    // notice_7; an entry put in between renumbers those after it. The long path of SaveLocked
    // tries out the line breaking, as a shot fails when a label runs off the screen.
    const std::pair<Trouble, std::filesystem::path> notices[] = {
        {Trouble::DiskFull, folder},
        {Trouble::NoWriting, folder},
        {Trouble::SaveInUse, folder},
        {Trouble::WriteFailed, folder},
        {Trouble::SaveKeptAside, folder / "data.sqlite.unreadable-1"},
        {Trouble::SettingsKeptAside, folder / "settings.plist.unreadable-1"},
        {Trouble::SavingBarred, folder / "data.sqlite"},
        {Trouble::SaveLocked, "/media/mayor/a-rather-long-name-for-a-usb-stick/games/tamro/data.sqlite"},
        {Trouble::SettingsBarred, folder / "settings.plist"},
        {Trouble::SettingsDiskFull, folder / "settings.plist"},
        {Trouble::SettingsNoWriting, folder / "settings.plist"},
        {Trouble::SettingsFailed, folder / "settings.plist"},
        {Trouble::DiskFullNoSave, folder},
        {Trouble::NoWritingNoSave, folder},
        {Trouble::SaveInUseNoSave, folder},
        {Trouble::WriteFailedNoSave, folder},
        {Trouble::FolderLost, folder},
        {Trouble::FolderInUse, folder},
        {Trouble::FolderIsFile, folder},
        {Trouble::FolderNotWritable, folder},
        {Trouble::FileKeptAside, folder / "data.sqlite.found-1"},
    };
    start(buildFreshTown);
    for (int number = 0; const auto& [trouble, file] : notices) {
        Notice& notice = scene().addTagged(Notice::create(), TAG_NOTICE);
        notice.show({trouble, file});
        wait(kSettle);
        shot(fmt::format("notice_{}", number++));
        // The notice is taken away and a frame run before the next is added, so only one at a time
        // bears the tag.
        notice.removeFromParent();
        frame();
    }
}

} // namespace
} // namespace test
