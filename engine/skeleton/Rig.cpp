/*
 * Turns clips and a moment in time into a transform for each bone. Curves are sampled into a pose
 * of changes, the previous and current clips' poses are blended by weight, and the result is laid
 * over the rest pose and chained through the parents.
 */
#include "engine/skeleton/Rig.h"

namespace engine {
namespace {

float eased(Curve::Ease ease, float t)
{
    switch (ease) {
    case Curve::Ease::Smooth:
        return t * t * (3 - 2 * t);
    case Curve::Ease::In:
        return t * t;
    case Curve::Ease::Out:
        return t * (2 - t);
    case Curve::Ease::Step:
        // Holds the earlier key's value until the next key's time is reached.
        return 0;
    case Curve::Ease::Linear:
        break;
    }
    return t;
}

Vec2 mix(Vec2 from, Vec2 to, float weight)
{
    return from + (to - from) * weight;
}

BonePose mix(const BonePose& from, const BonePose& to, float weight)
{
    // The remainder lies within -180 to 180, so a blend from 350 to 10 degrees turns 20 forward,
    // not 340 back.
    const float shortestTurn = std::remainder(to.rotation - from.rotation, 360.0f);
    return {mix(from.position, to.position, weight), from.rotation + shortestTurn * weight,
            mix(from.scale, to.scale, weight)};
}

BonePose poseAt(const Playhead& playhead, std::size_t bone)
{
    // Without a clip the change is neutral: no offset, no turn and a scale of 1.
    return playhead.clip ? playhead.clip->poseOf(bone, playhead.time) : BonePose{};
}

} // namespace

Vec2 Curve::at(float time, Vec2 withoutKeys) const
{
    if (keys.empty())
        return withoutKeys;
    // Finds the first key strictly later than `time`, so a key counts from its exact moment and
    // the division below never has a zero span.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& key = *(next - 1);
    if (next == keys.end())
        return key.value;
    return mix(key.value, next->value, eased(key.ease, (time - key.time) / (next->time - key.time)));
}

BonePose Clip::poseOf(std::size_t bone, float time) const
{
    const BoneTrack& track = bones[bone];
    // An angle is kept in the x of its curve's values.
    return {track.move.at(time, {}), track.rotate.at(time, {}).x, track.scale.at(time, {1, 1})};
}

int Clip::attachmentOf(std::size_t slot, float time, int withoutKey) const
{
    const std::vector<SlotKey>& keys = slots[slot];
    const auto next = std::ranges::upper_bound(keys, time, {}, &SlotKey::time);
    return next == keys.begin() ? withoutKey : (next - 1)->attachment;
}

void Rig::pose(const Motion& motion, std::vector<Affine>& places) const
{
    places.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose change = poseAt(motion.current, i);
        if (motion.weight < 1)
            change = mix(poseAt(motion.previous, i), change, motion.weight);

        const auto& [name, parent, rest] = bones[i];
        const Affine local = Affine::of(rest.position + change.position, rest.rotation + change.rotation,
                                        {rest.scale.x * change.scale.x, rest.scale.y * change.scale.y});
        // The parent's place must already be computed in this pass, which is why bones are stored
        // parents first.
        places[i] = parent == kNone ? local : places[static_cast<std::size_t>(parent)] * local;
    }
}

} // namespace engine
