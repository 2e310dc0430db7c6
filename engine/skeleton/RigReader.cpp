/*
 * Turns an atlas file and a skeleton file, both JSON, into a `Rig`, or into nothing if either is
 * unsound. `readRig` reads the atlas first, since slots need its regions, and `readSkeleton` then
 * builds bones, slots and clips in that order, as each looks up earlier ones by name. Names become
 * indices on the way, so an unknown one is found here and not while drawing. The small readers
 * throw a `Fault`, which `readRig` catches and reports.
 */
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Rig.h"

#include <stdexcept>

namespace engine {
namespace {

// What is wrong with a file. It never leaves `readRig`.
using Fault = std::runtime_error;

constexpr double kLargestNumber = 1e6;

// Smooth has no name here: a key gets it by leaving its ease out, so a written "smooth" is
// rejected.
constexpr std::array<std::pair<std::string_view, Curve::Ease>, 4> kEases{
    {{"linear", Curve::Ease::Linear}, {"in", Curve::Ease::In}, {"out", Curve::Ease::Out}, {"step", Curve::Ease::Step}}};

void require(bool sound, const char* fault)
{
    if (!sound)
        throw Fault(fault);
}

Value readJson(std::string_view file)
{
    const auto text = Files::get().read(file);
    require(text.has_value(), "it is missing");
    Json json = parseJson(*text);
    require(json.error.empty(), json.error.c_str());
    return std::move(json.root);
}

float number(const Value& value)
{
    // Written as "less than" so that NaN, which fails this comparison, is refused too. Exactly 1e6
    // is refused as well; -999999 passes.
    require(value.is<double>() && std::abs(value.asDouble()) < kLargestNumber, "a number is missing or out of range");
    return value.asFloat();
}

float numberOr(const Value& value, float absent)
{
    return value.isNull() ? absent : number(value);
}

const Value::List& listOfAtLeast(std::size_t count, const Value& value)
{
    require(value.asList().size() >= count, "a list is missing or too short");
    return value.asList();
}

template <class Named>
int known(const std::vector<Named>& items, std::string_view name)
{
    const int index = indexOfName(items, name);
    if (index == Rig::kNone)
        throw Fault(fmt::format("\"{}\" is unknown", name));
    return index;
}

// Null is a valid way to say none, while a name that is not in the list is a fault.
template <class Named>
int knownOrNone(const std::vector<Named>& items, const Value& name)
{
    return name.isNull() ? Rig::kNone : known(items, name.asString());
}

struct Atlas {
    struct Region {
        std::string name;
        Rect pixels;
    };

    TextureRef texture;
    std::vector<Region> regions;
};

Atlas readAtlas(std::string_view file)
{
    const Value root = readJson(file);
    require(root["image"].is<std::string>(), "it names no image");
    Atlas atlas{TextureCache::get().load(fileBeside(file, root["image"].asString()))};
    require(atlas.texture != nullptr, "its image cannot be read");
    for (const auto& [name, entry] : root["regions"].asDictionary()) {
        const Value::List& box = listOfAtLeast(4, entry);
        const Rect pixels{number(box[0]), number(box[1]), number(box[2]), number(box[3])};
        require(atlas.texture->holds(pixels), "a region lies outside the image");
        atlas.regions.push_back({name, pixels});
    }
    return atlas;
}

Rig::Bone readBone(const Value& entry, const Rig& rig)
{
    // The parent is sought among the bones read so far, so a file must list parents before their
    // children, and no bone can be its own ancestor. A bone without a parent gets `kNone`.
    return {entry["name"].asString(),
            knownOrNone(rig.bones, entry["parent"]),
            {{numberOr(entry["x"], 0), numberOr(entry["y"], 0)},
             numberOr(entry["rotation"], 0),
             {numberOr(entry["scaleX"], 1), numberOr(entry["scaleY"], 1)}}};
}

Patch readPatch(const Value& entry, const Atlas& atlas)
{
    const Size size{number(entry["width"]), number(entry["height"])};
    const Vec2 centre{numberOr(entry["x"], 0), numberOr(entry["y"], 0)};
    const Rect& region = atlas.regions[known(atlas.regions, entry["region"].asString())].pixels;
    // `x` and `y` give the centre, while `Rect::of` takes a corner: a 40 by 20 picture centred on
    // (10, 0) starts at (-10, -10).
    return Patch::over(region, Rect::of(centre - size.centre(), size));
}

Rig::Slot readSlot(const Value& entry, const Rig& rig, const Atlas& atlas)
{
    Rig::Slot slot{entry["name"].asString(), static_cast<std::size_t>(known(rig.bones, entry["bone"].asString()))};
    for (const auto& [name, attachment] : entry["attachments"].asDictionary())
        slot.attachments.push_back({name, readPatch(attachment, atlas)});
    // Looked up only now, as the attachments must be in place to be found. Without a name the slot
    // starts empty.
    slot.restAttachment = knownOrNone(slot.attachments, entry["attachment"]);
    return slot;
}

Curve::Ease readEase(const Value& name)
{
    const auto found = std::ranges::find(kEases, name.asString(), [](const auto& entry) { return entry.first; });
    require(found != kEases.end(), "a key has an unknown ease");
    return found->second;
}

Curve readCurve(const Value& keys, std::size_t dimensions)
{
    Curve curve;
    for (const Value& key : keys.asList()) {
        // A key is a time, then one or two values, then perhaps an ease. With one dimension,
        // `fields[dimensions]` is `fields[1]` again, so [0.5, 30] gives the value (30, 30); with
        // two, [0.5, 3, 4, "in"] gives (3, 4) and the ease In.
        const Value::List& fields = listOfAtLeast(1 + dimensions, key);
        curve.keys.push_back({number(fields[0]),
                              {number(fields[1]), number(fields[dimensions])},
                              fields.size() > 1 + dimensions ? readEase(fields.back()) : Curve::Ease::Smooth});
    }
    // Keys may share a time, but none may be earlier than the one before it.
    require(std::ranges::is_sorted(curve.keys, {}, &Curve::Key::time), "keys are out of order");
    return curve;
}

std::vector<Clip::SlotKey> readSlotKeys(const Value& entries, const Rig::Slot& slot)
{
    std::vector<Clip::SlotKey> keys;
    for (const Value& entry : entries.asList()) {
        const Value::List& fields = listOfAtLeast(2, entry);
        // A null name gives `kNone`, which `Skeleton::draw` skips, so a key can also hide the
        // slot.
        keys.push_back({number(fields[0]), knownOrNone(slot.attachments, fields[1])});
    }
    require(std::ranges::is_sorted(keys, {}, &Clip::SlotKey::time), "keys are out of order");
    return keys;
}

Clip readClip(const std::string& name, const Value& entry, const Rig& rig)
{
    Clip clip{name, number(entry["duration"])};
    // `Skeleton` takes the remainder by this duration when a clip loops, so zero must not pass.
    require(clip.duration > 0, "a clip has no duration");
    // One entry for each bone, in the rig's order; a bone that the clip does not name keeps empty
    // curves.
    clip.bones.resize(rig.bones.size());
    for (const auto& [bone, track] : entry["bones"].asDictionary()) {
        clip.bones[known(rig.bones, bone)] = {readCurve(track["move"], 2), readCurve(track["rotate"], 1),
                                              readCurve(track["scale"], 2)};
    }
    clip.slots.resize(rig.slots.size());
    for (const auto& [slot, keys] : entry["slots"].asDictionary()) {
        const int index = known(rig.slots, slot);
        clip.slots[index] = readSlotKeys(keys, rig.slots[index]);
    }
    return clip;
}

// The mean over all pictures, weighted by their size.
float measureDensity(const Rig& rig)
{
    float texels = 0;
    float units = 0;
    for (const Rig::Slot& slot : rig.slots) {
        for (const Rig::Attachment& attachment : slot.attachments) {
            // A patch's place maps the unit square to the drawn picture, so its determinant is the
            // area covered. 200 by 100 texels drawn at 100 by 50 units give 20000 / 5000 = 4, and
            // the root makes that 2 texels per unit.
            texels += attachment.patch.region.width * attachment.patch.region.height;
            units += std::abs(attachment.patch.place.determinant());
        }
    }
    // A rig without pictures, or with ones of no area, gets 1 rather than a division by zero.
    return units > 0 ? std::sqrt(texels / units) : 1;
}

// Samples every clip, and leaves a margin for what happens between the samples.
Rect measureReach(const Rig& rig)
{
    constexpr int kSamples = 12;
    constexpr float kMargin = 0.15f;

    Vec2 low;
    Vec2 high;
    std::vector<Affine> places;
    const auto include = [&](const Playhead& moment) {
        rig.pose({moment}, places);
        for (const Rig::Slot& slot : rig.slots) {
            for (const Rig::Attachment& attachment : slot.attachments) {
                const Rect box = (places[slot.bone] * attachment.patch.place).bounds({0, 0, 1, 1});
                low = {std::min(low.x, box.x), std::min(low.y, box.y)};
                high = {std::max(high.x, box.right()), std::max(high.y, box.top())};
            }
        }
    };
    // A playhead without a clip comes first, so that a rig with no clips is measured too.
    include({});
    for (const Clip& clip : rig.clips) {
        // Both ends are included, so a clip of 2.4 seconds is sampled 13 times, 0.2 seconds apart.
        for (int sample = 0; sample <= kSamples; ++sample)
            include({&clip, clip.duration * static_cast<float>(sample) / kSamples});
    }
    const Vec2 extent = high - low;
    return Rect::of(low - extent * kMargin, Size{extent.x, extent.y} * (1 + 2 * kMargin));
}

Rig readSkeleton(std::string_view file, const Atlas& atlas)
{
    const Value root = readJson(file);
    Rig rig{atlas.texture};
    for (const Value& bone : listOfAtLeast(1, root["bones"]))
        rig.bones.push_back(readBone(bone, rig));
    for (const Value& slot : root["slots"].asList())
        rig.slots.push_back(readSlot(slot, rig, atlas));
    for (const auto& [name, clip] : root["clips"].asDictionary())
        rig.clips.push_back(readClip(name, clip, rig));
    // Both measurements need the finished rig: the density looks at every attachment, and the
    // reach poses every clip.
    rig.texelsPerUnit = measureDensity(rig);
    rig.reach = measureReach(rig);
    return rig;
}

} // namespace

std::optional<Rig> readRig(std::string_view skeletonFile, std::string_view atlasFile)
{
    // Follows the reading, so that the report names the file at fault.
    std::string_view file = atlasFile;
    try {
        const Atlas atlas = readAtlas(file);
        file = skeletonFile;
        return readSkeleton(file, atlas);
    } catch (const Fault& fault) {
        LOG_ASSERTION("cannot use {}: {}", file, fault.what());
        return std::nullopt;
    }
}

} // namespace engine
