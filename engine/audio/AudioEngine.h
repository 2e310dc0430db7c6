#pragma once

#include "engine/core/Service.h"

#include <functional>
#include <string>

namespace engine {

using SoundId = int;
inline constexpr SoundId kNoSound = -1;

struct Sound {
    std::string file;
    float volume = 1;
    bool loop = false;
    // Decoded while it plays, as suits music. Such a sound replaces the streamed one before it.
    bool streamed = false;
    // Called on the main thread when the sound ends by itself, and not when it is stopped.
    std::function<void(SoundId)> onFinish;
};

// The sound device. Ids are never reused, and one whose sound has ended is ignored. Main thread only.
class AudioEngine : public Service<AudioEngine> {
public:
    virtual ~AudioEngine() = default;

    // Gives `kNoSound` if the file cannot be played or too many sounds are playing.
    virtual SoundId play(Sound sound) = 0;
    virtual void stop(SoundId id) = 0;
    virtual void setPaused(SoundId id, bool paused) = 0;
    virtual void setVolume(SoundId id, float volume) = 0;

    // Returns at once; the file is decoded during a later update, or when it is first played.
    virtual void preload(const std::string& file) = 0;
    // Frees the file. Its sounds end as if by themselves.
    virtual void unload(const std::string& file) = 0;

    // Holds every sound while the application is in the background.
    virtual void setSuspended(bool suspended) = 0;

    // Called once a frame. Finish callbacks run inside it.
    virtual void update(float seconds) = 0;
};

// Stands in where there is no sound device.
class SilentAudio final : public AudioEngine {
public:
    SoundId play(Sound) override { return kNoSound; }
    void stop(SoundId) override {}
    void setPaused(SoundId, bool) override {}
    void setVolume(SoundId, float) override {}
    void preload(const std::string&) override {}
    void unload(const std::string&) override {}
    void setSuspended(bool) override {}
    void update(float) override {}
};

} // namespace engine
