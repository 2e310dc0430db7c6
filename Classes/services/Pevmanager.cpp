/*
 * Carries text commands to the host and brings its numeric codes back. A code enters through
 * receiveHostCode() on the host's thread, is posted to the main queue by JavaCallBack(), and ends
 * in apply(), which sends an event or changes a flag. The lock guards the receiver pointer, not
 * the flags, which apply() changes on the main thread. Until initJni() has run, the receiver is
 * null and codes are dropped.
 */
#include "services/Pevmanager.h"

#include "engine/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Settings.h"
#include "engine/scene/Director.h"
#include "state/EventNames.h"
#include "state/Utils.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace tamro {
namespace {

constexpr std::string_view kGameTimeKey = "GameTime";

// Only the main thread writes `mPevmanager`, but the host's threads read it.
std::mutex receiverMutex;

int clampToInt(std::int64_t number)
{
    return static_cast<int>(std::clamp<std::int64_t>(number, 0, std::numeric_limits<int>::max()));
}

} // namespace

Pevmanager* mPevmanager = nullptr;

void initPevmanager(Pevmanager* manager)
{
    const std::scoped_lock lock(receiverMutex);
    mPevmanager = manager;
}

void PevCallJava(const char* command)
{
    Host::get().sendCommand(command);
}

void receiveHostCode(int code)
{
    // Held across the call, so that the destructor, which takes the same lock to clear the
    // pointer, cannot finish between the check and the use. JavaCallBack() must not call
    // initPevmanager(), as this mutex is not recursive.
    const std::scoped_lock lock(receiverMutex);
    if (mPevmanager)
        mPevmanager->JavaCallBack(code);
}

Pevmanager::~Pevmanager()
{
    initPevmanager(nullptr);
}

void Pevmanager::initJni()
{
    // Registered before the greeting, so that a code sent in reply finds a receiver.
    initPevmanager(this);
    PevCallJava(command::kStart);
    freeFlg = Settings::get().getBool(kFreeKey);
    getcd();
}

void Pevmanager::PevManagerCallJni(const char* command)
{
    PevCallJava(command);
}

void Pevmanager::JavaCallBack(int code)
{
    // The task captures the code alone and looks the instance up when it runs, so no pointer to
    // this object waits in the queue.
    MainQueue::get().post([code] { getInstance()->apply(code); });
}

void Pevmanager::apply(int code)
{
    LOG_DEBUG("host code {}", code);
    switch (code) {
    case hostCode::kFreeDrawVideoWatched:
        return send(event::kFreeDrawVideoWatched);
    case hostCode::kVisitorVideoWatched:
        return send(event::kVisitorVideoWatched);
    case hostCode::kVisitorInterstitialWatched:
        return send(event::kVisitorInterstitialWatched);
    case hostCode::kFeverVideoWatched:
        return send(event::kFeverVideoWatched);
    case hostCode::kSaveAndEnd:
        Application::get().didEnterBackground();
        return Director::get().end();
    case hostCode::kClearFlag:
        code51Flg = false;
        return;
    case hostCode::kShowCameraButton:
        cameraFlg = true;
        return;
    case hostCode::kShowHappyButton:
        happyFlg = true;
        return;
    case hostCode::kHostTakesBackKey:
        backKeyFlg = false;
        return;
    case hostCode::kSetFlag:
        code100Flg = true;
        return;
    default:
        return;
    }
}

int Pevmanager::getNowTime()
{
    return clampToInt(Clock::get().epochSeconds());
}

int Pevmanager::getcd()
{
    const std::int64_t stamp = Settings::get().getInt(kCoolDownKey);
    // A stamp of 0 means that none is stored. With a stamp of 1000 and a clock at 1600 this gives
    // 600; a clock set back to before the stamp gives 0, not a negative age.
    cd = stamp == 0 ? cdLength : clampToInt(getNowTime() - stamp);
    return cd;
}

std::string Pevmanager::formatTime(int seconds)
{
    return Utils::intToHMS(seconds);
}

int Pevmanager::getGameTime()
{
    const int times = Settings::get().getInt(kGameTimeKey);
    Settings::get().set(kGameTimeKey, std::int64_t{times} + 1);
    return times;
}

void Pevmanager::OnTouchState()
{
    touchState = true;
    touchScale = 1;
}

void Pevmanager::SHOW_ALL(float a, float b, float c, float d, float r, float& outW, float& outH)
{
    struct Rule {
        bool applies;
        float width;
        float height;
    };
    const float f = a / r;
    const float g = b / r;
    const Rule rules[] = {
        {c <= f && g <= d, b, g},
        {c <= f && f <= d && g > d, a, f},
        {c > f && g <= d && g >= c, b, g},
        {f > d, a, d},
        {g < c, b, c},
        {g >= c && f < c && g > d, c * r, c},
    };
    // With a <= b, c <= d and r > 0 exactly one rule applies; otherwise the last that applies
    // wins, since the loop does not stop. For a=300, b=400, c=100, d=250 and r=2, f is 150 and g
    // is 200, so the first rule gives 400 x 200.
    for (const Rule& rule : rules) {
        if (rule.applies) {
            outW = rule.width;
            outH = rule.height;
        }
    }
    LOG_DEBUG("size {} x {}", outW, outH);
}

} // namespace tamro
