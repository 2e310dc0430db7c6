#include "engine/skeleton/Skeleton.h"

#include "tests/render/Easel.h"

namespace test {
namespace {

using namespace engine;

const std::string kAtlas =
    R"({"image": "figure.png", "regions": {"red": [1, 1, 8, 8], "green": [11, 1, 8, 8], "blue": [1, 11, 8, 8]}})";

// A body, and a hand that is 20 to the right of a shoulder 10 above the feet.
const std::string kSkeleton = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 10}],
    "slots": [
        {"name": "body", "bone": "root", "attachment": "plain", "attachments": {
            "plain": {"region": "red", "x": 0, "y": 10, "width": 40, "height": 20},
            "medal": {"region": "blue", "x": 0, "y": 10, "width": 40, "height": 20}}},
        {"name": "hand", "bone": "arm", "attachment": "open", "attachments": {
            "open": {"region": "green", "x": 20, "y": 0, "width": 8, "height": 8}}}],
    "clips": {
        "still": {"duration": 1},
        "wave": {"duration": 1, "bones": {"arm": {"rotate": [[0, 0, "linear"], [1, -90]]}}},
        "grow": {"duration": 1, "bones": {"root": {"scale": [[0, 2, 3]]}}},
        "slide": {"duration": 6, "bones": {"root": {"move":
            [[1, 0, 0], [2, 64, 0, "in"], [3, 0, 0, "out"], [4, 64, 0, "step"], [5, -300, 0]]}}},
        "blink": {"duration": 1, "slots": {"hand": [[0.5, null]], "body": [[0.5, "plain"]]}}}})";

class Skeletons : public Easel {
protected:
    Skeletons() { paintQuarters("figure.png"); }

    Skeleton& addFigure(const std::string& name = "figure", std::string_view skeleton = kSkeleton,
                        std::string_view atlas = kAtlas, float scale = 1)
    {
        write(name + ".json", skeleton);
        write(name + ".atlas", atlas);
        return scene->add(Skeleton::create(name, scale));
    }

    void expectHandAt(Vec2 expected)
    {
        const DrawList::Quad& hand = flatten(1, {-500, -500, 1000, 1000}).quads().back();
        const Vec2 found = (hand[0].position + hand[2].position) / 2;
        EXPECT_LT((found - expected).length(), 0.01f) << found.x << ", " << found.y;
    }
};

TEST_F(Skeletons, ClipsMoveTheBones)
{
    const std::vector<std::tuple<const char*, bool, float, Vec2>> cases{
        {"wave", false, 1.0f / 3, {17.32f, 20}},
        {"wave", false, 5, {0, 30}},
        {"wave", true, 2 + 1.0f / 3, {17.32f, 20}},
        {"grow", true, 0, {40, 30}},
        {"slide", true, 0.5f, {20, 10}},
        {"slide", true, 1.25f, {30, 10}},
        {"slide", true, 2.5f, {68, 10}},
        {"slide", true, 3.5f, {68, 10}},
        {"slide", true, 4.9f, {84, 10}},
        {"slide", true, 5.5f, {-280, 10}},
    };
    Skeleton& figure = addFigure();
    figure.setTimeScale(100);
    for (const auto& [clip, loop, seconds, hand] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", clip, seconds));
        figure.play(clip, loop);
        director.step(seconds / 100);
        expectHandAt(hand);
    }
}

TEST_F(Skeletons, OneClipMixesIntoTheNext)
{
    Skeleton& figure = addFigure();
    figure.setMixTime(0.1f);
    figure.play("grow", true);
    expectHandAt({40, 30});

    figure.play("wave", true);
    figure.play("still", true);
    expectHandAt({40, 30});
    director.step(0.05f);
    expectHandAt({30, 20});
    director.step(0.06f);
    expectHandAt({20, 10});
}

TEST_F(Skeletons, TheListenerHearsEachEndAndMayReplaceItself)
{
    Skeleton& figure = addFigure().looping("wave");
    std::vector<std::string> heard;
    figure.setCompletionListener([&, second = std::string("a text that is too long to be stored in place")] {
        heard.emplace_back(figure.clipName());
        if (heard.size() < 2)
            return;
        figure.setCompletionListener([&] { heard.emplace_back(figure.clipName()); });
        figure.play(second.empty() ? "grow" : "still", false);
    });
    for (int frame = 0; frame < 100; ++frame)
        director.step(0.0625f);

    EXPECT_THAT(heard, testing::ElementsAre("wave", "wave", "still"));
}

TEST_F(Skeletons, SlotsFlipAndPaintShowInThePixels)
{
    Skeleton& figure = addFigure("figure", kSkeleton, kAtlas, 2).at(50, 10);
    expectPixels({{11, 11, kRed}, {11, 9, kDark}, {85, 30, kGreen}, {95, 30, kGreen}, {5, 30, kDark}});

    figure.setFlippedX(true);
    figure.setAttachment("body", "medal");
    figure.looping("blink").tinted({255, 128, 255});
    expectPixels({{50, 30, kBlue}, {5, 30, {0, 128, 0, 255}}, {95, 30, kDark}});

    figure.greyed().tinted(kWhite).setTimeScale(10);
    director.step(0.06f);
    expectPixels({{50, 30, {54, 54, 54, 255}}, {5, 30, kDark}});
}

TEST_F(Skeletons, IsCulledOnlyBeyondTheReachOfItsClips)
{
    Skeleton& figure = addFigure().at(350, 0).looping("slide");
    figure.setTimeScale(100);
    director.step(0.055f);
    EXPECT_EQ(flatten().quads().size(), 2U);
    figure.at(600, 0);
    EXPECT_TRUE(flatten().quads().empty());
}

TEST_F(Skeletons, FilesAreReadOnceAndUnknownNamesChangeNothing)
{
    addFigure().removeFromParent();
    Skeleton& figure = addFigure("figure", "", "").looping("grow");
    figure.play("dance", true);
    figure.setAttachment("body", "crown");
    figure.setAttachment("tail", "medal");

    expectHandAt({40, 30});
    for (const char* name : {"dance", "crown", "tail"})
        EXPECT_EQ(sandbox.log.take(name), 1U);
}

TEST_F(Skeletons, MalformedFilesAreReportedByName)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> faults{
        {".atlas", "{", "["},
        {".atlas", "image", "other"},
        {".atlas", "[11, 1, 8, 8]", "[13, 1, 8, 8]"},
        {".atlas", "[11, 1, 8, 8]", "[11, 1]"},
        {".json", "{", ""},
        {".json", R"("parent": "root")", R"("parent": "arm")"},
        {".json", R"("bone": "arm")", R"("bone": "leg")"},
        {".json", R"("region": "red")", R"("region": "pink")"},
        {".json", R"("width": 40)", R"("width": 1e300)"},
        {".json", R"("duration": 1)", R"("duration": 0)"},
        {".json", "[1, -90]", "[-1, -90]"},
        {".json", "[0, 2, 3]", "[0, 2]"},
        {".json", "linear", "wobbly"},
        {".json", "[0.5, null]", R"([0.5, "fist"])"},
    };
    int count = 0;
    for (const auto& [extension, sound, broken] : faults) {
        const std::string name = fmt::format("bad{}", ++count);
        const bool inAtlas = extension == std::string_view(".atlas");
        Skeleton& figure = addFigure(name, inAtlas ? kSkeleton : replaced(kSkeleton, sound, broken),
                                     inAtlas ? replaced(kAtlas, sound, broken) : kAtlas);
        figure.looping("wave").setAttachment("body", "medal");
        EXPECT_EQ(sandbox.log.take(name + extension), 1U) << broken;
    }
    scene->add(Skeleton::create("absent"));
    EXPECT_EQ(sandbox.log.take("absent.atlas"), 1U);
    director.step(0.1f);
    EXPECT_TRUE(flatten().quads().empty());
}

} // namespace
} // namespace test
