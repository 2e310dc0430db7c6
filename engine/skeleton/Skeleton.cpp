/*
 * Plays a shared rig's clips for one figure. `play` sets up a motion from the new clip, the one
 * before it and a blend weight; `update` moves these on, and `draw` poses the bones from them and
 * hands over one patch for each slot that shows something. The rig is null if its files could not
 * be used, and the methods that need it then return early.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonCache.h"

namespace engine {
namespace {

// Returns whether this took it to the end of its clip.
bool advance(Playhead& playhead, float seconds)
{
    // A clip that has stopped at its end goes no further here, so its end is reported just once.
    if (!playhead.clip || playhead.time >= playhead.clip->duration)
        return false;
    const float duration = playhead.clip->duration;
    playhead.time += seconds;
    if (playhead.time < duration)
        return false;
    // With a duration of 2, a step of 0.3 from 1.9 goes to 2.2, which a loop turns into 0.2 and a
    // single run into 2.
    playhead.time = playhead.loops ? std::fmod(playhead.time, duration) : duration;
    return true;
}

} // namespace

Skeleton::Skeleton(std::string_view files, float figureScale)
    : _files(files), _rig(SkeletonCache::get().load(files)), _figureScale(figureScale)
{
    if (!_rig)
        return;
    _attachments.resize(_rig->slots.size());
    std::ranges::transform(_rig->slots, _attachments.begin(), &Rig::Slot::restAttachment);
}

void Skeleton::play(std::string_view clip, bool loop)
{
    if (!_rig)
        return;
    const int index = indexOfName(_rig->clips, clip);
    if (index == Rig::kNone) {
        LOG_ASSERTION("the skeleton {} has no clip {}", _files, clip);
        return;
    }
    const Playhead start{&_rig->clips[index], 0, loop};
    // A clip that has not begun to show yet is simply replaced.
    const Playhead showing = _motion.weight > 0 ? _motion.current : _motion.previous;
    // The same clip restarts at once, as does any clip without a mix time; otherwise the weight
    // starts at 0 and `update` raises it.
    const bool mixes = _mixTime > 0 && showing.clip && showing.clip != start.clip;
    _motion = {start, showing, mixes ? 0.0f : 1.0f};
    scheduleUpdate();
}

bool Skeleton::hasClip(std::string_view clip) const
{
    return _rig && indexOfName(_rig->clips, clip) != Rig::kNone;
}

std::string_view Skeleton::clipName() const
{
    return _motion.current.clip ? _motion.current.clip->name : std::string_view();
}

void Skeleton::setAttachment(std::string_view slot, std::string_view attachment)
{
    if (!_rig)
        return;
    const int slotIndex = indexOfName(_rig->slots, slot);
    const int index =
        slotIndex == Rig::kNone ? Rig::kNone : indexOfName(_rig->slots[slotIndex].attachments, attachment);
    if (index == Rig::kNone)
        LOG_ASSERTION("the skeleton {} has no attachment {} in a slot {}", _files, attachment, slot);
    else
        _attachments[slotIndex] = index;
}

void Skeleton::update(float seconds)
{
    seconds *= _timeScale;
    if (_motion.weight < 1) {
        advance(_motion.previous, seconds);
        // With a mix time of 0.2, a step of 0.05 adds 0.25. The mix time may have been set to 0
        // during a blend, which ends it here.
        _motion.weight = _mixTime > 0 ? std::min(1.0f, _motion.weight + seconds / _mixTime) : 1;
    }
    // `advance` stands first so that the clip moves on without a listener as well.
    if (advance(_motion.current, seconds) && _completionListener) {
        const auto listener = _completionListener; // it may be replaced while it runs
        listener();
    }
}

void Skeleton::draw(DrawList& list, const Affine& toWorld)
{
    const Affine figureToWorld = toWorld * Affine{.a = _flippedX ? -_figureScale : _figureScale, .d = _figureScale};
    if (!_rig || !list.sees(figureToWorld.bounds(_rig->reach)))
        return;

    // Scratch space that all skeletons share, so that drawing allocates nothing.
    static std::vector<Affine> places;
    static std::vector<Patch> patches;
    _rig->pose(_motion, places);
    patches.clear();
    const auto& [clip, time, loops] = _motion.current;
    for (std::size_t i = 0; i < _attachments.size(); ++i) {
        // Attachments come from the current clip alone, even during a blend, with `_attachments`
        // as what to show otherwise.
        const int shown = clip ? clip->attachmentOf(i, time, _attachments[i]) : _attachments[i];
        if (shown == Rig::kNone)
            continue;
        const Rig::Slot& slot = _rig->slots[i];
        const Patch& patch = slot.attachments[shown].patch;
        patches.push_back({patch.region, places[slot.bone] * patch.place});
    }
    list.addPatches(_rig->texture, patches, figureToWorld, paint(), _rig->texelsPerUnit);
}

} // namespace engine
