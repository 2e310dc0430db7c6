#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace test {

// Records what is played. A sound that does not loop ends after a fixed simulated time.
class FakeAudio final : public engine::AudioEngine {
public:
    static constexpr float kEffectSeconds = 0.4f;
    static constexpr float kStreamSeconds = 30;

    struct Playing {
        engine::Sound sound;
        float secondsLeft = 0;
        bool paused = false;
    };

    std::vector<std::string> started; // every file, in order
    std::map<engine::SoundId, Playing> playing;
    std::set<std::string> preloaded;

    int timesStarted(std::string_view file) const;
    // The streamed file that is playing, or the empty text.
    std::string music() const;

    engine::SoundId play(engine::Sound sound) override;
    void stop(engine::SoundId id) override { playing.erase(id); }
    void setPaused(engine::SoundId id, bool paused) override;
    void setVolume(engine::SoundId id, float volume) override;
    void preload(const std::string& file) override;
    void unload(const std::string& file) override { preloaded.erase(file); }
    void setSuspended(bool suspended) override { _suspended = suspended; }
    void update(float seconds) override;

private:
    engine::SoundId _nextId = 0;
    bool _suspended = false;
};

} // namespace test
