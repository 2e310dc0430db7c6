/*
 * Plays sounds through SDL_mixer, or hands out a silent engine when no device opens. `play` puts a
 * sound into a free effect channel or into the one stream channel, and records its id there; the
 * other calls look the id up, and a stale one finds nothing. `update` notices the sounds that have
 * ended, frees their channels, runs their callbacks and then decodes some of the preload queue.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StringMap.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <optional>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// At 44100 frames a second, one buffer holds about 23 ms of sound.
constexpr int kBufferFrames = 1024;
constexpr int kEffectChannels = 48;
// The mixer's one stream is kept as if it were the last channel.
constexpr int kStreamChannel = kEffectChannels;
constexpr auto kPreloadTimePerFrame = std::chrono::milliseconds(2);

using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
using Stream = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

// Gives null after reporting a file that is missing or does not load. Otherwise the caller owns
// the raw pointer and must free it with the function that suits its type.
template <class Loader>
auto loadOrReport(const std::string& file, Loader load)
{
    const auto path = Files::get().find(file);
    auto* loaded = path ? load(path->c_str()) : nullptr;
    if (!loaded)
        LOG_ASSERTION("the sound {} is {}", file, path ? "malformed" : "missing");
    return loaded;
}

// Left to open the file itself, the mixer would not close one that it cannot decode.
Mix_Chunk* loadChunk(const char* path)
{
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> file(SDL_RWFromFile(path, "rb"), SDL_RWclose);
    return Mix_LoadWAV_RW(file.get(), SDL_FALSE);
}

void setChannelVolume(int channel, float volume)
{
    // Half volume becomes 64 of the mixer's 128; values outside 0 to 1 are clamped.
    const auto level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (channel == kStreamChannel)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(channel, level);
}

bool isSounding(int channel)
{
    // The mixer counts a paused channel as playing, so a held sound is not taken for one that has
    // ended.
    return (channel == kStreamChannel ? Mix_PlayingMusic() : Mix_Playing(channel)) != 0;
}

// Takes over a mixer that is open.
class MixerAudio final : public AudioEngine {
public:
    MixerAudio() { Mix_AllocateChannels(kEffectChannels); }
    ~MixerAudio() override;

    SoundId play(Sound sound) override;
    void stop(SoundId id) override;
    void setPaused(SoundId id, bool paused) override;
    void setVolume(SoundId id, float volume) override;
    void preload(const std::string& file) override { _preloads.push_back(file); }
    void unload(const std::string& file) override;
    void setSuspended(bool suspended) override;
    void update(float seconds) override;

private:
    // A channel stays taken until `update` has seen its end, so that no finish callback is lost.
    struct Channel {
        SoundId id = kNoSound;
        Sound sound;
        bool paused = false;
    };

    std::optional<int> channelOf(SoundId id) const;
    std::optional<int> startEffect(const Sound& sound);
    std::optional<int> startStream(const Sound& sound);
    Mix_Chunk* decoded(const std::string& file);
    void applyPause(int channel) const;
    void release(int channel);
    void preloadSome();

    // The effect channels come first, then the stream at index 48. An entry whose id is `kNoSound`
    // is free.
    std::array<Channel, kEffectChannels + 1> _channels;
    StringMap<Chunk> _chunks; // null for a file that could not be decoded
    Stream _stream{nullptr, Mix_FreeMusic};
    std::deque<std::string> _preloads;
    SoundId _nextId = 0;
    bool _suspended = false;
};

MixerAudio::~MixerAudio()
{
    // Music and chunks have to be freed while the mixer is open. The members' own destructors run
    // after this body, which would be too late.
    _stream.reset();
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId MixerAudio::play(Sound sound)
{
    const auto channel = sound.streamed ? startStream(sound) : startEffect(sound);
    if (!channel)
        return kNoSound;
    _channels[*channel] = {_nextId, std::move(sound)};
    // A sound started while the engine is suspended is held at once.
    applyPause(*channel);
    return _nextId++;
}

void MixerAudio::stop(SoundId id)
{
    if (const auto channel = channelOf(id))
        release(*channel);
}

void MixerAudio::setPaused(SoundId id, bool paused)
{
    if (const auto channel = channelOf(id)) {
        _channels[*channel].paused = paused;
        applyPause(*channel);
    }
}

void MixerAudio::setVolume(SoundId id, float volume)
{
    if (const auto channel = channelOf(id))
        setChannelVolume(*channel, volume);
}

void MixerAudio::unload(const std::string& file)
{
    // Freeing a chunk ends its sounds, and `update` then reports them as finished.
    std::erase(_preloads, file);
    _chunks.erase(file);
}

void MixerAudio::setSuspended(bool suspended)
{
    _suspended = suspended;
    for (int channel = 0; channel <= kStreamChannel; ++channel)
        applyPause(channel);
}

void MixerAudio::update(float)
{
    for (int channel = 0; channel <= kStreamChannel; ++channel) {
        if (_channels[channel].id == kNoSound || isSounding(channel))
            continue;
        // The entry is moved out and released before the callback, which may play a new sound in
        // the same channel. Releasing afterwards would stop that one.
        const Channel ended = std::move(_channels[channel]);
        release(channel);
        if (ended.sound.onFinish)
            ended.sound.onFinish(ended.id);
    }
    preloadSome();
}

std::optional<int> MixerAudio::channelOf(SoundId id) const
{
    const auto found = std::ranges::find(_channels, id, &Channel::id);
    // Free channels carry `kNoSound` too, so a search for it could find one.
    if (id == kNoSound || found == _channels.end())
        return std::nullopt;
    return static_cast<int>(found - _channels.begin());
}

std::optional<int> MixerAudio::startEffect(const Sound& sound)
{
    // With every effect channel taken, this gives 48 if the stream's entry is free and 49 if not.
    // Both are refused below.
    const auto channel = static_cast<int>(std::ranges::find(_channels, kNoSound, &Channel::id) - _channels.begin());
    Mix_Chunk* chunk = decoded(sound.file);
    if (!chunk || channel >= kEffectChannels)
        return std::nullopt;
    setChannelVolume(channel, sound.volume);
    if (Mix_PlayChannel(channel, chunk, sound.loop ? -1 : 0) < 0)
        return std::nullopt;
    return channel;
}

std::optional<int> MixerAudio::startStream(const Sound& sound)
{
    // The old stream goes first and its record with it, so its finish callback does not run. It is
    // gone even if the new file fails to load.
    release(kStreamChannel);
    _stream.reset(loadOrReport(sound.file, Mix_LoadMUS));
    setChannelVolume(kStreamChannel, sound.volume);
    if (!_stream || Mix_PlayMusic(_stream.get(), sound.loop ? -1 : 0) < 0)
        return std::nullopt;
    return kStreamChannel;
}

Mix_Chunk* MixerAudio::decoded(const std::string& file)
{
    auto found = _chunks.find(file);
    // A failed load is stored as null, so the file is reported once and not tried again until
    // `unload` drops the entry.
    if (found == _chunks.end())
        found = _chunks.emplace(file, Chunk(loadOrReport(file, loadChunk), Mix_FreeChunk)).first;
    return found->second.get();
}

void MixerAudio::applyPause(int channel) const
{
    // Either reason holds the channel, so ending the suspension does not resume a sound that was
    // paused by its id.
    const bool held = _suspended || _channels[channel].paused;
    if (channel == kStreamChannel)
        held ? Mix_PauseMusic() : Mix_ResumeMusic();
    else
        held ? Mix_Pause(channel) : Mix_Resume(channel);
}

void MixerAudio::release(int channel)
{
    if (channel == kStreamChannel)
        _stream.reset();
    else
        Mix_HaltChannel(channel);
    _channels[channel] = {};
}

// The mixer decodes under the device's lock, so a thread would hold up the frame just the same.
void MixerAudio::preloadSome()
{
    const auto deadline = std::chrono::steady_clock::now() + kPreloadTimePerFrame;
    // The time is checked between files, not during one, so a long file can overrun the 2 ms. A
    // file already decoded costs only a lookup.
    while (!_preloads.empty() && std::chrono::steady_clock::now() < deadline) {
        decoded(_preloads.front());
        _preloads.pop_front();
    }
}

// The system's sound libraries print a screenful about every device that they try in vain.
class MutedErrorStream {
public:
    MutedErrorStream()
    {
        // If this fails, `dup2` fails too and leaves the error stream as it was.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (!log::enabled(log::Level::Debug))
            dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    MutedErrorStream(const MutedErrorStream&) = delete;
    MutedErrorStream& operator=(const MutedErrorStream&) = delete;
    ~MutedErrorStream()
    {
        dup2(_original, STDERR_FILENO);
        close(_original);
    }

private:
    // Initialized before the constructor's body, so the stream is saved before it is redirected.
    int _original = dup(STDERR_FILENO);
};

bool openMixer()
{
    const MutedErrorStream muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // The sounds' own format is insisted on: resampling each file by itself would click where music loops.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr, 0) == 0)
        return true;
    // Undoes the start above, since no `MixerAudio` will be made to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

std::unique_ptr<AudioEngine> openAudioDevice()
{
    if (openMixer())
        return std::make_unique<MixerAudio>();
    // `openMixer` has returned, so the error stream is restored before this is logged.
    LOG_WARNING("no sound device, so the game is silent");
    return std::make_unique<SilentAudio>();
}

} // namespace engine
