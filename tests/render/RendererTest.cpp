/*
 * Checks the way from scene nodes to pixels: draw order, colouring, clipping, stencils, scaling
 * and offscreen frames. Most tests build a scene and probe a screenshot, with coordinates chosen
 * just inside and just outside an edge. Others stop at the draw list, or pass it on to Trimmer and
 * then Joiner, to check which quads are left and how they are grouped into draws.
 */
#include "engine/render/Joiner.h"
#include "engine/render/Trimmer.h"
#include "engine/scene/Cutout.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tests/render/Easel.h"

#include <GLES3/gl3.h>

namespace test {
namespace {

using namespace engine;

class Drawing : public Easel {
protected:
    Drawing() { paintQuarters("quarters.png"); }

    static Sprite& addBox(Node& parent, const Rect& box, Pixel color, int z = 0)
    {
        // The rectangle takes only the three colour channels; alpha is applied as the opacity of
        // the node.
        auto sprite = Sprite::rectangle(box.size(), {color.r, color.g, color.b});
        return parent.add(sprite, z).anchored(anchor::kCorner).at(box.origin()).faded(color.a);
    }
};

TEST_F(Drawing, GoesByLocalThenGlobalOrder)
{
    addBox(*scene, {0, 0, 10, 10}, kLight).raised(1);
    Sprite& parent = addBox(*scene, {0, 0, 30, 10}, kRed, 2);
    addBox(parent, {0, 0, 40, 10}, kGreen, -1);
    addBox(*scene, {0, 0, 50, 10}, kBlue, 1);

    // The boxes get wider towards the back, so each shows a strip of its own. Blue has the lower
    // local order and lies behind red; green, at -1, goes behind its parent but stays with it. The
    // raised box comes last, although its local order is the lowest among the scene's children.
    expectPixels({{5, 5, kLight}, {25, 5, kRed}, {35, 5, kGreen}, {45, 5, kBlue}, {55, 5, kDark}});
}

TEST_F(Drawing, PaintColoursAPicture)
{
    constexpr Pixel kGround{0, 0, 100, 255};
    paint("glass.png", {4, 4}, [](int, int) { return Pixel{255, 0, 0, 128}; });
    addBox(*scene, kView, kGround);
    scene->add(Sprite::fromFile("quarters.png")).at(10, 10).tinted({128, 64, 255});
    scene->add(Sprite::fromFile("quarters.png")).at(30, 10).faded(128);
    scene->add(Sprite::fromFile("quarters.png")).at(50, 10).greyed();
    scene->add(Sprite::fromFile("quarters.png")).at(70, 10).greyed().tinted({255, 0, 0});
    scene->add(Sprite::fromFile("glass.png")).at(90, 10);

    // Opacity 128 over the ground gives 255 * 128 / 255 = 128 red and 100 * 127 / 255 = 50 blue,
    // whether it comes from the node or from the picture. Grey weighs red at about 0.21 and green
    // at about 0.72, hence 54 and 182, and a tint is applied after the greying.
    expectPixels({{15, 5, {128, 64, 255, 255}},
                  {25, 15, {128, 0, 50, 255}},
                  {45, 15, {54, 54, 54, 255}},
                  {55, 15, {182, 182, 182, 255}},
                  {75, 15, {182, 0, 0, 255}},
                  {90, 10, {128, 0, 50, 255}}});
}

TEST_F(Drawing, AListClipsEvenRaisedNodesAtAnyPixelScale)
{
    auto& view = scene->add(ListView::create({40, 20}, 20)).at(50, 30);
    addBox(view.page(), {-50, -50, 200, 200}, kRed).raised(5);
    addBox(*scene, {80, 80, 10, 10}, kGreen).raised(6);

    // The list spans 30 to 70 by 20 to 40 points. With the view starting at x = 10 and two pixels
    // to a point, that is 40 to 119 by 40 to 79 in pixels. The green box is no child of the list,
    // so it is not clipped.
    expectPixels({{40, 40, kRed},
                  {119, 79, kRed},
                  {39, 40, kDark},
                  {40, 39, kDark},
                  {120, 79, kDark},
                  {119, 80, kDark},
                  {150, 170, kGreen}},
                 2, {10, 0, 80, 100});
}

TEST_F(Drawing, EachCutoutHasTheHoleOfItsOwnStencil)
{
    paint("ring.png", {20, 20},
          [](int x, int y) { return std::abs(x - 10) < 4 && std::abs(y - 10) < 4 ? kClear : kRed; });
    addBox(*scene, kView, kGreen);
    for (const float y : {0.0f, 50.0f}) {
        auto& cutout = scene->add(Cutout::create(Sprite::fromFile("ring.png")));
        cutout.stencil().setPosition({20, y + 20});
        addBox(cutout, {0, 0, 100, y + 50}, y == 0 ? kBlue : Pixel{0, 0, 0, 128});
    }
    addBox(*scene, {10, 60, 3, 3}, kLight);

    constexpr Pixel kDimGreen{0, 127, 0, 255};
    // The second cutout darkens all but its own ring, so the hole of the first shows dimmed green
    // and the first ring's clear middle shows dimmed blue. The last box lies in the second hole
    // and must draw as if no stencil had been used.
    expectPixels(
        {{12, 20, kDimGreen}, {20, 20, {0, 0, 127, 255}}, {12, 70, kGreen}, {20, 70, kDimGreen}, {11, 61, kLight}});
}

TEST_F(Drawing, ProgressShowsItsShareOfATrimmedPicture)
{
    // The frame is copied before its size and margins are changed, so the one from the file stays
    // as it was.
    auto frame = std::make_shared<SpriteFrame>(*frameFromFile("quarters.png"));
    frame->size = {40, 40};
    frame->trimmed = {10, 10, 20, 20};
    scene->add(ProgressBar::bar(frame, 60)).at(20, 20);
    scene->add(ProgressBar::radial(frame, 62.5f)).at(70, 70);

    // The share is taken of the full width: 60 percent of 40 is 24, so the bar ends after x = 23.
    // Measured on the 20 stored pixels it would end at 22.
    expectPixels({{9, 25, kDark}, {10, 25, kRed}, {23, 25, kGreen}, {23, 15, kLight}, {24, 25, kDark}});
    // 62.5 percent is 225 degrees, clockwise from the top, so the edge cuts the lower left quarter
    // along its diagonal: blue at (68, 62), nothing at (62, 68).
    expectPixels(
        {{75, 75, kGreen}, {75, 65, kLight}, {68, 62, kBlue}, {62, 68, kDark}, {65, 75, kDark}, {85, 75, kDark}});
}

TEST_F(Drawing, ANineSliceKeepsItsCorners)
{
    paint("frame.png", {12, 12}, [](int x, int y) { return x < 3 && y < 5 ? kRed : x > 8 ? kBlue : kGreen; });
    scene->add(make<NineSlice>(frameFromFile("frame.png"), Rect{4, 6, 4, 2}, Size{80, 60})).at(50, 50);

    // The red corner keeps its 3 x 5 pixels and the blue edge its width of 3, while the parts
    // between them stretch to fill 80 x 60.
    expectPixels({{10, 79, kRed},
                  {12, 75, kRed},
                  {13, 75, kGreen},
                  {12, 74, kGreen},
                  {50, 50, kGreen},
                  {86, 50, kGreen},
                  {87, 20, kBlue},
                  {89, 50, kBlue},
                  {90, 50, kDark},
                  {50, 19, kDark}});
}

TEST_F(Drawing, TilesShowNoSeamsAtAnyZoom)
{
    paint("tile.png", {63, 38}, [](int, int) { return kGreen; });
    auto& ground = scene->add(Group::create());
    for (float row = 0; row < 30; ++row) {
        for (float column = 0; column < 20; ++column)
            ground.add(Sprite::fromFile("tile.png")).at(column * 63, row * 38);
    }
    for (const float zoom : {0.1f, 0.173f, 0.3f, 0.5f, 0.77f, 1.0f}) {
        for (const float shift : {0.0f, -0.25f, -0.498f, -0.502f, -3.1f}) {
            ground.scaled(zoom).at(shift, shift);
            const Image image = screenshot();
            // Tile edges fall between pixels at most of these zooms. The count has no tolerance,
            // so a single blended pixel along a seam would fail it.
            EXPECT_EQ(std::ranges::count(image.pixels(), kGreen), 100 * 100) << zoom << " " << shift;
        }
    }
}

TEST_F(Drawing, ShrunkenPicturesStaySmoothAndInPlace)
{
    // One line in four is white, and the rest of the odd-sized picture is clear with a colour that must not bleed.
    paint("fine.png", {401, 401}, [](int x, int y) { return y > 200 ? Pixel{255, 0, 0, 0} : x % 4 ? kDark : kLight; });
    auto& sprite = scene->add(Sprite::fromFile("fine.png")).at(50, 50);
    // At these scales a screen pixel spans about 5 to 10 columns. It has to average them to 255 /
    // 4 = 64 instead of picking single ones, which would give stripes.
    for (const float scale : {0.1f, 0.13f, 0.2f}) {
        sprite.setScale(scale);
        constexpr Pixel kMean{64, 64, 64, 255};
        expectPixels({{40, 52, kMean}, {41, 55, kMean}, {53, 60, kMean}, {54, 52, kMean}, {50, 47, kDark}});
    }
}

TEST_F(Drawing, ARenderedFrameIsUprightAndKeepsItsTransparency)
{
    const FrameRef combined = renderToFrame({30, 20}, [](DrawList& drawing) {
        drawing.addPicture(*frameFromFile("quarters.png"), {}, {});
        drawing.addRectangle({15, 0, 10, 5}, {}, {.color = {255, 0, 0}, .opacity = 128});
    });
    addBox(*scene, kView, kBlue);
    scene->add(make<Sprite>(combined)).anchored(anchor::kCorner);

    // The red bar is half mixed with the picture's white at x = 17, but lies on clear ground at x
    // = 22, where the blue behind the frame has to come through.
    const std::vector<Probe> probes{
        {5, 15, kRed}, {15, 15, kGreen}, {17, 2, {255, 127, 127, 255}}, {22, 2, {128, 0, 127, 255}}, {27, 15, kBlue}};
    expectPixels(probes);
    // The next screenshot makes a new renderer, so the frame must not depend on anything that the
    // first one held.
    renderer.reset();
    expectPixels(probes);
}

TEST_F(Drawing, TheWindowShowsTheListCentredAndClipped)
{
    auto& view = scene->add(ListView::create({100, 20}, 20)).at(50, 10);
    addBox(view.page(), kView, kRed);
    // flatten() starts no GL, so the context has to exist before the renderer is made.
    context.emplace(PixelSize{120, 100});
    renderer.emplace().draw(flatten(), {120, 100});

    // A scene 100 wide in a window of 120 leaves 10 pixels on each side. glReadPixels counts rows
    // from the bottom, so these places need no turning over.
    for (const auto& [x, y, expected] : {Probe{10, 0, kRed}, {109, 19, kRed}, {9, 0, kDark}, {50, 20, kDark}}) {
        Pixel found;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &found);
        EXPECT_EQ(found, expected) << x << ", " << y;
    }
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(Drawing, NeighboursShareABatchAndTheUnseenCostNothing)
{
    for (const float x : {10.0f, 500.0f, 30.0f, -10.0f, 105.0f})
        scene->add(Sprite::fromFile("quarters.png")).at(x, 50).faded(static_cast<int>(x) + 100);
    scene->add(Sprite::fromFile("quarters.png")).at(50, 50).faded(0);
    scene->add(Sprite::fromFile("quarters.png")).at(50, 50).scaled(0);

    // The pictures at 10 and 30 are in view and the one at 105 reaches in from 95. The one at -10
    // ends at the very edge, and 500 is far outside. Different opacities do not split the batch.
    EXPECT_EQ(flatten().quads().size(), 3U);
    EXPECT_EQ(list.batches().size(), 1U);
}

TEST_F(Drawing, OnlyWhatIsOpaqueHidesWhatLiesBehindIt)
{
    // The right half is opaque, but for a pinhole. The left half is clear, but for a speck.
    paint("wall.png", {100, 100},
          [](int x, int y) { return (x >= 50) != (y == 49 && (x == 20 || x == 80)) ? kRed : kClear; });
    addBox(*scene, kView, kBlue);
    auto& view = scene->add(ListView::create({100, 70}, 70)).at(50, 35);
    auto& wall = view.page().add(Sprite::fromFile("wall.png")).at(50, 50);
    expectPixels({{20, 50, kRed},
                  {21, 50, kBlue},
                  {49, 9, kBlue},
                  {50, 9, kRed},
                  {80, 50, kBlue},
                  {90, 69, kRed},
                  {90, 70, kBlue}});

    // Mirroring sends column 20 to 79 and column 80 to 19. Now that the wall is half clear, the
    // blue behind it has to be drawn where it was hidden before.
    wall.flipped(true).faded(128);
    expectPixels({{79, 50, {128, 0, 127, 255}}, {19, 50, kBlue}, {9, 9, {128, 0, 127, 255}}, {90, 9, kBlue}});
}

TEST_F(Drawing, ClearAndHiddenPartsAreNotDrawn)
{
    paint("speck.png", {100, 100}, [](int x, int y) { return x == 72 && y == 27 ? kRed : kClear; });
    scene->add(Sprite::fromFile("quarters.png")).at(50, 50);
    addBox(*scene, kView, kBlue);
    scene->add(Sprite::fromFile("speck.png")).at(50, 50);

    const Coverage speck(*Image::load(sandbox.folder.path() / "speck.png"));
    Trimmer trimmer;
    trimmer.trim(flatten(), [&](const DrawList::Batch& batch) { return batch.texture ? &speck : nullptr; });

    // The batches follow the order of adding: the picture at 0 is fully covered by the box at 1.
    // The speck at 2 keeps one quad, cut down from a diagonal of about 141.
    EXPECT_EQ(trimmer.ranges()[0].quadCount, 0U);
    ASSERT_EQ(trimmer.ranges()[2].quadCount, 1U);
    const DrawList::Quad& kept = trimmer.quads()[trimmer.ranges()[2].firstQuad];
    EXPECT_LT((kept[2].position - kept[0].position).length(), 50);
}

TEST_F(Drawing, APictureJoinsAnEarlierCallOfItsTextureIfNothingBetweenOverlapsIt)
{
    static constexpr Pixel kGrey{128, 128, 128, 255};
    paint("grey.png", {20, 20}, [](int, int) { return kGrey; });
    for (const auto& [picture, x, y] : {std::tuple{"quarters.png", 15, 50},
                                        {"grey.png", 45, 50},
                                        {"quarters.png", 75, 50},
                                        {"grey.png", 45, 20},
                                        {"quarters.png", 50, 25}}) // the last over a grey one
        scene->add(Sprite::fromFile(picture)).at(static_cast<float>(x), static_cast<float>(y));

    Trimmer trimmer;
    trimmer.trim(flatten(), [](const DrawList::Batch&) { return nullptr; });
    Joiner joiner;
    joiner.join(list, trimmer);

    std::vector<std::pair<std::size_t, std::size_t>> draws;
    for (const Joiner::Draw& draw : joiner.draws())
        draws.emplace_back(draw.batch, draw.quads.quadCount);
    // The third picture joins the first, and the fourth the second. The fifth can't join batch 0,
    // because it overlaps the grey picture at (45, 20) and would end up beneath it.
    EXPECT_THAT(draws, testing::ElementsAre(std::pair{0U, 2U}, std::pair{1U, 2U}, std::pair{4U, 1U}));
    // The first draw holds the quads of the first and third pictures side by side, so the joined
    // order differs from the trimmed one.
    EXPECT_EQ(joiner.quads()[1][0].position, trimmer.quads()[2][0].position);
    expectPixels({{12, 55, kRed}, {37, 20, kGrey}, {42, 20, kBlue}, {58, 30, kGreen}, {70, 45, kBlue}});
}

} // namespace
} // namespace test
