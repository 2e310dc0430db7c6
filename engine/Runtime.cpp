/*
 * Drives one run of the game: a frame passes from the main queue to audio and director, while one
 * flag guards the moves to background and back.
 */
#include "engine/Runtime.h"

#include "engine/Application.h"
#include "engine/audio/AudioEngine.h"

namespace engine {

Runtime::Runtime(std::filesystem::path resourceFolder, std::filesystem::path writableFolder)
    : files(std::move(resourceFolder), std::move(writableFolder))
{}

void Runtime::advance(float seconds)
{
    mainQueue.drain();
    if (director.isLooping()) {
        AudioEngine::get().update(seconds);
        director.step(seconds);
    } else if (_inBackground && !director.hasEnded()) {
        Application::get().whileInBackground();
    }
}

void Runtime::enterBackground()
{
    if (std::exchange(_inBackground, true))
        return;
    AudioEngine::get().setSuspended(true);
    // A game that has ended itself has also decided what to save.
    if (!director.hasEnded())
        Application::get().didEnterBackground();
    // Comes after the application's callback, so that settings it has just changed are flushed
    // too.
    settings.flush();
}

void Runtime::enterForeground()
{
    if (director.hasEnded() || !std::exchange(_inBackground, false))
        return;
    AudioEngine::get().setSuspended(false);
    Application::get().willEnterForeground();
}

void Runtime::end()
{
    // Cleared so that the guard in `enterBackground` lets the call through a second time.
    _inBackground = false;
    enterBackground();
    director.end();
}

} // namespace engine
