#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a bone stands in its parent's space, or how far a clip has moved it from there.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// A value that changes over a clip.
struct Curve {
    enum class Ease { Smooth, Linear, In, Out, Step };

    struct Key {
        float time = 0;
        Vec2 value;
        Ease ease = Ease::Smooth; // the way to the next key
    };

    std::vector<Key> keys; // in order of time

    // Before the first key and after the last, it is as at that key.
    Vec2 at(float time, Vec2 withoutKeys) const;
};

struct Clip {
    struct BoneTrack {
        Curve move;
        Curve rotate;
        Curve scale;
    };
    struct SlotKey {
        float time = 0;
        int attachment = 0;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTrack> bones;            // one for each bone of the rig
    std::vector<std::vector<SlotKey>> slots; // one for each slot

    BonePose poseOf(std::size_t bone, float time) const;
    int attachmentOf(std::size_t slot, float time, int withoutKey) const;
};

// A moment in a clip.
struct Playhead {
    const Clip* clip = nullptr; // null for the rest pose
    float time = 0;
    bool loops = false;
};

// What a skeleton is doing. It is `weight` of the way from the previous clip to the current one.
struct Motion {
    Playhead current;
    Playhead previous;
    float weight = 1;
};

// The contents of a skeleton's files, shared by all that show it.
struct Rig {
    static constexpr int kNone = -1;

    struct Bone {
        std::string name;
        int parent = kNone;
        BonePose rest;
    };
    struct Attachment {
        std::string name;
        Patch patch; // in its bone's space
    };
    struct Slot {
        std::string name;
        std::size_t bone = 0;
        int restAttachment = kNone;
        std::vector<Attachment> attachments;
    };

    TextureRef texture;
    float texelsPerUnit = 1;
    Rect reach;              // no clip takes a picture outside it
    std::vector<Bone> bones; // parents first
    std::vector<Slot> slots; // back to front
    std::vector<Clip> clips;

    // Each bone's place in the skeleton's space.
    void pose(const Motion& motion, std::vector<Affine>& places) const;
};

// The index of the bone, slot, attachment or clip with the name, or `Rig::kNone`.
template <class Named>
int indexOfName(const std::vector<Named>& items, std::string_view name)
{
    const auto found = std::ranges::find(items, name, &Named::name);
    return found == items.end() ? Rig::kNone : static_cast<int>(found - items.begin());
}

// A file that is missing or malformed is reported, with the reason, and gives nothing.
std::optional<Rig> readRig(std::string_view skeletonFile, std::string_view atlasFile);

} // namespace engine
