#pragma once

#include "Prelude.h"
#include "engine/audio/AudioEngine.h"
#include "services/Sounds.h"
#include "state/Singleton.h"

#include <map>
#include <string_view>

namespace tamro {

// Plays music, effects and voices at the player's volume levels, and limits how many of one file sound at once.
class AudioManager : public Singleton<AudioManager> {
public:
    // Keys in the settings, each of a level from 0 (off) to `kLoudest`.
    static constexpr std::string_view kMusicKey = "keybgm";
    static constexpr std::string_view kEffectKey = "keyse";
    static constexpr std::string_view kVoiceKey = "keyvoice";
    static constexpr int kLoudest = 3;

    static int getLevel(std::string_view key);
    static float getVolume(int level);

    // Asking for the current track again only brings its volume up to date. While the music is off, the file is just
    // remembered for `restartBGM`.
    void playBGM(const std::string& file, bool loop);
    void restartBGM();
    void stopBGM();
    std::string getCurrentPlayFileName() const { return _bgmFile; }
    void pause(bool = true) const;
    void resume() const;
    // Unlike after `stopBGM`, the track still counts as the current one.
    void stopBackgroundMusic() const;

    // Each gives `kNoSound` if its level is 0 or `limit` of the file are sounding. The first always plays.
    SoundId playSE(const std::string& file, int limit, bool loop);
    SoundId playVoice(const std::string& file, int limit, bool loop);
    void stopSE(SoundId id);

    // Neither does anything while the effects are off.
    void preloadEffect(const char* file);
    void unloadEffect(const char* file);

private:
    SoundId playLimited(std::string_view levelKey, const std::string& file, int limit, bool loop);
    int playingCount(const std::string& file) const;

    std::map<SoundId, std::string> _places; // the sounds that count towards their file's limit
    SoundId _bgmId = kNoSound;
    std::string _bgmFile;
};

inline void play(Effect effect, int limit)
{
    AudioManager::getInstance()->playSE(effect.file, limit, /*loop=*/false);
}

inline void play(Effect effect)
{
    play(effect, effect.limit);
}

inline void playVoice(const std::string& file)
{
    AudioManager::getInstance()->playVoice(file, 1, /*loop=*/false);
}

} // namespace tamro
