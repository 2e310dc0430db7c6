#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/Rig.h"

namespace engine {

// An animated figure, with its feet at its position and no size of its own. The node's colour, opacity and greyness
// apply to the whole of it. One whose files cannot be used draws and plays nothing.
class Skeleton : public Fluent<Skeleton, Node> {
public:
    // `files` is the name of the .json and the .atlas file, without the extension. `figureScale` scales the figure
    // alone: unlike the node's scale, it leaves the children as they are.
    static Ref<Skeleton> create(std::string_view files, float figureScale = 1)
    {
        return make<Skeleton>(files, figureScale);
    }

    Skeleton(std::string_view files, float figureScale);

    const std::string& files() const { return _files; }

    // Starts a clip from its beginning. One that does not loop stays at its end. A clip that the skeleton lacks is
    // reported, and changes nothing.
    void play(std::string_view clip, bool loop);
    Skeleton& looping(std::string_view clip) { return play(clip, true), *this; }
    bool hasClip(std::string_view clip) const;
    // Empty before the first.
    std::string_view clipName() const;

    // How long any clip takes to blend into a different one.
    void setMixTime(float seconds) { _mixTime = seconds; }
    void setTimeScale(float scale) { _timeScale = scale; }

    // Called whenever the clip reaches its end, each time round if it loops. It may play another, or replace itself.
    void setCompletionListener(std::function<void()> listener) { _completionListener = std::move(listener); }

    // Mirrors the figure about its feet and leaves the children alone.
    bool isFlippedX() const { return _flippedX; }
    void setFlippedX(bool flipped) { _flippedX = flipped; }

    // The slot shows this wherever the clip has no key for it.
    void setAttachment(std::string_view slot, std::string_view attachment);

protected:
    // A subclass that overrides this calls it. Playing a clip starts the updates.
    void update(float seconds) override;
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    std::string _files;
    std::shared_ptr<const Rig> _rig;
    std::vector<int> _attachments; // for each slot
    Motion _motion;
    std::function<void()> _completionListener;
    float _figureScale;
    float _mixTime = 0;
    float _timeScale = 1;
    bool _flippedX = false;
};

} // namespace engine
