/*
 * Bakes small SVG sources in a temporary folder and compares the results, pixel by pixel, with
 * plain rectangles. The picture tests write sources under `assets/pictures`, call bakeAgain and
 * read from `out`, either single PNG files or, through frame(), pictures rebuilt from their sheet.
 * The drawings of svg() and the bitmaps of pictureWith() are both 20 by 10, which makes them
 * comparable. The last test packs bitmaps directly and measures the distances between them.
 */
#include "bake/core/Atlas.h"
#include "bake/steps/Steps.h"
#include "tests/support/Sandbox.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <pugixml.hpp>

namespace bake {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

std::string svg(std::string_view body, std::string_view frames = "")
{
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-frames="{}">{}</svg>)",
                       frames, body);
}

// The box has to lie within the 20 by 10 picture. An empty box draws nothing, which gives the
// bitmap expected of a blank source.
Bitmap pictureWith(const Box& box, Pixel colour)
{
    Bitmap picture(20, 10);
    for (int y = box.y; y < box.y + box.height; ++y)
        std::fill_n(&picture.at(box.x, y), box.width, colour);
    return picture;
}

class PictureJobsTest : public testing::Test {
protected:
    PictureJobsTest()
    {
        write("parts/palette.css", ":root {\n  --red: #ff0000;\n  --blue: #0000ff;\n}");
        write("parts/shapes.svg", svg(R"(<rect id="dot" width="2" height="3"/><use id="low-dot" href="#dot" y="5"/>
                                         <symbol id="half"><rect width="50%" height="100%"/></symbol>)"));
    }

    void write(const Path& name, std::string_view text) { writeFile(folder.path() / "assets/pictures" / name, text); }

    Outcome bakeAgain()
    {
        // The plan is new each time, so what a run knows of the one before comes from the folder.
        Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
        try {
            addPictureJobs(plan);
            return runPlan(plan, "1");
        } catch (const Fault& fault) {
            // A Fault thrown while jobs are added or the plan is checked becomes an ordinary
            // outcome, so the tests look for faults in one place.
            return {.faults = {fault.what()}};
        }
    }

    // Puts a frame together again from the sheet, as the game does.
    Bitmap frame(const std::string& sheet, const std::string& name)
    {
        const Path base = folder.path() / "out/images" / sheet;
        pugi::xml_document plist;
        plist.load_file((base.string() + ".plist").c_str());
        const auto number = [&](const char* key) {
            // Finds the key with the frame's name, takes the first dict after it, and in that dict
            // the element right after the wanted key, which is its value.
            const auto query = fmt::format("//key[.='{}']/following::dict[1]/key[.='{}']/following::*", name, key);
            return plist.select_node(query.c_str()).node().text().as_int();
        };
        // The sheet holds only a cut-out of the frame, so the bitmap starts at the full source
        // size and the cut-out is pasted at its offset.
        Bitmap picture(number("sourceWidth"), number("sourceHeight"));
        const Box place{number("x"), number("y"), number("width"), number("height")};
        picture.paste(readPng(base.string() + ".png").cropped(place), number("offsetX"), number("offsetY"));
        return picture;
    }

    test::TemporaryFolder folder;
};

TEST_F(PictureJobsTest, EveryKindOfSourceComesBackFromItsSheet)
{
    // `low-dot` lies at y 5 and is used at x 4, which gives the box {4, 5, 2, 3}. The subfolder
    // does not enter the frame's name.
    write("main0/deep/nested.svg", svg(R"(<use href="#low-dot" x="4" class="red"/>)"));
    // The symbol's rectangle takes 50% of the width given here, so 8 by 4 becomes 4 by 4.
    write("main0/stretched.svg", svg(R"(<use href="#half" x="2" y="1" width="8" height="4" class="blue"/>)"));
    // An opacity of 0.2 gives an alpha of 0.2 * 255 = 51, while the red stays at 255.
    write("main0/veil.svg", svg(R"(<use href="#dot" class="red" opacity="0.2"/>)"));
    write("main0/blank.svg", svg(""));
    // The frame `first` has the flag `hot` and shows the red use at x 1; `second` lacks it and
    // shows the blue one at x 18, flush with the right edge.
    write("main1/variants.svg", svg(R"svg(<use href="#dot" x="{x}" data-if="hot" class="red"/>
                                          <use href="#dot" x="{x}" data-unless="hot" fill="var(--blue)"/>)svg",
                                    "first hot x=1; second x=18"));
    write("localised/word.svg", svg(R"(<use href="#dot" data-if="en" class="red"/>
                                       <use href="#dot" data-if="ja" class="blue"/>)"));
    write("localised/sign.svg", svg(R"(<image href="frame:word" x="3" width="20" height="10"/>)"));
    write("files/images/loose.svg", svg(R"(<use href="#dot" class="blue"/>)"));
    write("localised-files/op/said.svg", svg(R"(<use href="#dot" data-if="en" class="red"/>
                                              <use href="#dot" x="5" data-if="ja" class="blue"/>)"));
    ASSERT_THAT(bakeAgain().faults, testing::IsEmpty());

    const struct {
        const char* sheet;
        const char* name;
        Box box;
        Pixel colour;
    } cases[] = {
        {"main0", "nested.png", {4, 5, 2, 3}, kRed},          {"main0", "stretched.png", {2, 1, 4, 4}, kBlue},
        {"main0", "veil.png", {0, 0, 2, 3}, {255, 0, 0, 51}}, {"main0", "blank.png", {}, {}},
        {"main1", "first.png", {1, 0, 2, 3}, kRed},           {"main1", "second.png", {18, 0, 2, 3}, kBlue},
        {"image_en", "word.png", {0, 0, 2, 3}, kRed},         {"image_ja", "sign.png", {3, 0, 2, 3}, kBlue},
    };
    for (const auto& [sheet, name, box, colour] : cases)
        EXPECT_TRUE(frame(sheet, name) == pictureWith(box, colour)) << name;
    EXPECT_TRUE(readPng(folder.path() / "out/images/loose.png") == pictureWith({0, 0, 2, 3}, kBlue));
    EXPECT_TRUE(readPng(folder.path() / "out/en/op/said.png") == pictureWith({0, 0, 2, 3}, kRed));
    EXPECT_TRUE(readPng(folder.path() / "out/ja/op/said.png") == pictureWith({5, 0, 2, 3}, kBlue));
    EXPECT_FALSE(exists(folder.path() / "out/op/said.png"));
}

TEST_F(PictureJobsTest, AChangedPartRedrawsOnlyThePicturesThatUseIt)
{
    write("files/user.svg", svg(R"(<use href="#dot" class="red"/>)"));
    write("files/other.svg", svg(R"(<rect width="1" height="1"/>)"));
    bakeAgain();
    write("parts/shapes.svg", svg(R"(<rect id="dot" width="7" height="3"/>)"));
    // `other.svg` uses no part, so only `user.svg` may be drawn again.
    EXPECT_EQ(bakeAgain().redone, 1);
    EXPECT_TRUE(readPng(folder.path() / "out/user.png") == pictureWith({0, 0, 7, 3}, kRed));
}

TEST_F(PictureJobsTest, ABadSourceIsNamedWithItsFault)
{
    const std::pair<std::string, const char*> cases[] = {
        {svg("\n\n<g>"), "bad.svg:3: "},
        {svg(R"(<use href="#typo"/>)"), "bad.svg: there is no part #typo"},
        {svg(R"svg(<g fill="url(#typo)"/>)svg"), "bad.svg: there is no part #typo"},
        {svg(R"svg(<g fill="var(--typo)"/>)svg"), "bad.svg: there is no colour --typo"},
        {svg(R"(<image href="frame:typo"/>)"), "bad.svg: there is no frame typo"},
        {svg(R"(<image href="frame:bad"/>)"), "bad.svg: the frame bad contains itself"},
        {svg("", "twin; twin"), "twin.png: is made by both pictures/main0/bad.svg"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "bad.svg: the <svg> element needs a width"},
    };
    for (const auto& [source, fault] : cases) {
        write("main0/bad.svg", source);
        EXPECT_THAT(bakeAgain().faults, testing::ElementsAre(testing::HasSubstr(fault)));
    }
}

TEST_F(PictureJobsTest, APictureInEachLanguageMayNotHideASharedOne)
{
    write("files/op/sign.svg", svg(""));
    write("localised-files/op/sign.svg", svg(""));
    EXPECT_THAT(bakeAgain().faults,
                testing::ElementsAre(testing::HasSubstr("sign.svg: is also a picture of pictures/files")));
}

TEST(Atlas, KeepsPicturesApartAndRefusesWhatCannotFit)
{
    constexpr int kPadding = 8;
    std::map<std::string, Bitmap> pictures;
    for (int index = 1; index <= 30; ++index)
        pictures[std::to_string(index)] = Bitmap(index * 7 % 53 + 1, index * 11 % 41 + 1);

    const Atlas atlas = pack(pictures, kPadding);
    for (const auto& [name, a] : atlas.places) {
        EXPECT_LE(a.x + a.width + kPadding / 2, atlas.texture.width());
        EXPECT_LE(a.y + a.height + kPadding / 2, atlas.texture.height());
        for (const auto& [other, b] : atlas.places) {
            // The largest of four one-sided distances, as two boxes need to be apart on one axis
            // only. With one box at x 0 and 8 wide, and another beside it at x 16, the gap is 16 -
            // 0 - 8 = 8.
            const int gap =
                std::max({a.x - b.x - b.width, b.x - a.x - a.width, a.y - b.y - b.height, b.y - a.y - a.height});
            EXPECT_TRUE(name == other || gap >= kPadding) << name << " and " << other;
        }
    }
    EXPECT_THROW(pack({{"wide", Bitmap(5000, 1)}}, kPadding), std::runtime_error);
}

} // namespace
} // namespace bake
