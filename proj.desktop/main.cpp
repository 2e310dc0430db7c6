#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/UrlOpener.h"
#include "engine/platform/Allocator.h"
#include "engine/platform/FrameLoop.h"
#include "proj.desktop/DataFolderLock.h"
#include "proj.desktop/DesktopHost.h"
#include "proj.desktop/DisplayWatch.h"
#include "proj.desktop/Options.h"
#include "scenes/AppDelegate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tamro {
namespace fs = std::filesystem;
namespace {

// The screens are laid out for every shape from a phone's 9:16 to a tablet's 3:4.
Size pictureShape(const std::optional<PixelSize>& window)
{
    constexpr float kHeight = 16;
    constexpr float kPhoneWidth = 9;
    constexpr float kTabletWidth = 12;
    const float width = window ? kHeight * static_cast<float>(window->width) / static_cast<float>(window->height) : 0;
    return {std::clamp(width, kPhoneWidth, kTabletWidth), kHeight};
}

fs::path findResources()
{
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "Resources";
    for (const char* part :
         {"bgm", "contact", "fonts", "images", "op", "particles", "plists", "se", "spine", "voice"}) {
        if (!fs::is_directory(folder / part))
            throw std::runtime_error(fmt::format("resources are missing: there is no {}", (folder / part).string()));
    }
    return folder;
}

// Whatever can refuse to start comes before anything is written.
void play(const Options& options)
{
    tuneAllocator();
    log::setVerbose(options.verbose);
    const fs::path resources = findResources();
    const DisplayWatch watch;
    Window window({pictureShape(options.size), options.size});
    DataFolderLock lock(options.dataFolder);

    const SystemClock clock;
    SystemRandom random;
    Runtime runtime(resources, options.dataFolder);
    runtime.files.setFolderMaker([&lock](const fs::path& folder) { return lock.lockNewFolder(folder); });
    FrameLoop loop(runtime, window);
    const auto audio = openAudioDevice();
    CurlHttpClient http;
    SystemUrlOpener urlOpener;
    DesktopHost host(options.server);

    AppDelegate application;
    if (!application.didFinishLaunching())
        throw std::runtime_error("the game could not start");
    const DisplayWatch::Game watched(watch, window.handle(), FrameLoop::requestEnd, [&runtime] { runtime.end(); });
    loop.run();
    if (!runtime.director.failure().empty())
        throw std::runtime_error(runtime.director.failure());
}

} // namespace
} // namespace tamro

int main(int argc, char** argv)
{
    try {
        if (const auto options = tamro::readOptions(argc, argv))
            tamro::play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tamro: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
