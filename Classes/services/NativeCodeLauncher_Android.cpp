/*
 * Passes the game's requests to the host by method name, and turns what the host reports back into
 * callbacks and events. tell, askFlag and askText wrap the three kinds of return value. For
 * adverts, the caller's function waits in memory until the matching didComplete method takes it
 * out. Cloud requests return nothing themselves; the callbackCloud methods take the results,
 * update the stored save time and send events to whoever listens.
 */
#include "services/NativeCodeLauncher_Android.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/StringMap.h"
#include "engine/net/UrlOpener.h"
#include "services/Host.h"
#include "state/DataManager.h"
#include "state/EventNames.h"

#include <utility>

namespace tamro {
namespace {

constexpr int kCloudSucceeded = 0;
constexpr int kCloudFailed = 1;

// Holds one callback of each kind, so a second request made before the first is answered replaces
// the earlier callback, which is then never called.
struct Memory {
    NativeCodeLauncher::Callback onShared;
    NativeCodeLauncher::Callback onInterstitialSeen;
    NativeCodeLauncher::Callback onMovieSeen;
    StringMap<bool> installed;
};
Memory memory;

// The result is ignored, so a caller cannot tell whether the host has the method at all.
void tell(const std::string& method, const Value::List& arguments = {})
{
    Host::get().call(method, Host::Returns::Nothing, arguments);
}

bool askFlag(const std::string& method)
{
    // False can mean that the host said no or that it lacks the method.
    return Host::get().call(method, Host::Returns::Boolean, {}).value_or(false).asBool();
}

std::string askText(const std::string& method)
{
    // A method that the host lacks gives an empty text, so callers must be ready for one.
    return Host::get().call(method, Host::Returns::Text, {}).value_or("").asString();
}

} // namespace

void NativeCodeLauncher::setLocalNotification(const std::string& message, int seconds, int tag, int loggedOnly)
{
    // The last argument goes only to the log; the host gets the message, the seconds and the tag,
    // in that order.
    LOG_DEBUG("{} {}", message, loggedOnly);
    tell("showLocalNotification", {message, seconds, tag});
}

void NativeCodeLauncher::cancelLocalNotification(int tag)
{
    tell("cancelLocalNotification", {tag});
}

void NativeCodeLauncher::showReview(const std::string& packageName)
{
    UrlOpener::get().open("market://details?id=" + packageName);
}

void NativeCodeLauncher::openUrl(const char* url)
{
    UrlOpener::get().open(url);
}

void NativeCodeLauncher::openShareDialog(const char* message, const char* imagePath, const std::string&,
                                         Callback callback)
{
    // The mission counts as soon as the dialog is asked for, whatever the player then does with
    // it.
    dataManager().addDailyMissionValue(kMissionShare);
    memory.onShared = std::move(callback);
    tell("openShareDialog", {message, imagePath});
}

void NativeCodeLauncher::sendScreen(const char* screen)
{
    tell("sendScreen", {screen});
}

void NativeCodeLauncher::sendEvent(const char* name, int value)
{
    tell("sendEvent", {name, value});
}

void NativeCodeLauncher::initInterstitial()
{
    // Only the value 1 holds the advert back; with any other it is prepared.
    if (dataManager().getDisabledPopupAds() != 1)
        tell("initAdmobInterstitial");
}

void NativeCodeLauncher::showInterstitial(Callback callback)
{
    // Stored before the request, so that even an answer given during the call would find it.
    memory.onInterstitialSeen = std::move(callback);
    tell("showAdmobInterstitial");
}

bool NativeCodeLauncher::isPreparedInterstitial()
{
    return askFlag("isPreparedInterstitial");
}

void NativeCodeLauncher::receivedInterstitial()
{
    send(event::kInterstitialReload);
}

void NativeCodeLauncher::didCompleteInterstitial(bool seen)
{
    LOG_DEBUG("didCompleteInterstitial {:d}", seen);
    // The slot is emptied before the call. The callback can therefore ask for another advert
    // without its new entry being wiped, and a repeated report finds nothing to run. An advert
    // that was not seen drops the callback without calling it.
    if (const Callback callback = std::exchange(memory.onInterstitialSeen, {}); callback && seen)
        callback();
}

void NativeCodeLauncher::requestRewardedVideo()
{
    tell("loadRewardedVideoAd");
}

void NativeCodeLauncher::receivedVideo()
{
    send(event::kVideoReload);
}

bool NativeCodeLauncher::isPreparedMovie()
{
    return askFlag("isPreparedMovie");
}

void NativeCodeLauncher::playMovie(Callback callback)
{
    memory.onMovieSeen = std::move(callback);
    tell("playMovie");
}

void NativeCodeLauncher::didCompleteShowMovie()
{
    // Emptied first for the same reason as with the interstitial, but there is no flag here: a
    // report from the host always counts as seen.
    if (const Callback callback = std::exchange(memory.onMovieSeen, {}))
        callback();
}

std::string NativeCodeLauncher::getVersionNo()
{
    return askText("getVersionCode");
}

std::string NativeCodeLauncher::getStoreVersionNo()
{
    return askText("getVersionName");
}

std::string NativeCodeLauncher::getExternalPath()
{
    return askText("getExternalPath");
}

bool NativeCodeLauncher::isNetworkConnected()
{
    return askFlag("isNetworkConnected");
}

bool NativeCodeLauncher::isInstalled(const std::string& packageName)
{
    // A stored "no" is used again as well, so an application installed after the first question is
    // noticed only after clearInstalled.
    if (const auto known = memory.installed.find(packageName); known != memory.installed.end())
        return known->second;
    const auto answer = Host::get().call("isInstalled", Host::Returns::Boolean, {packageName});
    // No answer is not stored, so the host is asked again next time.
    if (!answer)
        return false;
    memory.installed[packageName] = answer->asBool();
    return answer->asBool();
}

void NativeCodeLauncher::clearInstalled()
{
    memory.installed.clear();
}

void NativeCodeLauncher::applicationFinish()
{
    tell("applicationFinish");
}

void NativeCodeLauncher::showAlertView(const std::string& message)
{
    tell("showAlertView", {message});
}

void NativeCodeLauncher::showToast(const std::string& message)
{
    tell("showToast", {message});
}

void NativeCodeLauncher::showProgress()
{
    tell("showProgress");
}

void NativeCodeLauncher::dissmissProgress()
{
    // These texts are the host's own method names and must match them exactly, so they cannot be
    // renamed along with the methods here; this one is already spelt differently.
    tell("dismissProgress");
}

void NativeCodeLauncher::openRanking()
{
    tell("openRanking");
}

void NativeCodeLauncher::postHighScore(int score)
{
    tell("postHighScore", {score});
}

bool NativeCodeLauncher::isFacebookLoggedIn()
{
    return askFlag("isFacebookLoggedIn");
}

std::string NativeCodeLauncher::getFbId()
{
    return askText("getFbId");
}

std::string NativeCodeLauncher::getFbName()
{
    return askText("getFbNm");
}

bool NativeCodeLauncher::isPlayGameLoggedIn()
{
    return askFlag("isPlayGameLoggedIn");
}

void NativeCodeLauncher::playGameLogIn()
{
    tell("startSignInIntent");
}

void NativeCodeLauncher::playGameLogOut()
{
    tell("staticSignOut");
}

void NativeCodeLauncher::onConnectedPlayGame()
{
    send(event::kConnectedPlayGame);
}

void NativeCodeLauncher::cloudSave(const std::string& data)
{
    // Only hands the data over. Whether the save worked is learnt later, from the status given to
    // callbackCloudSave.
    tell("staticCloudSave", {data});
}

void NativeCodeLauncher::cloudSaveTime()
{
    tell("staticCloudSaveTime");
}

void NativeCodeLauncher::cloudLoad()
{
    tell("staticCloudLoad");
}

void NativeCodeLauncher::loadCloudSaveTime()
{
    tell("staticLoadSaveTime");
}

void NativeCodeLauncher::loadCloudSaveGameData()
{
    tell("staticLoadSaveGameData");
}

void NativeCodeLauncher::callbackCloudLoad(int status, int time, const char* data)
{
    // Only status 1 stops here. With any other, the result of the restore decides between storing
    // the time and reporting a failure.
    if (status == kCloudFailed) {
        send(event::kSyncFailed);
        return;
    }
    // A listener may drop the game state during the restore, so it is looked up again afterwards. A host that sends
    // no data has sent nothing to restore.
    if (dataManager().cloudLoad(data ? data : ""))
        dataManager().setCloudSaveTime(time);
    else
        send(event::kSyncFailed);
}

void NativeCodeLauncher::callbackCloudSaveTime(int, int time)
{
    // The time is stored before the event goes out, so that a listener reading it gets the new
    // value. The status is not looked at.
    dataManager().setCloudSaveTime(time);
    send(event::kLoadCloudSaveTime);
}

void NativeCodeLauncher::callbackCloudSave(int status, int time)
{
    LOG_DEBUG("cloud save ended with status {}", status);
    dataManager().setCloudSaveTime(time);
    // Status 1 reports a failure and 0 a success; any other number sends no event.
    if (status == kCloudFailed)
        send(event::kSyncFailed);
    else if (status == kCloudSucceeded)
        send(event::kCloudSaveSuccees);
}

void NativeCodeLauncher::reset()
{
    // Drops waiting callbacks without calling them, along with the remembered answers about
    // installed applications. A report that arrives afterwards finds an empty slot and runs
    // nothing.
    memory = {};
}

} // namespace tamro
