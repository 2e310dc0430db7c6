#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "tests/render/Easel.h"

#include <set>

namespace test {
namespace {

using namespace engine;

// Latin letters are 1 wide, and all others 2.
TextLayout layOutPlainly(std::string_view text, const TextStyle& style)
{
    return layOut(text, style, [](char32_t code) { return code < 0x80 ? 1.0f : 2.0f; });
}

// The letters without their spaces, and a bar for each line break.
std::u32string linesOf(const TextLayout& layout)
{
    std::u32string text;
    float bottom = layout.size.height - 1;
    for (const auto& [code, corner] : layout.letters) {
        text.append(static_cast<std::size_t>(bottom - corner.y), U'|');
        text += code;
        bottom = corner.y;
    }
    return text;
}

TEST(TextLayout, BreaksLinesAsEachLanguageExpects)
{
    const std::vector<std::tuple<std::string, float, std::u32string>> cases{
        {"one two three", 0, U"onetwothree"},
        {"one two three", 7, U"onetwo|three"},
        {"one   two", 3, U"one|two"},
        {"a\n\nb c", 10, U"a||bc"},
        {"a well-known fact", 8, U"awell-|known|fact"},
        {"I can't go!", 6, U"I|can't|go!"},
        {"ab carrotcake", 4, U"ab|carr|otca|ke"},
        {"兔子住在小镇", 8, U"兔子住在|小镇"},
        {"兔子很好。再见", 8, U"兔子很|好。再见"},
        {"他们说「你好」", 8, U"他们说|「你好」"},
        {"获得1500金币", 6, U"获得|1500金|币"},
        {"兔子", 1, U"兔|子"},
        {"a\xff"
         "b\xe5\x85",
         0, U"a\uFFFDb\uFFFD\uFFFD"},
    };
    for (const auto& [text, width, expected] : cases)
        EXPECT_EQ(linesOf(layOutPlainly(text, {.lineHeight = 1, .lineWidth = width})), expected) << text;
}

TEST(TextLayout, MeasuresAlignsAndSpaces)
{
    struct Case {
        std::string text;
        TextStyle style;
        Size size;
        Vec2 lastLetter;
    };
    const std::vector<Case> cases{
        {"abcd\nef", {10}, {4, 20}, {1, 0}},
        {"abcd\nef", {10, 0, 0, TextAlign::Centre}, {4, 20}, {2, 0}},
        {"abcd ef ", {10, 5, 0, TextAlign::Right}, {5, 20}, {4, 0}},
        {"abc", {10, 0, 2}, {7, 10}, {6, 0}},
        {"a \n", {10}, {2, 20}, {0, 10}},
    };
    for (const auto& [text, style, size, lastLetter] : cases) {
        const TextLayout layout = layOutPlainly(text, style);
        EXPECT_EQ(layout.size, size) << text;
        EXPECT_EQ(layout.letters.back().corner, lastLetter) << text;
    }
    EXPECT_EQ(layOutPlainly("", {10, 0, 2}).size, (Size{0, 10}));
}

class Text : public Easel {
protected:
    static constexpr const char* kDigits = "common lineHeight=16 base=12\npage id=0 file=\"digits.png\"\n"
                                           "char id=49 x=0 y=0 width=10 height=10 xoffset=1 yoffset=2 xadvance=12\n"
                                           "char id=50 x=10 y=0 width=10 height=10 xoffset=0 yoffset=6 xadvance=11\n";

    Text() { paintQuarters("digits.png"); }

    static double inkOf(const Image& image)
    {
        double ink = 0;
        for (const Pixel pixel : image.pixels())
            ink += pixel.r / 255.0;
        return ink;
    }
};

TEST_F(Text, FallsBackForChineseAndSymbols)
{
    EXPECT_EQ(fonts.trueType({}).missingFrom("Hop! 兔子 ♪♥\uFE0F\n\U0010FFFD"), U"\U0010FFFD");

    auto& label = scene->add(Label::create("", 40)).at(50, 50).tinted({255, 0, 0});
    std::set<double> inks;
    for (const char* text : {"g", "兔", "子", "\U0001F955", "\U0010FFFD"}) {
        label.setText(text);
        const Image image = screenshot();
        EXPECT_TRUE(inks.insert(inkOf(image)).second) << text;
        const Rect box = label.boundingBox();
        EXPECT_NEAR(inkOf(screenshot(1, {std::floor(box.x), std::floor(box.y), box.width + 2, box.height + 2})),
                    inkOf(image), 0.01)
            << text << " leaves its box";
        EXPECT_TRUE(std::ranges::all_of(image.pixels(), [](Pixel pixel) { return pixel.g == 0; }));
    }
}

TEST_F(Text, IsAsSharpOnALargeScreenAsALargeFontIs)
{
    auto& label = scene->add(Label::create("H", 60)).anchored(anchor::kCorner);
    const Image large = screenshot();
    label.removeFromParent();
    scene->add(Label::create("H", 10)).anchored(anchor::kCorner).scaled(2).at(0.1f, 0.1f);
    const Image magnified = screenshot(3, {0, 0, 100.0f / 3, 100.0f / 3});

    EXPECT_GT(std::ranges::count(large.pixels(), kLight), 100);
    EXPECT_TRUE(std::ranges::equal(large.pixels(), magnified.pixels()));
}

TEST_F(Text, PoppingInBorrowsAFewSizesAndEndsSharp)
{
    auto& label = scene->add(Label::create("H", 40)).at(50, 50);
    const Image steady = screenshot();
    std::set<std::pair<float, float>> glyphs;
    for (int frame = 1; frame <= 30; ++frame) {
        label.setScale(static_cast<float>(frame) / 30);
        const Vec2 place = flatten().quads().front()[0].texture;
        glyphs.emplace(place.x, place.y);
    }
    EXPECT_LE(glyphs.size(), 6U);
    EXPECT_TRUE(std::ranges::equal(screenshot().pixels(), steady.pixels()));
}

TEST_F(Text, TheGlyphsTakeBoundedMemory)
{
    auto& witness = scene->add(Label::create("H", 40)).at(50, 50);
    const Image before = screenshot();
    witness.hidden();

    std::set<std::weak_ptr<Texture>, std::owner_less<>> pages;
    for (float size = 200; size < 250; ++size) {
        auto& label = scene->add(Label::create("兔子住在小镇", size)).at(50, 50);
        for (const DrawList::Batch& batch : flatten().batches())
            pages.insert(batch.texture);
        label.removeFromParent();
    }
    witness.hidden(false);
    EXPECT_TRUE(std::ranges::equal(screenshot().pixels(), before.pixels()));
    EXPECT_GT(pages.size(), 2 * GlyphAtlas::kMaxPages);
    std::erase_if(pages, [](const auto& page) { return page.expired(); });
    EXPECT_LE(pages.size(), GlyphAtlas::kMaxPages);
}

TEST_F(Text, ABitmapFontPlacesItsGlyphs)
{
    write("digits.fnt", kDigits);
    auto& label = scene->add(Label::fromBitmapFont("1?2", "digits.fnt")).anchored(anchor::kCorner);

    EXPECT_EQ(label.size(), (Size{23, 16}));
    EXPECT_EQ(label.missingGlyphs(), U"?");
    expectPixels({{1, 4, kRed}, {10, 13, kRed}, {0, 4, kDark}, {1, 14, kDark}, {12, 0, kGreen}, {21, 10, kDark}});
}

TEST_F(Text, UnusableFontsAreReported)
{
    write("junk.ttf", "junk");
    write("junk.fnt", "junk");
    write("outside.fnt", replaced(kDigits, "x=10", "x=11"));
    for (const char* file : {"junk.ttf", "absent.ttf"}) {
        EXPECT_EQ(Label::create("Hop", 20, file)->size(), Label::create("Hop", 20)->size());
        EXPECT_EQ(sandbox.log.take(file), 1U);
    }
    for (const char* file : {"junk.fnt", "absent.fnt", "outside.fnt"}) {
        scene->add(Label::fromBitmapFont("12", file)).at(50, 50);
        EXPECT_EQ(sandbox.log.take(file), 1U);
    }
    EXPECT_TRUE(flatten().quads().empty());
}

} // namespace
} // namespace test
