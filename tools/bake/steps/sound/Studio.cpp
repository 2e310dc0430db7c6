#include "bake/steps/sound/Studio.h"

#include <boost/crc.hpp>

#include <cstring>

namespace bake {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const std::string kRate = std::to_string(Wave::kRate);
constexpr int kOverlapFrames = 1152; // One MP3 frame's worth.

// A command for sox that reads bare frames, as `Wave` holds them.
std::vector<std::string> soxFrom(const Path& frames, std::initializer_list<std::string> rest)
{
    std::vector<std::string> command{"sox", "--no-dither", "-t", "f32", "-r", kRate, "-c", "2", frames};
    command.insert(command.end(), rest);
    return command;
}

void writeMidi(const Path& file, const Path& score)
{
    // A wrong note or a short bar does not change abc2midi's exit status.
    const std::string report = runTool({"abc2midi", score, "-o", file});
    if (report.find("Error") != std::string::npos || report.find("Warning") != std::string::npos)
        throw Fault(score, report);
}

Wave readFrames(const Path& file)
{
    const std::string bytes = readFile(file);
    std::vector<Wave::Frame> frames(bytes.size() / sizeof(Wave::Frame));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(Wave::Frame));
    return Wave(std::move(frames));
}

// The encoder smears a sudden start or end, which would tick at a loop's seam. So it is given a little of what comes
// before and after, which `skipOverlap` then hides.
std::vector<Wave::Frame> withOverlap(const std::vector<Wave::Frame>& loop)
{
    if (loop.size() < kOverlapFrames)
        throw std::runtime_error("the loop is too short");
    std::vector<Wave::Frame> frames(loop.end() - kOverlapFrames, loop.end());
    frames.insert(frames.end(), loop.begin(), loop.end());
    frames.insert(frames.end(), loop.begin(), loop.begin() + kOverlapFrames);
    return frames;
}

void putBigEndian(std::string& bytes, std::size_t at, std::size_t size, unsigned value)
{
    for (std::size_t i = size; i-- > 0; value >>= 8)
        bytes.at(at + i) = static_cast<char>(value & 0xff);
}

// Adds the overlap to the delay and the padding that decoders drop: two 12-bit fields of the encoder's tag.
void skipOverlap(const Path& mp3)
{
    constexpr std::size_t kFieldsOffset = 21;
    constexpr std::size_t kFieldsSize = 3;
    constexpr std::size_t kChecksumOffset = 34;

    std::string bytes = readFile(mp3);
    const std::size_t tag = bytes.find("LAME");
    if (tag == std::string::npos)
        throw Fault(mp3, "has no encoder's tag");
    unsigned fields = 0;
    for (const char byte : bytes.substr(tag + kFieldsOffset, kFieldsSize))
        fields = fields << 8 | static_cast<unsigned char>(byte);
    putBigEndian(bytes, tag + kFieldsOffset, kFieldsSize, fields + (kOverlapFrames << 12) + kOverlapFrames);

    boost::crc_16_type checksum;
    checksum.process_bytes(bytes.data(), tag + kChecksumOffset);
    putBigEndian(bytes, tag + kChecksumOffset, 2, checksum.checksum());
    writeFile(mp3, bytes);
}

} // namespace

Wave perform(const Path& score, const Path& scratch)
{
    const Path midi = scratch / "score.mid";
    const Path played = scratch / "played.raw";
    const Path softened = scratch / "softened.raw";
    writeMidi(midi, score);
    runTool({"fluidsynth", "--no-midi-in", "--no-shell", "--quiet", "--load-config=/dev/null", "--chorus=0",
             "--gain=0.4", "--sample-rate=" + kRate, "-o", "synth.reverb.room-size=0.55", "-o", "synth.reverb.damp=0.4",
             "--audio-file-type=raw", "--audio-file-format=float", "--fast-render=" + played.string(), kSoundFont,
             midi});
    // Takes off the rumble, and the sound font's glassy top.
    runTool(soxFrom(played, {"-t", "f32", softened, "highpass", "45", "treble", "-4", "6k"}));
    return readFrames(softened);
}

void writeMp3(const Path& file, const Wave& wave, const Path& scratch)
{
    const Path raw = scratch / "finished.raw";
    const Path wav = scratch / "finished.wav";
    const auto frames = wave.isLoop() ? withOverlap(wave.frames()) : wave.frames();
    writeFile(raw, {reinterpret_cast<const char*>(frames.data()), frames.size() * sizeof(Wave::Frame)});
    runTool(soxFrom(raw, {"-b", "16", wav}));
    runTool({"lame", "--quiet", "--noreplaygain", "-V", "3", wav, file});
    if (wave.isLoop())
        skipOverlap(file);
}

} // namespace bake
