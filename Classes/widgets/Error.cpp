#include "widgets/Error.h"

#include "engine/core/Log.h"
#include "services/DeviceTimeChecker.h"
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
    constexpr Size kSize{470, 200};
    constexpr Color kTitleColor{254, 215, 0};

    auto& frame = getChildLayer().add(NineSlice::fromFrame("window_attention.png", {30, 30, 34, 34}, kSize));
    frame.at(centre());
    frame.add(label("ERROR", 30, kTitleColor)).anchored(anchor::kCorner).at(10, kSize.height);
    const std::string_view message = code == ErrorCodeNetwork ? "network_warning" : "device_time_warning";
    frame.add(caption(message, 20, kCream)).wrapped(450).aligned(TextAlign::Centre).centred();
    addCloseButton("window_error_x.png", centre() + kSize.centre() + Vec2{-20, 30}, /*animate=*/true);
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
