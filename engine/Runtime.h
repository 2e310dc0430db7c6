#pragma once

#include "engine/core/Events.h"
#include "engine/core/Files.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/text/Font.h"

namespace engine {

// The engine's own services, for one run of the game. A host makes, in this order: the clock and the random source,
// the runtime, its devices (audio, HTTP, the URL opener, the display), and last the application.
class Runtime {
public:
    // Hosts advance by no more than this: after a longer stall the game goes on from where it was, rather than jumping.
    static constexpr float kLongestStep = 0.1f;

    Runtime(std::filesystem::path resourceFolder, std::filesystem::path writableFolder);

    // One frame's work, apart from drawing. While the loop is stopped it only runs what other threads have posted, and
    // lets the application do what it must in the background.
    void advance(float seconds);

    // Each does nothing if the game is already there.
    void enterBackground();
    void enterForeground();
    // Goes to the background for good. It does so anew if it is there already: a reward may have come in meanwhile, or
    // the last save may have failed.
    void end();

    MainQueue mainQueue;
    EventBus events;
    Files files;
    Settings settings;
    TextureCache textures;
    SpriteFrameCache frames;
    FontCache fonts;
    SkeletonCache skeletons;
    Director director;

private:
    bool _inBackground = false;
};

} // namespace engine
