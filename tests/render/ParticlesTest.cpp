/*
 * Checks particle showers by writing their property lists, stepping the director by hand and
 * looking at the quads or pixels that come out. The expected places follow from the motion
 * formulas, so the tests depend on the fixed step of wait(). Malformed lists must be logged once
 * and leave an empty node that goes away by itself.
 */
#include "engine/particles/Particles.h"

#include "tests/render/Easel.h"

namespace test {
namespace {

using namespace engine;

class Showers : public Easel {
protected:
    Showers()
    {
        paint("dot.png", {4, 4}, [](int, int) { return kLight; });
    }

    // One particle, 10 wide, that lives for a second; but for the numbers and other entries given.
    Particles& addShower(std::map<std::string, double> numbers, std::string entries = {})
    {
        // insert leaves keys that are already there alone, so the numbers of the test win over
        // these defaults.
        numbers.insert({{"count", 1}, {"life", 1}, {"startSize", 10}});
        for (const auto& [key, number] : numbers)
            entries += fmt::format("<key>{}</key><real>{}</real>", key, number);
        // A new name for each shower lets log entries be matched to it, and keeps an earlier file
        // from being read in its place.
        write(file = fmt::format("shower{}.plist", ++_files),
              plistOf(entries + "<key>texture</key><string>dot.png</string>"));
        return scene->add(Particles::create(file)).at(50, 50);
    }

    void wait(float seconds)
    {
        // Time is rounded to whole frames: 0.48 s becomes 31 frames. A step of 1/64 is exact in
        // binary, so no error builds up.
        for (long frame = std::lround(seconds * 64); frame > 0; --frame)
            director.step(1.0f / 64);
    }

    std::string file;

private:
    int _files = 0;
};

TEST_F(Showers, AParticleFliesAsItsFileSays)
{
    // After 0.5 s, speed 40 has covered 20. Gravity takes 80 * 0.25 / 2 = 10 off the height, and
    // the size is halfway from 10 to 20. With drag 2 the way is 40 / 2 * (1 - 1/e) = 12.64.
    const std::vector<std::tuple<std::map<std::string, double>, Vec2, float>> afterHalfASecond{
        {{{"x", 5}, {"angle", 90}, {"speed", 40}}, {55, 70}, 10},
        {{{"speed", 40}, {"gravityY", -80}, {"endSize", 20}}, {70, 40}, 15},
        {{{"speed", 40}, {"drag", 2}}, {62.64f, 50}, 10},
    };
    for (const auto& [numbers, centre, width] : afterHalfASecond) {
        Particles& shower = addShower(numbers);
        wait(0.5f);
        const DrawList::Quad& quad = flatten().quads().back();
        EXPECT_LT(((quad[0].position + quad[2].position) / 2 - centre).length(), 0.01f) << file;
        EXPECT_NEAR(quad[1].position.x - quad[0].position.x, width, 0.01f) << file;
        shower.removeFromParent();
    }
}

TEST_F(Showers, ParticlesAreBornInTurnVaryAndTakeTheNodeWithThem)
{
    addShower({{"count", 20}, {"duration", 1}, {"xVariance", 30}});
    wait(0.48f);
    std::vector<float> places;
    for (const DrawList::Quad& quad : flatten().quads())
        places.push_back(quad[0].position.x + 5);
    // One is born every 0.05 s, so the births from 0 to 0.45 s have happened by frame 31.
    ASSERT_EQ(places.size(), 10U);
    EXPECT_THAT(std::ranges::min(places), testing::FloatNear(35, 15));
    EXPECT_THAT(std::ranges::max(places), testing::FloatNear(65, 15));

    // At frame 123, or 1.92 s, only the last one, born at 0.95 s, is still alive. Three frames
    // later it has passed 1.95 s, and the node goes too.
    wait(1.44f);
    EXPECT_EQ(flatten().quads().size(), 1U);
    wait(0.05f);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(Showers, AdditiveParticlesFadeAndAddUp)
{
    addShower({{"count", 3}, {"fadeOut", 1}},
              "<key>additive</key><true/><key>colors</key><array><string>#642800</string></array>");
    wait(0.5f);
    // The colour is (100, 40, 0). At half opacity each particle adds (50, 20, 0), and three of
    // them make (150, 60, 0).
    expectPixels({{50, 50, {150, 60, 0, 255}}});
}

TEST_F(Showers, AMalformedFileIsReportedAndShowsNothing)
{
    const std::vector<std::pair<std::map<std::string, double>, std::string>> faults{
        {{{"count", 1e9}}, ""},
        {{{"life", 0}}, ""},
        {{{"speed", 1e300}}, ""},
        {{}, "<key>spin</key><string>fast</string>"},
        {{}, "<key>colors</key><array><string>#12345g</string></array>"},
        {{}, "<unclosed>"},
    };
    for (const auto& [numbers, entries] : faults) {
        addShower(numbers, entries);
        EXPECT_EQ(sandbox.log.take(file), 1U) << file;
    }
    EXPECT_TRUE(flatten().quads().empty());
    wait(0.1f);
    EXPECT_TRUE(scene->children().empty());
}

} // namespace
} // namespace test
