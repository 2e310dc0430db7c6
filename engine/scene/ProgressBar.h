#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows a share of a picture, anchored at the whole picture's centre.
class ProgressBar : public Fluent<ProgressBar, Node> {
public:
    enum class Fill { FromLeft, Clockwise };

    static Ref<ProgressBar> bar(FrameRef frame, float percentage);
    // Fills from twelve o'clock.
    static Ref<ProgressBar> radial(FrameRef frame, float percentage);

    ProgressBar(FrameRef frame, Fill fill, float percentage);

    float percentage() const { return _percentage; }
    // Kept within 0 to 100.
    void setPercentage(float percentage);

protected:
    void draw(DrawList& list, const Affine& toWorld) override;

private:
    void drawSector(DrawList& list, const Affine& toWorld) const;

    FrameRef _frame;
    Fill _fill;
    float _percentage = 0;
};

} // namespace engine
