/*
 * Makes layers as large as the design area and draws each as one coloured rectangle.
 */
#include "engine/scene/Layer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer(Color color, int opacity)
{
    setPlacedByCorner(true);
    // The design size is read once, so a later setDesignSize does not resize existing layers.
    sized(Director::get().designSize()).anchored(anchor::kCentre).tinted(color).faded(opacity);
}

void Layer::draw(DrawList& list, const Affine& toWorld)
{
    list.addRectangle(Rect::of(size()), toWorld, paint());
}

Ref<Scene> Scene::holding(Ref<Node> content)
{
    auto scene = make<Scene>();
    scene->add(std::move(content));
    return scene;
}

} // namespace engine
