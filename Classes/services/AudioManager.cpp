/*
 * Starts and stops sounds through the audio engine at the levels kept in the settings. Effects and
 * voices both go through playLimited, which counts a file's sounding copies in _places; an entry
 * goes when its sound finishes or stopSE is called. Music has one id and one remembered file name,
 * which playBGM sets and restartBGM uses again.
 */
#include "services/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <algorithm>
#include <array>

namespace tamro {

int AudioManager::getLevel(std::string_view key)
{
    // A level that was never saved counts as the loudest.
    return Settings::get().getInt(key, kLoudest);
}

float AudioManager::getVolume(int level)
{
    constexpr std::array<float, kLoudest + 1> kGains{0.0f, 0.3f, 0.6f, 1.0f};
    // Level 2 gives 0.6. A level outside 0 to 3 is silent, which also keeps the index inside the
    // table.
    return level >= 0 && level <= kLoudest ? kGains[level] : 0.0f;
}

void AudioManager::playBGM(const std::string& file, bool loop)
{
    LOG_DEBUG("music {} after {}", file, _bgmFile);
    const int level = getLevel(kMusicKey);
    // The id is checked too: after stopBGM the name still matches, but the track has to be started
    // anew.
    if (file == _bgmFile && _bgmId != kNoSound) {
        AudioEngine::get().setVolume(_bgmId, getVolume(level));
        return;
    }
    // Must be set before the level check, or restartBGM would have nothing to start once the music
    // is turned on.
    _bgmFile = file;
    if (level < 1)
        return;
    stopBGM();
    _bgmId = AudioEngine::get().play({.file = file, .volume = getVolume(level), .loop = loop, .streamed = true});
}

void AudioManager::restartBGM()
{
    if (!_bgmFile.empty())
        playBGM(_bgmFile, /*loop=*/true);
}

void AudioManager::stopBGM()
{
    LOG_DEBUG("stop bgm");
    stopBackgroundMusic();
    _bgmId = kNoSound;
}

void AudioManager::pause(bool) const
{
    AudioEngine::get().setPaused(_bgmId, true);
}

void AudioManager::resume() const
{
    AudioEngine::get().setPaused(_bgmId, false);
}

void AudioManager::stopBackgroundMusic() const
{
    AudioEngine::get().stop(_bgmId);
}

SoundId AudioManager::playSE(const std::string& file, int limit, bool loop)
{
    return playLimited(kEffectKey, file, limit, loop);
}

SoundId AudioManager::playVoice(const std::string& file, int limit, bool loop)
{
    return playLimited(kVoiceKey, file, limit, loop);
}

void AudioManager::stopSE(SoundId id)
{
    AudioEngine::get().stop(id);
    _places.erase(id);
}

void AudioManager::preloadEffect(const char* file)
{
    if (getLevel(kEffectKey) >= 1)
        AudioEngine::get().preload(file);
}

void AudioManager::unloadEffect(const char* file)
{
    if (getLevel(kEffectKey) >= 1)
        AudioEngine::get().unload(file);
}

SoundId AudioManager::playLimited(std::string_view levelKey, const std::string& file, int limit, bool loop)
{
    const int level = getLevel(levelKey);
    if (level < 1)
        return kNoSound;

    SoundId id = kNoSound;
    // Captures nothing and finds the manager when the sound ends, so the engine holds no pointer
    // to it.
    const auto freePlace = [](SoundId ended) { getInstance()->_places.erase(ended); };
    // A limit of 0 or less is treated as 1. With a limit of 2 and two copies sounding, 2 < 2 fails
    // and the caller gets kNoSound.
    if (playingCount(file) < std::max(limit, 1))
        id = AudioEngine::get().play({.file = file, .volume = getVolume(level), .loop = loop, .onFinish = freePlace});
    else
        LOG_DEBUG("nonse {}", file);

    if (loop)
        std::erase_if(_places, [&](const auto& place) { return place.second == file; });
    else if (id != kNoSound)
        _places.emplace(id, file);
    return id;
}

int AudioManager::playingCount(const std::string& file) const
{
    return static_cast<int>(std::ranges::count_if(_places, [&](const auto& place) { return place.second == file; }));
}

} // namespace tamro
