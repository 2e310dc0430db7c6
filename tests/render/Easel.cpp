/*
 * Gives render tests a small studio: they write pictures and lists into a sandbox folder, put
 * nodes into a running scene, and compare the result with expected pixels. flatten() turns the
 * scene into a draw list without GL, and screenshot() renders that list.
 */
#include "tests/render/Easel.h"

#include <fstream>

void engine::PrintTo(Pixel pixel, std::ostream* out)
{
    *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

namespace test {

using namespace engine;

Easel::Easel()
{
    files.addSearchPath(resourceFolder());
    director.replaceScene(scene);
    director.step(0);
}

void Easel::write(const std::string& name, std::string_view text) const
{
    // Binary mode matters, because tests also write the bytes of pictures through here.
    std::ofstream(sandbox.folder.path() / name, std::ios::binary) << text;
}

void Easel::paint(const std::string& name, PixelSize size, const std::function<Pixel(int, int)>& pixelAt) const
{
    Image image(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            image.at(x, y) = pixelAt(x, y);
    }
    ASSERT_TRUE(image.save(sandbox.folder.path() / name));
}

void Easel::paintQuarters(const std::string& name) const
{
    paint(name, {20, 20}, [](int x, int y) { return y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kLight); });
}

const DrawList& Easel::flatten(float pixelsPerPoint, const Rect& view)
{
    // The same list is filled each time, so a reference from an earlier call shows the newest
    // scene.
    list.reset(view, pixelsPerPoint);
    scene->render(list, {});
    list.finish();
    return list;
}

Image Easel::screenshot(float pixelsPerPoint, const Rect& view)
{
    // The context comes first, since the renderer needs GL. Each is made only if absent, so a test
    // may supply its own context or drop the renderer between screenshots.
    if (!context)
        context.emplace();
    if (!renderer)
        renderer.emplace();
    return renderer->capture(flatten(pixelsPerPoint, view));
}

void Easel::expectPixels(const std::vector<Probe>& probes, float pixelsPerPoint, const Rect& view)
{
    const Image image = screenshot(pixelsPerPoint, view);
    for (const auto& [x, y, expected] : probes) {
        // Probes count rows from the bottom and images from the top: in a picture 100 high, y = 14
        // is row 85.
        const Pixel found = image.at(x, image.height() - 1 - y);
        const int error = std::max({std::abs(found.r - expected.r), std::abs(found.g - expected.g),
                                    std::abs(found.b - expected.b), std::abs(found.a - expected.a)});
        EXPECT_LE(error, 2) << "at " << x << ", " << y << " is " << testing::PrintToString(found) << " in place of "
                            << testing::PrintToString(expected);
    }
}

std::string plistOf(std::string_view entries)
{
    return fmt::format("<plist><dict>{}</dict></plist>", entries);
}

std::string replaced(std::string text, std::string_view part, std::string_view replacement)
{
    // The part must occur in the text; if it doesn't, find gives npos and replace throws
    // std::out_of_range.
    return text.replace(text.find(part), part.size(), replacement);
}

} // namespace test
