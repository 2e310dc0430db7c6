// The library's native entries. README.md, one folder above `app`, says what a host must call and provide.

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/TextField.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/UrlOpener.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "proj.android/app/jni/Java.h"
#include "proj.android/app/jni/JniHost.h"
#include "scenes/AppDelegate.h"

#include <algorithm>

using namespace tamro;

namespace {

// The activity has made its view before the game starts.
class ActivityView final : public Display {
public:
    bool hasView() const override { return true; }
    bool openView(std::string_view, const SurfaceAttributes&) override { return true; }
};

// Everything that lives from the start hook to the end of the activity.
struct Game {
    Game(JNIEnv& env, const std::string& resourceFolder, const std::string& writableFolder, std::string server)
        : host(env, std::move(server)), runtime(resourceFolder, writableFolder)
    {
        // A paused activity draws no frames, yet a result code must still take effect.
        runtime.mainQueue.setWake([this] { host.call("requestAdvance", Host::Returns::Nothing, {}); });
    }

    SystemClock clock;
    SystemRandom random;
    JniHost host;
    Runtime runtime;
    std::unique_ptr<AudioEngine> audio = openAudioDevice();
    CurlHttpClient http;
    SystemUrlOpener urlOpener;
    ActivityView view;
    std::optional<Renderer> renderer;
    DrawList drawList;
    AppDelegate application;
};

// Never destroyed by the end of the process, when the virtual machine that it would call is already gone.
std::optional<Game>& game()
{
    static auto& held = *std::make_unique<std::optional<Game>>().release();
    return held;
}

// Calls that arrive before the start hook or after the end are dropped.
template <class Work>
void withGame(Work work)
{
    if (std::optional<Game>& running = game())
        work(*running);
}

} // namespace

#define ACTIVITY_ENTRY(Result, name) extern "C" JNIEXPORT Result JNICALL Java_jp_co_pordu_vexil_TamroActivity_##name

// --- The partner activity

extern "C" JNIEXPORT void JNICALL Java_jp_co_pordu_vexil_NuvoMainActivity_PevCallC(JNIEnv*, jclass, jint code)
{
    receiveHostCode(code);
}

// --- Life cycle

// The start hook.
ACTIVITY_ENTRY(void, nativeStart)(JNIEnv* env, jclass, jstring resourceFolder, jstring writableFolder, jstring server)
{
    LOG_DEBUG("main: start");
    game().emplace(*env, fromJava(*env, resourceFolder), fromJava(*env, writableFolder), fromJava(*env, server));
}

ACTIVITY_ENTRY(jintArray, nativeSurfaceAttributes)(JNIEnv* env, jclass)
{
    const auto [red, green, blue, alpha, depth, stencil, samples] =
        Application::exists() ? Application::get().surfaceAttributes() : SurfaceAttributes{};
    const jint bits[] = {red, green, blue, alpha, depth, stencil, samples};
    jintArray result = env->NewIntArray(std::size(bits));
    if (result)
        env->SetIntArrayRegion(result, 0, std::size(bits), bits);
    return result;
}

ACTIVITY_ENTRY(void, nativeSurfaceCreated)(JNIEnv*, jclass)
{
    withGame([](Game& game) { game.renderer.emplace(); });
}

ACTIVITY_ENTRY(void, nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height)
{
    if (width > 0 && height > 0)
        withGame([=](Game& game) {
            game.runtime.director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        });
}

ACTIVITY_ENTRY(jboolean, nativeLaunch)(JNIEnv*, jclass)
{
    return Application::exists() && Application::get().didFinishLaunching();
}

// False once the game has ended.
ACTIVITY_ENTRY(jboolean, nativeAdvance)(JNIEnv*, jclass, jfloat seconds)
{
    withGame([=](Game& game) { game.runtime.advance(std::clamp(seconds, 0.0f, Runtime::kLongestStep)); });
    return Director::exists() && !Director::get().hasEnded();
}

ACTIVITY_ENTRY(void, nativeDraw)(JNIEnv*, jclass)
{
    withGame([](Game& game) {
        game.runtime.director.draw(game.drawList);
        if (game.renderer)
            game.renderer->draw(game.drawList, game.drawList.pixelSize());
    });
}

ACTIVITY_ENTRY(void, nativePause)(JNIEnv*, jclass)
{
    withGame([](Game& game) { game.runtime.enterBackground(); });
}

ACTIVITY_ENTRY(void, nativeResume)(JNIEnv*, jclass)
{
    withGame([](Game& game) { game.runtime.enterForeground(); });
}

ACTIVITY_ENTRY(void, nativeEnd)(JNIEnv*, jclass)
{
    withGame([](Game& game) { game.runtime.end(); });
    game().reset();
}

// --- Input

ACTIVITY_ENTRY(void, nativeTouch)(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y)
{
    withGame([=](Game& game) {
        Director& director = game.runtime.director;
        director.touch(static_cast<TouchPhase>(phase), id, director.pointAt({x, y}));
    });
}

ACTIVITY_ENTRY(void, nativeKey)(JNIEnv*, jclass, jint key)
{
    withGame([=](Game& game) { game.runtime.director.key(static_cast<Key>(key)); });
}

ACTIVITY_ENTRY(jboolean, nativeWantsText)(JNIEnv*, jclass)
{
    return Director::exists() && Director::get().textFocus();
}

ACTIVITY_ENTRY(void, nativeText)(JNIEnv* env, jclass, jstring text)
{
    if (TextField* field = Director::exists() ? Director::get().textFocus() : nullptr)
        field->textEntered(fromJava(*env, text));
}

// --- Notifications that the activity declares. No screen waits for them, so they go no further.

ACTIVITY_ENTRY(void, didCompleteInterstitial)(JNIEnv*, jclass, jboolean)
{
    LOG_DEBUG("main: didCompleteInterstitial");
}

ACTIVITY_ENTRY(void, didCompleteShowMovie)(JNIEnv*, jclass)
{
    LOG_DEBUG("main: didCompleteShowMovie");
}

ACTIVITY_ENTRY(void, callbackCloudLoad)(JNIEnv* env, jclass, jint, jint, jstring data)
{
    fromJava(*env, data);
}

ACTIVITY_ENTRY(void, receivedVideo)(JNIEnv*, jclass) {}
ACTIVITY_ENTRY(void, receivedInterstitial)(JNIEnv*, jclass) {}
ACTIVITY_ENTRY(void, onConnectedPlayGame)(JNIEnv*, jclass) {}
ACTIVITY_ENTRY(void, callbackCloudSaveTime)(JNIEnv*, jclass, jint, jint) {}
ACTIVITY_ENTRY(void, callbackCloudSave)(JNIEnv*, jclass, jint, jint) {}
