/*
 * Turns one TOML motion into clip JSON for a character's bones and slots. Wherever the motion has
 * a track for a bone or slot, its keys are read and checked, their values become JSON text, and
 * one shared writer repeats them and scales their times. Bones yield rotate, move and scale
 * channels, slots a series of pictures. The writer relies on the reader to have refused empty
 * tracks and keys out of order.
 */
#include "bake/steps/cast/Clips.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace bake {
namespace {

struct Key {
    double time = 0;
    std::string value; // as JSON
    std::string ease;
};

// `cycle` is the length of one pass at tempo 1; the whole clip lasts cycle * repeats / tempo.
struct Timing {
    double cycle = 0;
    int repeats = 1;
    double tempo = 1;
};

std::vector<Key> readKeys(const toml::node& track, const Timing& timing, const auto& readValue)
{
    // An empty list fails this test too, so trackJson can take the first key without a check.
    if (!track.is_homogeneous(toml::node_type::array))
        throw faultAt(track, "a track is a list of keys");
    std::vector<Key> keys;
    for (const auto& row : *track.as_array()) {
        Key key = readValue(*row.as_array());
        key.time = toml::node_view(row)[0].value_or(-1.0);
        // A missing time has become -1 and is refused here. A key at the very end is refused
        // because the next pass, or the closing key, puts the first key at that moment.
        if (key.time < 0 || key.time >= timing.cycle || (!keys.empty() && key.time <= keys.back().time))
            throw faultAt(row, "keys must be in order, from 0 to before the motion's end");
        keys.push_back(std::move(key));
    }
    return keys;
}

// The track starts at `rest` unless it has a key at 0, and ends as it started.
std::string trackJson(std::vector<Key> keys, const std::string& rest, const Timing& timing)
{
    if (keys.front().time > 0)
        keys.insert(keys.begin(), {.value = rest});
    std::vector<std::string> rows;
    const auto add = [&](const Key& key, int repeat) {
        rows.push_back(fmt::format("[{:.4g},{}{}]", (key.time + repeat * timing.cycle) / timing.tempo, key.value,
                                   key.ease.empty() ? "" : ",\"" + key.ease + "\""));
    };
    // With a cycle of 2, two repeats, a tempo of 2 and keys at 0 and 1, the rows fall at 0, 0.5, 1
    // and 1.5, and the closing one at 2.
    for (int repeat = 0; repeat < timing.repeats; ++repeat) {
        for (const auto& key : keys)
            add(key, repeat);
    }
    add(keys.front(), timing.repeats);
    return fmt::format("[{}]", fmt::join(rows, ","));
}

// Each of a key's numbers is multiplied by its factor.
Key readBoneKey(const toml::array& row, const std::vector<double>& factors)
{
    const toml::node_view<const toml::node> fields(row);
    std::vector<double> numbers;
    for (const double factor : factors) {
        // Field 0 is the time, so the numbers start at 1 and the optional ease comes after them. A
        // move of 10 and 4 is written as "10,-4".
        const auto number = fields[numbers.size() + 1].value<double>();
        if (!number)
            throw faultAt(row, "the key lacks a number");
        numbers.push_back(*number * factor);
    }
    return {.value = fmt::format("{:.4g}", fmt::join(numbers, ",")), .ease = fields[factors.size() + 1].value_or("")};
}

std::vector<std::string> boneTracks(const toml::table& motion, const Bone& bone, const Timing& timing)
{
    struct Channel {
        const char* name;
        std::string source;
        std::vector<double> factors;
        const char* rest;
    };
    // A bone that follows another takes its rotate track from that bone, and a rotate track under
    // its own name is not read. Its move and scale are still its own.
    const std::array channels{
        Channel{"rotate", bone.follows.empty() ? bone.name : bone.follows, {bone.by}, "0"},
        Channel{"move", bone.name, {1, -1}, "0,0"}, // a skeleton's y points up
        Channel{"scale", bone.name, {1, 1}, "1,1"},
    };
    std::vector<std::string> tracks;
    if (bone.tied)
        return tracks;
    for (const auto& channel : channels) {
        const auto* track = motion[channel.source][channel.name].node();
        if (!track)
            continue;
        auto keys = readKeys(*track, timing, [&](const toml::array& row) { return readBoneKey(row, channel.factors); });
        tracks.push_back(fmt::format(R"("{}":{})", channel.name, trackJson(std::move(keys), channel.rest, timing)));
    }
    return tracks;
}

// A picture that this character lacks, such as a mouth on a bird, leaves the slot as it is at rest.
std::string slotTrack(const toml::node& track, const Slot& slot, const Timing& timing)
{
    const std::string rest = slot.hidden ? "null" : '"' + slot.pictures.front() + '"';
    const auto readPicture = [&](const toml::array& row) -> Key {
        const std::string picture = toml::node_view<const toml::node>(row)[1].value_or("");
        if (picture.empty())
            return {.value = "null"};
        // The fallback for an unlisted picture is null if the slot is hidden at rest, and
        // otherwise its first picture.
        return {.value = std::ranges::count(slot.pictures, picture) > 0 ? '"' + picture + '"' : rest};
    };
    return trackJson(readKeys(track, timing, readPicture), rest, timing);
}

} // namespace

std::string clipJson(const toml::table& motion, double tempo, const std::vector<Bone>& bones,
                     const std::vector<Slot>& slots)
{
    // The tempo divides every time, so it must not be 0; Rig::lookOf refuses one that is not above
    // 0.
    const Timing timing{required<double>(motion, "duration"), motion["repeats"].value_or(1), tempo};
    std::vector<std::string> boneEntries;
    for (const auto& bone : bones) {
        if (const auto tracks = boneTracks(motion, bone, timing); !tracks.empty())
            boneEntries.push_back(fmt::format(R"("{}":{{{}}})", bone.name, fmt::join(tracks, ",")));
    }
    std::vector<std::string> slotEntries;
    for (const auto& slot : slots) {
        if (const auto* track = motion[slot.name]["show"].node())
            slotEntries.push_back(fmt::format(R"("{}":{})", slot.name, slotTrack(*track, slot, timing)));
    }
    return fmt::format(R"({{"duration":{:.4g},"bones":{{{}}},"slots":{{{}}}}})", timing.cycle * timing.repeats / tempo,
                       fmt::join(boneEntries, ","), fmt::join(slotEntries, ","));
}

} // namespace bake
