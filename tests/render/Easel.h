#pragma once

#include "engine/core/Files.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/text/Font.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace engine {
void PrintTo(Pixel pixel, std::ostream* out);
}

namespace test {

inline constexpr engine::Pixel kClear{0, 0, 0, 0};
inline constexpr engine::Pixel kDark{0, 0, 0, 255};
inline constexpr engine::Pixel kLight{255, 255, 255, 255};
inline constexpr engine::Pixel kRed{255, 0, 0, 255};
inline constexpr engine::Pixel kGreen{0, 255, 0, 255};
inline constexpr engine::Pixel kBlue{0, 0, 255, 255};

// The pixel that a screenshot should have at a place, counted from its lower left corner.
struct Probe {
    int x;
    int y;
    engine::Pixel expected;
};

// A running scene of 100 x 100 points, a folder for the test's own resources, and a camera. GL starts with the first
// screenshot.
class Easel : public testing::Test {
protected:
    static constexpr engine::Rect kView{0, 0, 100, 100};

    Easel();

    void write(const std::string& name, std::string_view text) const;
    void paint(const std::string& name, engine::PixelSize size,
               const std::function<engine::Pixel(int, int)>& pixelAt) const;
    // 20 x 20 pixels: red and green above, blue and white below.
    void paintQuarters(const std::string& name) const;

    const engine::DrawList& flatten(float pixelsPerPoint = 1, const engine::Rect& view = kView);
    engine::Image screenshot(float pixelsPerPoint = 1, const engine::Rect& view = kView);
    void expectPixels(const std::vector<Probe>& probes, float pixelsPerPoint = 1, const engine::Rect& view = kView);

    Sandbox sandbox;
    engine::Files files{sandbox.folder.path(), sandbox.folder.path()};
    std::optional<engine::OffscreenContext> context;
    std::optional<engine::Renderer> renderer;
    engine::TextureCache textures;
    engine::SpriteFrameCache frames;
    engine::FontCache fonts;
    engine::SkeletonCache skeletons;
    engine::Director director;
    engine::Ref<engine::Scene> scene = engine::make<engine::Scene>();
    engine::DrawList list;
};

// A property list whose root dictionary has these entries.
std::string plistOf(std::string_view entries);

// `text` with the first `part` replaced.
std::string replaced(std::string text, std::string_view part, std::string_view replacement);

} // namespace test
