#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Momentum.h"

#include <optional>

namespace engine {

class Sprite;

// A page that scrolls up and down behind a window of the view's size, with inertia, bounce and a scroll bar. It is
// anchored at its centre and starts at the page's top. A drag that starts on a button scrolls and cancels the button.
class ListView : public Fluent<ListView, Node> {
public:
    static Ref<ListView> create(Size viewSize, float pageHeight) { return make<ListView>(viewSize, pageHeight); }

    ListView(Size viewSize, float pageHeight);

    // Holds the list's content. It is as wide as the view, and never lower.
    Node& page() const { return *_page; }
    // The page's top stays where it is.
    void setPageHeight(float height);

    // How far the page's top is above the view's.
    float scrolled() const { return _scrolled; }
    void scrollTo(float distance);
    void scrollToBottom() { scrollTo(range()); }

    void setBarColor(Color color);

protected:
    void init() override;
    void update(float seconds) override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override { touchEnded(touch); }
    bool wheelTurned(Vec2 worldPoint, float notches) override;

private:
    float range() const { return _page->height() - height(); }
    float overshoot() const { return _scrolled - std::clamp(_scrolled, 0.0f, range()); }
    void beginDrag(const Touch& touch);
    void glide(float seconds);
    void layOut();

    Ref<Node> _page;
    Ref<Sprite> _bar;
    Momentum _momentum;
    std::optional<int> _finger;
    bool _dragging = false;
    float _scrolled = 0;
    float _wheelDistance = 0;
};

} // namespace engine
