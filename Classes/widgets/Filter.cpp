#include "widgets/Filter.h"

#include "state/EventNames.h"
#include "widgets/Tags.h"

namespace tamro {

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
    // Three windows, the leaving one included, mean that one is making way for another over a third (a draw's
    // confirmation for its result, over the catalog). The newest is dark already.
    constexpr int kWindowsInHandOver = 3;

    if (parent() && parent()->name() == nodeName::kMainScene) {
        int windows = 0;
        parent()->forEachDescendant([&](const Node& node) {
            windows += node.name() == nodeName::kWindow || node.name() == nodeName::kLockedWindow;
        });
        if (windows == kWindowsInHandOver)
            return;
    }
    setOpacity(kOpacity);
}

} // namespace tamro
