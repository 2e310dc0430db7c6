#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Momentum.h"

#include <map>
#include <optional>

namespace engine {

// A view onto a larger world that can be dragged, flung and pinched, and never shows anything beyond it. It is placed
// by its corner. It does not clip, as it is meant to fill the screen.
class ZoomView : public Fluent<ZoomView, Node> {
public:
    static Ref<ZoomView> create(Size viewSize, Size worldSize, float minZoom, float maxZoom);

    ZoomView(Size viewSize, Size worldSize, float minZoom, float maxZoom);

    // Holds the world's nodes.
    Node& world() const { return *_world; }

    // Both keep the centre of the view where it is.
    float zoom() const { return _zoom; }
    void setZoom(float zoom);
    void animateZoom(float zoom);

    // Where the world's origin lies in the view, at the present zoom.
    Vec2 offset() const { return _world->position(); }
    void setOffset(Vec2 offset);
    void animateOffset(Vec2 offset);
    // Pans to a point inside the world. Near the edge it also zooms in, as far as the point needs to reach the centre.
    void bringToCentre(Vec2 point);

    // Whether the touch in progress has been a drag or a pinch. Buttons in the world ask this when it ends.
    bool isTouchMoved() const { return _touchMoved; }
    bool isDragging() const { return !_fingers.empty(); }

protected:
    void init() override;
    void update(float seconds) override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override { touchEnded(touch); }
    bool wheelTurned(Vec2 worldPoint, float notches) override;

private:
    Vec2 centreAt(Vec2 offset) const { return (size().centre() - offset) / _zoom; }
    void look(Vec2 centre, float zoom);
    void zoomAbout(Vec2 viewPoint, float zoom);
    void zoomOver(float seconds, float zoom);
    void panTo(Vec2 centre);
    void pinch(const Touch& touch);
    void stopPanning();
    void stopZooming();

    Ref<Node> _world;
    float _minZoom;
    float _maxZoom;
    float _zoom = 1;
    Vec2 _centre; // the world's point at the centre of the view
    std::optional<float> _wheelZoom;
    std::map<int, Vec2> _fingers;
    Momentum _momentum;
    bool _touchMoved = false;
};

} // namespace engine
