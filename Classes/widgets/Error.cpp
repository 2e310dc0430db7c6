#include "widgets/Error.h"

#include "engine/core/Log.h"
#include "services/DeviceTimeChecker.h"
#include "widgets/Controls.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

bool isStillAsking(const Weak<Node>& asker)
{
    const Node* node = onStage(asker);
    const auto* window = dynamic_cast<const Modal*>(node);
    return node && (!window || window->getCloseOkFlg());
}

} // namespace

void Error::showWindow(Code code)
{
    constexpr Size kSize{470, 320};
    constexpr Vec2 kCrossInset{50, 50}; // from the frame's upper right corner, as in every window

    // A window like the others, but only its own buttons close it.
    createWindow(kSize, centre(), /*closable=*/false, /*animateCloseButton=*/false, /*playSound=*/false);
    getChildLayer().removeChild(TAG_CLOSE_MENU);
    addCloseButton("window_error_x.png", centre() + kSize.centre() - kCrossInset, /*animate=*/true);
    setTitle("ERROR");
    showTitleLine();

    // Between the line under the title and the button.
    const std::string_view message = code == ErrorCodeNetwork ? "network_warning" : "device_time_warning";
    getChildLayer().add(caption(message, 20)).wrapped(400).aligned(TextAlign::Centre).at(centre(0, -15));
    addCentredButton(*this, "OK", /*playSound=*/false, [this] { close(true); });
}

void withClockChecked(Node& asker, std::function<void()> action, std::function<void()> refused)
{
    DeviceTimeChecker::getInstance()->check([asker = weakTo(asker), action = std::move(action),
                                             refused = std::move(refused)](DeviceTimeCheckerResult result) {
        if (!isStillAsking(asker)) {
            LOG_DEBUG("return main");
        } else if (result == DeviceTimeCheckerResult::OK) {
            action();
        } else {
            if (refused)
                refused();
            const bool wrongTime = result == DeviceTimeCheckerResult::NG;
            runningScene()
                .addTagged(Error::create(), TAG_ERROR)
                .showWindow(wrongTime ? Error::ErrorCodeDeviceTime : Error::ErrorCodeNetwork);
        }
    });
}

} // namespace tamro
