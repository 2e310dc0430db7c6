/*
 * Starts the game, runs it and turns whatever stops it into an exit status. `main` reads the
 * options and hands them to `play`, which builds the parts that the game runs on, runs the frame
 * loop and throws on failure. The exception's type decides how it is told: standard error gets its
 * message, and a message box follows unless it is a `CommandLineError` or an `EndedInFailure`.
 */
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
#include "proj.desktop/StartFailure.h"
#include "scenes/AppDelegate.h"

#include <cstdio>
#include <cstdlib>

namespace tamro {
namespace fs = std::filesystem;
namespace {

fs::path findResources()
{
    // The link names the running program's own file, so the working directory does not matter.
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "Resources";
    for (const char* part :
         {"bgm", "contact", "fonts", "images", "op", "particles", "plists", "se", "spine", "voice"}) {
        if (!fs::is_directory(folder / part))
            throw StartFailure(StartFailure::Cause::ResourcesMissing, folder / part);
    }
    return folder;
}

// Ends a game that has run, so that it is no failure to start. A save that stayed locked was told in its own window.
struct EndedInFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    // The callback refers to `lock`, which is declared before `runtime` and so outlives it.
    runtime.files.setFolderClaim([&lock](int folder) { return lock.claim(folder); });
    FrameLoop loop(runtime, window);
    const auto audio = openAudioDevice();
    CurlHttpClient http;
    SystemUrlOpener urlOpener;
    DesktopHost host(options.server);

    AppDelegate application;
    if (!application.didFinishLaunching())
        throw std::runtime_error("the game could not start");
    // Declared last so that it goes first: its last act uses `runtime`, which must still exist
    // while the watch can call it.
    const DisplayWatch::Game watched(watch, window.handle(), FrameLoop::requestEnd, [&runtime] { runtime.end(); });
    try {
        loop.run();
    } catch (const std::exception& error) {
        throw EndedInFailure(error.what());
    }
    // A failure that the director has recorded does not come out of `run` as an exception, so it
    // is asked for here.
    if (!runtime.director.failure().empty())
        throw EndedInFailure(runtime.director.failure());
}

} // namespace
} // namespace tamro

int main(int argc, char** argv)
{
    try {
        // No options means that the help or the version has been printed, which counts as success.
        if (const std::optional<tamro::Options> options = tamro::readOptions(argc, argv))
            tamro::play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tamro: %s\n", error.what());
        // A command line is typed where standard error is read.
        if (!dynamic_cast<const tamro::CommandLineError*>(&error) &&
            !dynamic_cast<const tamro::EndedInFailure*>(&error))
            tamro::showStartFailure(error);
        return EXIT_FAILURE;
    }
}
