/*
 * Checks sprites and the pictures behind them: trimmed frames from sheets, the caches that hand
 * them out, and the loading and saving of image files. The tests write good or damaged files into
 * the sandbox, then look at pixels, at cache entries and at how often a file name was logged.
 * Broken input has to be reported, draw nothing and leave the rest working.
 */
#include "engine/scene/Sprite.h"
#include "tests/render/Easel.h"

namespace test {
namespace {

using namespace engine;

// The top half of the quarters, stored for a picture of 40 x 30 with margins of 4 on the left and 6 on top.
const std::string kSheet = plistOf(R"(<key>frames</key><dict><key>half.png</key><dict>
    <key>x</key><integer>0</integer> <key>y</key><integer>0</integer>
    <key>width</key><integer>20</integer> <key>height</key><integer>10</integer>
    <key>offsetX</key><integer>4</integer> <key>offsetY</key><integer>6</integer>
    <key>sourceWidth</key><integer>40</integer> <key>sourceHeight</key><integer>30</integer></dict></dict>)");

class Pictures : public Easel {
protected:
    void addSheet(const std::string& name, std::string_view plist = kSheet)
    {
        // The picture and its list must both be on disk before the cache is asked to load the
        // sheet.
        paintQuarters(name + ".png");
        write(name + ".plist", plist);
        frames.addSheet(name);
    }
};

TEST_F(Pictures, TrimmedFramesKeepTheirPlaceWhenFlipped)
{
    addSheet("sheet");
    scene->add(Sprite::fromFrame("half.png")).anchored(anchor::kCorner);
    scene->add(Sprite::fromFrame("half.png")).anchored(anchor::kCorner).at(50, 50).flipped(true, true);

    // The stored part fills x from 4 to 23. Its top lies 6 below the picture's height of 30, so it
    // fills y from 14 to 23. The dark probes are one pixel outside.
    expectPixels({{4, 14, kRed}, {23, 23, kGreen}, {3, 14, kDark}, {4, 13, kDark}, {24, 23, kDark}, {23, 24, kDark}});
    // Flipping mirrors the margins as well: within the picture at (50, 50) the part now begins 40
    // - 24 = 16 from the left and 6 from the bottom, so it fills 66 to 85 and 56 to 65.
    expectPixels({{85, 65, kRed}, {66, 56, kGreen}, {86, 65, kDark}, {66, 55, kDark}});
}

TEST_F(Pictures, ARemovedSheetIsForgottenButStillShows)
{
    addSheet("english");
    const FrameRef english = frameNamed("half.png");
    scene->add(make<Sprite>(english)).anchored(anchor::kCorner);
    // Adding a sheet that is already there must keep the frame objects that sprites hold.
    frames.addSheet("english");
    EXPECT_EQ(frameNamed("half.png"), english);

    frames.removeSheet("english");
    EXPECT_EQ(frames.find("half.png"), nullptr);
    // The sprite keeps the old frame and its texture alive, while the cache loads the file afresh.
    EXPECT_NE(textures.load("english.png"), english->texture);
    expectPixels({{5, 15, kRed}});

    frames.addSheet("english");
    addSheet("japanese");
    // Both sheets have a frame of this name. Removing the older sheet must not take away the entry
    // that now belongs to the newer one.
    frames.removeSheet("english");
    EXPECT_EQ(frameNamed("half.png")->texture, textures.load("japanese.png"));
}

TEST_F(Pictures, AMalformedSheetIsReportedAndSkipped)
{
    // Besides text that is no list and a list without frames, these are a width beyond the 20
    // pixels of the picture, a negative height, an offset of 30 that pushes 20 pixels past a
    // source width of 40, and a missing key.
    const std::vector<std::string> plists{
        "not a list",
        plistOf(""),
        replaced(kSheet, ">20<", ">21<"),
        replaced(kSheet, ">10<", ">-10<"),
        replaced(kSheet, ">4<", ">30<"),
        replaced(kSheet, "sourceWidth", "other"),
    };
    for (std::size_t i = 0; i < plists.size(); ++i) {
        const std::string name = fmt::format("bad{}", i);
        addSheet(name, plists[i]);
        EXPECT_EQ(sandbox.log.take(name + ".plist"), 1U) << plists[i];
        EXPECT_EQ(frames.find("half.png"), nullptr);
    }
}

TEST_F(Pictures, UnusablePicturesAreReportedOnceAndDrawNothing)
{
    paintQuarters("whole.png");
    // A PNG's signature and header chunk take 33 bytes, so the first 40 still tell the size but
    // hold no complete pixel data.
    write("cut.png", files.read("whole.png").value_or("").substr(0, 40));
    write("junk.png", "junk");
    for (const char* name : {"absent.png", "junk.png", "cut.png", "absent.png"})
        scene->add(Sprite::fromFile(name)).at(50, 50);
    scene->add(Sprite::fromFrame("unknown.png"));
    EXPECT_EQ(sandbox.log.take("cut.png"), 0U) << "only its header is read until it is drawn";

    expectPixels({{50, 50, kDark}});
    for (const char* name : {"absent.png", "junk.png", "cut.png", "unknown.png"})
        EXPECT_EQ(sandbox.log.take(name), 1U) << name;
}

TEST_F(Pictures, ImagesAreSavedByTheirExtension)
{
    const auto& folder = sandbox.folder.path();
    constexpr Pixel kGlass{200, 100, 50, 128};
    paint("glass.PNG", {3, 2}, [&](int x, int) { return x == 2 ? kGlass : kRed; });
    paint("photo.jpg", {16, 8}, [](int, int) { return kBlue; });

    // PNG keeps colour and alpha exactly, whereas JPEG is lossy and is compared with a tolerance
    // below.
    EXPECT_EQ(Image::load(folder / "glass.PNG").value().at(2, 1), kGlass);
    EXPECT_THAT(files.read("photo.jpg").value(), testing::StartsWith("\xff\xd8"));
    EXPECT_EQ(Image::measure(folder / "photo.jpg"), (PixelSize{16, 8}));
    EXPECT_NEAR(Image::load(folder / "photo.jpg").value().at(5, 5).b, 255, 4);
    EXPECT_FALSE(Image({1, 1}).save(folder / "picture.txt"));
    EXPECT_FALSE(Image({1, 1}).save(folder / "absent" / "picture.png"));
    EXPECT_FALSE(Image::decode(""));
}

TEST_F(Pictures, AHeaderThatClaimsAHugePictureIsRefusedBeforeAnythingIsAllocated)
{
    using namespace std::string_literals;
    paint("photo.jpg", {16, 8}, [](int, int) { return kBlue; });
    paint("plain.png", {16, 8}, [](int, int) { return kBlue; });
    const auto bytesOf = [this](const char* name) { return files.read(name).value_or(""); };

    // The s suffix keeps the zero bytes in the literals. The new bytes claim 0xf000 = 61440 pixels
    // for both sides of a picture of 16 x 8.
    EXPECT_FALSE(Image::decode(replaced(bytesOf("photo.jpg"), "\x08\0\x08\0\x10"s, "\x08\xf0\0\xf0\0"s)));
    EXPECT_FALSE(Image::decode(replaced(bytesOf("plain.png"), "IHDR\0\0"s, "IHDR\0\x7f"s)));
    EXPECT_FALSE(Image::decode(bytesOf("photo.jpg").substr(0, 30)));
}

} // namespace
} // namespace test
