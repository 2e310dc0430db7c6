// No screen calls the host's services, so this library does, through the same code as the game's.

#include "engine/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "proj.android/app/jni/Java.h"
#include "proj.android/app/jni/JniHost.h"
#include "services/NativeCodeLauncher_Android.h"
#include "services/Pevmanager.h"
#include "services/Services.h"
#include "state/DataManager.h"

#include <fmt/core.h>

#include <thread>

using namespace tamro;
using Launcher = NativeCodeLauncher;

namespace {

// Calls each service that answers nothing, with arguments that can be told apart in the output.
// JavaHostTest.cpp expects the lines in exactly this order.
void tellEverything()
{
    PevCallJava("兔🐇");
    Launcher::setLocalNotification("wake up", 1, 2, 3);
    Launcher::cancelLocalNotification(4);
    Launcher::openShareDialog("look", "town.png", "unused", {});
    Launcher::sendScreen("town");
    Launcher::sendEvent("tap", -5);
    Launcher::initInterstitial();
    Launcher::showInterstitial({});
    Launcher::requestRewardedVideo();
    Launcher::playMovie({});
    Launcher::applicationFinish();
    // The byte 0xff is never valid in UTF-8. The test expects it to arrive as a replacement
    // character with the rest of the text intact.
    Launcher::showAlertView("bad \xff byte");
    // A new native thread is not yet attached to the virtual machine, so this call has to attach
    // it. Joining at once keeps its line in its place in the output.
    std::thread([] { Launcher::showToast("from a native thread"); }).join();
    Launcher::showProgress();
    Launcher::dissmissProgress();
    Launcher::openRanking();
    Launcher::postHighScore(6);
    Launcher::playGameLogIn();
    Launcher::playGameLogOut();
    Launcher::cloudSave("data");
    Launcher::cloudSaveTime();
    Launcher::cloudLoad();
    Launcher::loadCloudSaveTime();
    Launcher::loadCloudSaveGameData();
}

// Gives seven flags as 0 or 1 without separators, then five texts with a bar before each, so an
// empty text still shows as its bar.
std::string askEverything()
{
    return fmt::format("{:d}{:d}{:d}{:d}{:d}{:d}{:d}|{}|{}|{}|{}|{}", Launcher::isPreparedInterstitial(),
                       Launcher::isPreparedMovie(), Launcher::isNetworkConnected(), Launcher::isFacebookLoggedIn(),
                       Launcher::isPlayGameLoggedIn(), Launcher::isInstalled("app.one"),
                       Launcher::isInstalled("app.two"), Launcher::getVersionNo(), Launcher::getStoreVersionNo(),
                       Launcher::getExternalPath(), Launcher::getFbId(), Launcher::getFbName());
}

} // namespace

// The virtual machine finds this function by its name, which spells out the package, class and
// method. Renaming any of them on the Java side means renaming it here.
extern "C" JNIEXPORT jstring JNICALL Java_jp_co_pordu_vexil_Probe_callEverything(JNIEnv* env, jclass, jstring folder)
{
    const SystemClock clock;
    SystemRandom random;
    const Runtime runtime(fromJava(*env, folder), fromJava(*env, folder));
    const JniHost host(*env, "");

    tellEverything();
    // Enough calls for the virtual machine to complain of any local references that they leave behind.
    std::string answers;
    for (int round = 0; round < 100; ++round)
        answers = askEverything();

    // The services and the game's data go while the runtime and the host still exist. Those are
    // locals, destroyed on return in the reverse of their order above.
    destroyServices();
    DataManager::destroyInstance();
    return toJava(*env, answers);
}
