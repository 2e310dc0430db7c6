#include "tests/tour/Tour.h"

#include "engine/render/DrawList.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ZoomView.h"
#include "widgets/Modal.h"

#include <optional>
#include <vector>

namespace test {
using namespace engine;
namespace {

void checkLabel(const Label& label)
{
    EXPECT_TRUE(label.missingGlyphs().empty()) << label.text();

    // What is on the field or in a list may be scrolled out of sight.
    const Rect box = label.worldBox();
    const Rect& screen = visibleRect();
    if (box.overlaps(screen) && !label.ancestor<ZoomView>() && !label.ancestor<ListView>()) {
        EXPECT_TRUE(box.x >= screen.x - 1 && box.right() <= screen.right() + 1)
            << '"' << label.text() << "\" is cut off: " << describe(label);
    }
}

// What a window's button draws, its faint shade included, or nothing for one that is not a picture.
std::optional<Rect> drawnBox(const Button& button)
{
    if (!button.ancestor<tamro::Modal>() || !button.frame() || button.ancestor<ListView>())
        return std::nullopt;
    const SpriteFrame& frame = *button.frame();
    const Vec2 scale{button.width() / frame.size.width, button.height() / frame.size.height};
    const Rect& drawn = frame.trimmed;
    return button.toWorld().bounds(
        {drawn.x * scale.x, drawn.y * scale.y, drawn.width * scale.x, drawn.height * scale.y});
}

// A window's button that comes this close to a side of the screen looks as if it had slipped off the window. The
// neighbour arrows lie against the sides on purpose.
void checkButton(const Button& button, const Rect& box)
{
    constexpr float kLeastMargin = 7;
    if (button.name() == "previous" || button.name() == "next")
        return;
    const Rect& screen = visibleRect();
    if (box.overlaps(screen)) {
        EXPECT_TRUE(box.x >= screen.x + kLeastMargin && box.right() <= screen.right() - kLeastMargin)
            << button.frame()->name << " is " << std::min(box.x - screen.x, screen.right() - box.right())
            << " from the screen's side: " << describe(button);
    }
}

// Two buttons of one window that lie over each other hide a part of one and leave the player unsure which is tapped.
void checkApart(const std::vector<std::pair<const Button*, Rect>>& buttons)
{
    constexpr float kAllowance = 2; // where two shades meet
    for (auto first = buttons.begin(); first != buttons.end(); ++first) {
        for (auto second = std::next(first); second != buttons.end(); ++second) {
            const Rect shared = first->second.intersection(second->second);
            const bool sameWindow = first->first->ancestor<tamro::Modal>() == second->first->ancestor<tamro::Modal>();
            EXPECT_FALSE(sameWindow && shared.width > kAllowance && shared.height > kAllowance)
                << describe(*first->first) << " lies over " << describe(*second->first);
        }
    }
}

} // namespace

void Tour::shot(std::string_view name)
{
    SCOPED_TRACE(name);
    std::vector<std::pair<const Button*, Rect>> buttons;
    scene().forEachDescendant([&buttons](const Node& node) {
        if (const auto* label = dynamic_cast<const Label*>(&node); label && label->isShowing())
            checkLabel(*label);
        if (const auto* button = dynamic_cast<const Button*>(&node); button && button->isShowing()) {
            if (const std::optional<Rect> box = drawnBox(*button)) {
                checkButton(*button, *box);
                buttons.emplace_back(button, *box);
            }
        }
    });
    checkApart(buttons);

    DrawList list;
    runtime().director.draw(list);
    const std::filesystem::path screens = std::filesystem::path(TAMRO_SCREENS_DIR) / GetParam().name;
    std::filesystem::create_directories(screens);
    EXPECT_TRUE(_renderer.capture(list).save(screens / (std::string(name) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(
    On, Tour,
    testing::Values(Device{"en_9x16", kPhone, kLanguageEnglish}, Device{"en_9x19", kTallPhone, kLanguageEnglish},
                    Device{"en_3x4", kTablet, kLanguageEnglish}, Device{"zh_9x16", kPhone, kLanguageJapanese},
                    Device{"zh_9x19", kTallPhone, kLanguageJapanese}, Device{"zh_3x4", kTablet, kLanguageJapanese}),
    [](const auto& device) { return device.param.name; });

} // namespace test
