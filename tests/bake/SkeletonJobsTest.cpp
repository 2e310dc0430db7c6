/*
 * Bakes a tiny cast of one rabbit from TOML and SVG sources and looks for telling pieces of text
 * in the skeleton that comes out. Most tests replace one piece of the shared sources through
 * bakeWith and check either the skeleton or the fault, which arrive as the same kind of string.
 * The expected numbers follow from the sources by hand: the y axis is turned over, pictures on the
 * right side are mirrored, and times are divided by the tempo. The last test bakes four rabbits
 * and reads the page they share.
 */
#include "bake/core/Bitmap.h"
#include "bake/steps/Steps.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <regex>
#include <set>

namespace {

using namespace bake;
using namespace testing;

// The tests replace pieces of these texts word for word, so a change of wording or spacing here
// has to be carried over to them.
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

// The replacement is made in every source, so `from` should be a piece that occurs only where the
// change is meant. Without `from` the texts are written as they stand.
void writeSources(const Plan& plan, std::string_view from = {}, std::string_view to = {})
{
    for (const auto& [name, text] : kSources)
        writeFile(plan.assets / "cast" / name, from.empty() ? std::string(text) : replaceAll(text, from, to));
}

// Bakes the sources above, with one piece of their text replaced, and gives the skeleton or else the fault.
std::string bakeWith(std::string_view from, std::string_view to)
{
    const test::TemporaryFolder folder;
    Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
    writeSources(plan, from, to);
    // Some slips are thrown while the jobs are added and others are collected by runPlan. Both
    // come back as text, of which the caller checks a part.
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
    // The ear's [10, -20] becomes x 10, y 20, and the centre (-20, -40) of its rectangle becomes
    // (20, 40). It follows the tail by -0.5, so 20 and 8 degrees become -10 and -4, and a tempo of
    // 2 halves the times 0.5, 1 and 2. The tail has no picture and `folded` no part, so neither is
    // written.
    EXPECT_THAT(bakeWith("nod", "nod"),
                AllOf(HasSubstr(R"("x":10,"y":20)"), HasSubstr(R"("x":20.00,"y":40.00,"width":40.00,"height":80.00)"),
                      HasSubstr(R"("rotate":[[0,0],[0.25,-10,"out"],[0.5,-4],[1,0]])"), Not(HasSubstr("tail")),
                      Not(HasSubstr("folded"))));
}

// A turn on a bone that carries nothing else is drawn into its pictures, so that their boxes stay tight.
TEST(SkeletonJobs, ABuildTurnsAndScalesBones)
{
    // The root carries the ear and keeps its turn as a bone. The ear carries nothing, so its bone
    // stays at 0 and the picture takes the 90 degrees: its centre goes from (20, 40) to (40, -20),
    // and 40 by 80 becomes 80 by 40.
    const std::string turned = bakeWith("tempo = 2", "turns = { ear = 90, root = 10 }, scales = { root = [1.5, 2] }");
    EXPECT_THAT(turned, AllOf(HasSubstr(R"("rotation":10,"scaleX":1.5,"scaleY":2)"),
                              HasSubstr(R"("x":10,"y":20,"rotation":0,)"),
                              HasSubstr(R"("x":40.00,"y":-20.00,"width":80.00,"height":40.00)")));
}

// A tied bone hangs on the knot and moves only with it; a bone over a slot stands clear of the top of its pictures.
TEST(SkeletonJobs, TiedBonesHangOnTheKnotAndABoneStandsOverASlot)
{
    const std::string rig = R"({ name = "knot", parent = "root", at = [4, -2], follows = "tail", by = 0.5 },
    { name = "ear", parent = "root", at = [10, -20] }, { name = "cloud", parent = "root", at = [0, -6], over = ["ear"] }]
slots = [{ name = "tail" }, { name = "ear", pictures = ["ear", "folded"], side = "right" }, { name = "cloud" }])";
    const auto baked = [&](std::string_view tied) {
        const test::TemporaryFolder folder;
        Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
        writeSources(plan);
        const Path cast = plan.assets / "cast";
        // The text to be replaced runs over a line break and must match the rig above to the
        // letter.
        writeFile(cast / "rig.toml",
                  replaceAll(readFile(cast / "rig.toml"),
                             R"({ name = "ear", parent = "root", at = [10, -20], follows = "tail", by = -0.5 }]
slots = [{ name = "tail" }, { name = "ear", pictures = ["ear", "folded"], side = "right" }])",
                             rig));
        writeFile(cast / "parts/ears.svg", replaceAll(readFile(cast / "parts/ears.svg"), "</svg>",
                                                      R"(<rect id="box.cloud" width="20" height="20"/></svg>)"));
        // Gives the ear a turn of its own, which has to vanish when it is tied and show when it is
        // not.
        writeFile(cast / "motions.toml", readFile(cast / "motions.toml") + "\near.rotate = [[1, 30]]\n");
        writeFile(cast / "rabbits/07-nod.toml", replaceAll(readFile(cast / "rabbits/07-nod.toml"), "tempo = 2", tied));
        addSkeletonJobs(plan);
        const auto faults = runPlan(plan, "test").faults;
        return faults.empty() ? readFile(plan.resources / "spine/talk_usa_07.json") : faults.front();
    };
    // Seen from the knot at (4, 2), the ear at (10, 20) lies at (6, 18), and half of the tail's 20
    // degrees makes 10. The cloud stands at 20 for the ear's bone, plus 80 for its picture, plus
    // its own 6, which is 106. With the knot turned by 90 degrees, (6, 18) reads as (-18, 6) in
    // its frame, give or take rounding, and the turn that keeps the ear upright is drawn into its
    // picture.
    EXPECT_THAT(baked(R"(tempo = 1, tied = ["ear"])"),
                AllOf(HasSubstr(R"("name":"ear","parent":"knot","x":6,"y":18,)"),
                      HasSubstr(R"("knot":{"rotate":[[0,0],[0.5,10)"), Not(HasSubstr(R"("ear":{"rotate")")),
                      HasSubstr(R"("name":"cloud","parent":"root","x":0,"y":106,)")));
    // A turned knot leaves each tied bone where it lay, and as it was turned.
    EXPECT_THAT(
        baked(R"(tempo = 1, tied = ["ear"], turns = { knot = 90 })"),
        AllOf(HasSubstr(R"("name":"knot","parent":"root","x":4,"y":2,"rotation":90,)"),
              ContainsRegex(R"("name":"ear","parent":"knot","x":-1(8|7\.9+[0-9]*),"y":6(\.0+[0-9]*)?,"rotation":0,)"),
              HasSubstr(R"("width":80.00,"height":40.00)")));
    // With nothing tied to it, the knot is left out altogether.
    EXPECT_THAT(baked("tempo = 1"), AllOf(HasSubstr(R"("name":"ear","parent":"root","x":10,"y":20,)"),
                                          HasSubstr(R"("ear":{"rotate")"), Not(HasSubstr("knot"))));
}

TEST(SkeletonJobs, ASlipInTheSourcesIsNamed)
{
    // Each row holds the piece to replace, its replacement and a part of the fault. For example,
    // [0.2, 8] comes after a key at 0.5 and so breaks the order, and `tied` fails because this rig
    // has no knot.
    const std::vector<std::array<const char*, 3>> cases{
        {R"(["box"])", R"(["bax"])", "no part `bax`"},
        {R"(["box"])", R"(["box tartan"])", "colour `tartan`"},
        {"tempo = 2", "tempo = 0", "`tempo`"},
        {"tempo = 2", R"(kind = "fish")", "kinds.fish"},
        {"tempo = 2", "joints.wing = [1, 2]", "no bone `wing`"},
        {"tempo = 2", "turns.wing = 30", "no bone `wing`"},
        {"tempo = 2", "scales.ear = [1, 0]", "above 0"},
        {"tempo = 2", R"(tied = ["ear"])", "can be tied"},
        {"[twitch]", "[flick]", "no motion `twitch`"},
        {"[1, 8]", "[0.2, 8]", "in order"},
        {"[1, 8]", "[1]", "lacks a number"},
        {"<rect", R"(<use href="#lid")", "uses `lid`"},
    };
    for (const auto& [from, to, fault] : cases)
        EXPECT_THAT(bakeWith(from, to), HasSubstr(fault)) << to;
}

TEST(SkeletonJobs, EveryoneDrawsFromTheCastsOnePage)
{
    const test::TemporaryFolder folder;
    Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
    writeSources(plan);
    for (const char* twin : {"08", "09", "10"})
        writeFile(plan.assets / fmt::format("cast/rabbits/{}-twin.toml", twin),
                  fmt::format("id = \"{}\"\nlook = {{ fur = \"snow\", body = [\"box\"] }}", twin));
    addSkeletonJobs(plan);
    ASSERT_THAT(runPlan(plan, "test").faults, IsEmpty());

    const Bitmap page = readPng(plan.resources / "spine/cast.png");
    const auto earOf = [&](const std::string& rabbit) {
        const std::string atlas = readFile(plan.resources / ("spine/talk_usa_" + rabbit + ".atlas"));
        EXPECT_THAT(atlas, StartsWith(R"({"image":"cast.png")"));
        // The match points into `atlas`, so that text has to be kept in a variable while `found`
        // is read.
        std::smatch found;
        EXPECT_TRUE(std::regex_search(atlas, found, std::regex(R"re("ear/ear":\[(\d+),(\d+),(\d+),(\d+)\])re")));
        const Box box{std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4])};
        EXPECT_LE(box.x + box.width, page.width());
        EXPECT_LE(box.y + box.height, page.height());
        return box;
    };
    // The twins look alike, so their ears are the same picture in four places.
    const Box first = earOf("07");
    // Compares with an empty bitmap first, as blank ears would be equal too and prove nothing.
    EXPECT_NE(page.cropped(first), Bitmap(first.width, first.height));
    std::set<std::pair<int, int>> places{{first.x, first.y}};
    for (const char* twin : {"08", "09", "10"}) {
        const Box ear = earOf(twin);
        EXPECT_EQ(page.cropped(ear), page.cropped(first)) << twin;
        places.emplace(ear.x, ear.y);
    }
    // Four different corners show that each rabbit has its own copy on the page, even though the
    // pixels are equal.
    EXPECT_EQ(places.size(), 4U);
}

} // namespace
