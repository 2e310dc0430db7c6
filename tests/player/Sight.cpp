/*
 * Finds the controls a finger could get at by dropping everything up to the frontmost touchable
 * layer, and gives similar controls a common key.
 */
#include "tests/player/Sight.h"

#include "widgets/Modal.h"

#include <algorithm>
#include <typeinfo>

namespace test {
using namespace tamro;
namespace {

void collectTouchable(const Node& parent, std::vector<Node*>& found)
{
    for (const Ref<Node>& node : parent.children()) {
        // A hidden node takes its whole subtree with it, while one that merely ignores touches is
        // still searched for children.
        if (!node->isVisible())
            continue;
        if (node->isTouchEnabled())
            found.push_back(node.get());
        collectTouchable(*node, found);
    }
}

bool coversTheScreen(const Node* node)
{
    return dynamic_cast<const Layer*>(node) != nullptr;
}

} // namespace

std::vector<Node*> uncoveredControls(const Node& scene)
{
    std::vector<Node*> controls;
    collectTouchable(scene, controls);
    // The sort must be stable, so that nodes of equal order stay in tree order.
    std::ranges::stable_sort(controls, {}, &Node::effectiveGlobalOrder);
    // The search runs from the front, and base() points just past the layer it finds, so that
    // layer goes too: back to front, {a, layer, b, c} leaves {b, c}. Without a layer nothing is
    // erased.
    controls.erase(controls.begin(), std::find_if(controls.rbegin(), controls.rend(), coversTheScreen).base());
    return controls;
}

std::string kindOf(const Node& control)
{
    std::string kind = control.name();
    // Without digits, "rabit_12" and "rabit_3" give the same key.
    std::erase_if(kind, [](char letter) { return letter >= '0' && letter <= '9'; });
    if (const auto* sprite = dynamic_cast<const Sprite*>(&control))
        kind += sprite->frameName();
    if (const Modal* window = control.ancestor<Modal>())
        kind += typeid(*window).name();
    return kind;
}

} // namespace test
