#include "bake/steps/Steps.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace {

using namespace bake;
using namespace testing;

constexpr std::array<std::pair<const char*, const char*>, 5> kSources{{
    {"rig.toml", R"(bones = [{ name = "root" }, { name = "tail", parent = "root" },
    { name = "ear", parent = "root", at = [10, -20], follows = "tail", by = -0.5 }]
slots = [{ name = "tail" }, { name = "ear", pictures = ["ear", "folded"], side = "right" }]
kinds.rabbit.clips.idle_0 = "twitch")"},
    {"motions.toml", R"([twitch]
duration = 2
tail.rotate = [[0.5, 20, "out"], [1, 8]]
ear.show = [[1, "folded"]])"},
    {"palette.toml", "ink = \"#000000\"\nsnow = \"#ffffff\""},
    {"parts/ears.svg", R"(<svg><rect id="box.ear" x="-40" y="-80" width="40" height="80" stroke="none"/></svg>)"},
    {"rabbits/07-nod.toml", "id = \"07\"\nlook = { fur = \"snow\", body = [\"box\"], tempo = 2 }"},
}};

// Bakes the sources above, with one piece of their text replaced, and gives the skeleton or else the fault.
std::string bakeWith(std::string_view from, std::string_view to)
{
    const test::TemporaryFolder folder;
    Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
    for (const auto& [name, text] : kSources)
        writeFile(plan.assets / "cast" / name, replaceAll(text, from, to));
    try {
        addSkeletonJobs(plan);
    } catch (const Fault& fault) {
        return fault.what();
    }
    const auto faults = runPlan(plan, "test").faults;
    return faults.empty() ? readFile(plan.resources / "spine/talk_usa_07.json") : faults.front();
}

TEST(SkeletonJobs, AFigureKeepsWhatItDrawsMirroredAndInItsOwnTempo)
{
    EXPECT_THAT(bakeWith("nod", "nod"),
                AllOf(HasSubstr(R"("x":10,"y":20)"), HasSubstr(R"("x":20.00,"y":40.00,"width":40.00,"height":80.00)"),
                      HasSubstr(R"("rotate":[[0,0],[0.25,-10,"out"],[0.5,-4],[1,0]])"), Not(HasSubstr("tail")),
                      Not(HasSubstr("folded"))));
}

TEST(SkeletonJobs, ASlipInTheSourcesIsNamed)
{
    const std::vector<std::array<const char*, 3>> cases{
        {R"(["box"])", R"(["bax"])", "no part `bax`"},
        {R"(["box"])", R"(["box tartan"])", "colour `tartan`"},
        {"tempo = 2", "tempo = 0", "`tempo`"},
        {"tempo = 2", R"(kind = "fish")", "kinds.fish"},
        {"tempo = 2", "joints.wing = [1, 2]", "no bone `wing`"},
        {"[twitch]", "[flick]", "no motion `twitch`"},
        {"[1, 8]", "[0.2, 8]", "in order"},
        {"[1, 8]", "[1]", "lacks a number"},
        {"<rect", R"(<use href="#lid")", "uses `lid`"},
    };
    for (const auto& [from, to, fault] : cases)
        EXPECT_THAT(bakeWith(from, to), HasSubstr(fault)) << to;
}

} // namespace
