/*
 * Plays sounds as map entries with simulated time left, which `update` counts down before it calls
 * the finish callbacks. A streamed sound replaces the one before it, so at most one is in the map.
 */
#include "tests/support/FakeAudio.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace test {
using namespace engine;
namespace {

bool existsOrReport(const std::string& file)
{
    const bool exists = Files::get().exists(file);
    if (!exists)
        LOG_ASSERTION("the sound {} is missing", file);
    return exists;
}

} // namespace

int FakeAudio::timesStarted(std::string_view file) const
{
    return static_cast<int>(std::ranges::count(started, file));
}

std::string FakeAudio::music() const
{
    const auto found = std::ranges::find_if(playing, [](const auto& entry) { return entry.second.sound.streamed; });
    return found == playing.end() ? "" : found->second.sound.file;
}

SoundId FakeAudio::play(Sound sound)
{
    // The old stream goes without its `onFinish`, and before the file check, so a missing new file
    // also ends the music.
    if (sound.streamed)
        std::erase_if(playing, [](const auto& entry) { return entry.second.sound.streamed; });
    if (!existsOrReport(sound.file))
        return kNoSound;
    started.push_back(sound.file);
    const float seconds = sound.streamed ? kStreamSeconds : kEffectSeconds;
    playing[_nextId] = {std::move(sound), seconds};
    return _nextId++;
}

void FakeAudio::setPaused(SoundId id, bool paused)
{
    // Indexing the map with an unknown id would add an entry, hence the check first.
    if (playing.contains(id))
        playing[id].paused = paused;
}

void FakeAudio::setVolume(SoundId id, float volume)
{
    if (playing.contains(id))
        playing[id].sound.volume = volume;
}

void FakeAudio::preload(const std::string& file)
{
    if (existsOrReport(file))
        preloaded.insert(file);
}

void FakeAudio::update(float seconds)
{
    std::vector<SoundId> finished;
    for (auto& [id, entry] : playing) {
        if (!_suspended && !entry.paused && !entry.sound.loop)
            entry.secondsLeft -= seconds;
        if (entry.secondsLeft <= 0)
            finished.push_back(id);
    }
    // A callback may start or stop sounds, so none runs while the map is being walked. If one
    // stops another finished sound, `extract` comes back empty and that sound's callback is
    // skipped.
    for (const SoundId id : finished) {
        if (const auto entry = playing.extract(id); entry && entry.mapped().sound.onFinish)
            entry.mapped().sound.onFinish(id);
    }
}

} // namespace test
