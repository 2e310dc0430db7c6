#include "widgets/Filter.h"

#include "state/EventNames.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// One that is leaving is still in its parent, but no longer on stage.
bool isOpenFilter(const Node& node)
{
    return node.isOnStage() && dynamic_cast<const Filter*>(&node);
}

// The inner one does the dimming for both.
bool holdsOpenFilter(const Node& outer)
{
    bool found = false;
    outer.forEachDescendant([&found](const Node& node) { found = found || isOpenFilter(node); });
    return found;
}

// Three windows, the leaving one included, mean that one is making way for another over a third (a draw's
// confirmation for its result, over the catalog). Of the two that stay, only the front one dims.
bool isBehindHandOver(const Node& filter)
{
    constexpr int kWindowsInHandOver = 3;

    const Node* scene = filter.parent();
    if (!scene || scene->name() != nodeName::kMainScene)
        return false;
    int windows = 0;
    const Node* front = nullptr;
    scene->forEachDescendant([&](const Node& node) {
        windows += node.name() == nodeName::kWindow || node.name() == nodeName::kLockedWindow;
        if (isOpenFilter(node))
            front = &node;
    });
    return windows == kWindowsInHandOver && front != &filter;
}

} // namespace

void Filter::init()
{
    send(event::kModalGrayOff);
    hear(event::kModalGrayOff, [this] { setOpacity(0); });
    hear(event::kModalGrayOn, [this] { grayOn(); });
    setName(nodeName::kWindow);
}

void Filter::onExit()
{
    send(event::kModalGrayOn);
}

void Filter::grayOn()
{
    if (!holdsOpenFilter(*this) && !isBehindHandOver(*this))
        setOpacity(kOpacity);
}

} // namespace tamro
