/*
 * Draws the game's figures on large sheets and saves them as PNG files to be judged by eye.
 * wholeCast() lists the figures; CastSheet lays them out as nodes of a scene and renders that
 * scene to an offscreen context. One test puts the whole cast on a single sheet, and the other
 * makes a sheet for each character with moments from its clips. The tests themselves fail only for
 * such things as a rig that does not load, a glyph that the font lacks or a picture that cannot be
 * saved.
 */
#include "engine/core/Plist.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Rig.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCache.h"
#include "state/Tables.h"
#include "tests/support/Stage.h"
#include "town/Friend.h"
#include "town/Rabit.h"

#include <gtest/gtest.h>

namespace test {
namespace {
using namespace engine;
using namespace tamro;

constexpr Color kPaper{250, 243, 228};
constexpr Color kInk{92, 62, 44};
// About as large as a card shows a figure on a phone.
constexpr float kFigureScale = 0.3f;
// Both tests lay their figures out on this grid, with the feet a little above the cell's bottom
// edge and the caption in the strip below them.
constexpr Size kCell{130, 195};
constexpr float kLabelWidth = 90;
constexpr int kFramesPerClip = 6;

// `sheet` also names the picture file and the test, so it must be unique and hold only letters,
// digits and underscores, as googletest asks of test names.
struct Character {
    std::string sheet;
    std::string files;
    std::string nameKey; // in the string file; empty for the unnamed
    int stars = 0;       // a rabbit's rarity, from 1
    bool medal = false;  // shown with and without it, and with it in the frames

    // googletest prints a test's parameter with this; without it, a message would show the bytes
    // of the struct.
    friend std::ostream& operator<<(std::ostream& out, const Character& character) { return out << character.sheet; }
};

// googletest also calls this while it registers the tests, before any Stage exists, so nothing
// here may need a running engine.
std::vector<Character> wholeCast()
{
    std::vector<Character> cast;
    cast.reserve(kRabitCount + 1 + kFriendCount + 1);
    for (int no = 0; no < kRabitCount; ++no) {
        // Rarity counts from 0 in the table and stars from 1, which leaves 0 stars to mean that
        // the figure is no rabbit.
        cast.push_back({fmt::format("rabbit_{:02}", no), Rabit::skeletonFiles(no), fmt::format("rabit_{}", no),
                        Tables::getRabitDataStruct(no).rarity + 1});
    }
    cast.push_back({"walker", Rabit::skeletonFiles(Rabit::kNewcomer), {}, 0, true});
    for (int id = 0; id < kFriendCount; ++id)
        cast.push_back({fmt::format("visitor_{:02}", id), Friend::skeletonFiles(Friend::lookOf(id)),
                        fmt::format("friend_{}", id)});
    cast.push_back({"sheep", Friend::skeletonFiles("sheep"), {}});
    return cast;
}

// Sheets of figures drawn by the engine, for a person to look over: screens/cast/<name>.png.
class CastSheet : public Stage {
protected:
    CastSheet() : _strings(loadPlist("plists/strings_en.plist")) {}

    std::string nameOf(const Character& character) const
    {
        return character.nameKey.empty() ? character.sheet : _strings[character.nameKey].asString();
    }

    Scene& newSheet(Size size)
    {
        // show() also runs one frame, while the sheet is still empty, so figures added later start
        // with no time behind them.
        Scene& sheet = show(make<Scene>());
        sheet.sized(size).tinted(kPaper).faded(255);
        return sheet;
    }

    static Skeleton& addFigure(Node& sheet, const Character& character, Vec2 feet, bool medal)
    {
        Skeleton& figure = sheet.add(Skeleton::create(character.files, kFigureScale)).at(feet);
        if (medal)
            figure.setAttachment("medal", "medal_00");
        return figure;
    }

    static void addText(Node& sheet, std::string text, Vec2 centre, float fontSize = 13)
    {
        const Label& label = sheet.add(Label::create(std::move(text), fontSize)).at(centre).tinted(kInk);
        // A character that the font lacks fails the test, as it could be overlooked in the
        // picture, but the sheet is still finished.
        EXPECT_TRUE(label.missingGlyphs().empty()) << label.text();
    }

    void save(Scene& sheet, std::string_view name)
    {
        DrawList list;
        // The list covers the sheet's own area and not the screen's, as a sheet can be much larger
        // than the stage: the one of the whole cast is 16 * 130 = 2080 wide.
        list.reset(Rect::of(sheet.size()), 1);
        sheet.render(list, {});
        list.finish();
        const std::filesystem::path folder = std::filesystem::path(TAMRO_SCREENS_DIR) / "cast";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(_renderer.capture(list).save(folder / (std::string(name) + ".png")));
    }

private:
    Value _strings;
    // Declared before the renderer, so that the context exists when the renderer is made and is
    // still there when it is destroyed.
    OffscreenContext _context;
    Renderer _renderer;
};

class WholeCast : public testing::Test, public CastSheet {};

// A row of rabbits for each rarity, then the walker, plain and with its medal, the visitors and the sheep.
TEST_F(WholeCast, SideBySide)
{
    // Rabbits go by stars - 1, so one with three stars is in row 2. The last row takes everyone
    // without stars.
    std::vector<std::vector<std::pair<Character, bool>>> rows(kMaxRarity + 2);
    for (const auto& character : wholeCast()) {
        auto& row = character.stars > 0 ? rows[character.stars - 1] : rows.back();
        row.emplace_back(character, false);
        if (character.medal)
            row.emplace_back(character, true);
    }
    // Rows do not wrap: a seventeenth figure would stand beyond the right edge.
    constexpr int kColumns = 16;
    Scene& sheet = newSheet({kColumns * kCell.width, static_cast<float>(rows.size()) * kCell.height});
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // y grows upwards, so the first row is the highest. With three rows the sheet is 585 high,
        // and their bottoms are at 390, 195 and 0.
        const float bottom = sheet.size().height - static_cast<float>(row + 1) * kCell.height;
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const auto& [character, medal] = rows[row][column];
            const float middle = (static_cast<float>(column) + 0.5f) * kCell.width;
            addFigure(sheet, character, {middle, bottom + 32}, medal).looping("idle_0");
            std::string name = nameOf(character) + (medal ? " + medal" : "");
            for (int star = 0; star < character.stars; ++star)
                name += "\u2605";
            addText(sheet, std::move(name), {middle, bottom + 14});
        }
    }
    save(sheet, "cast");
}

class Clips : public testing::TestWithParam<Character>, public CastSheet {};

// A row for each clip, with frames evenly spaced through it.
TEST_P(Clips, InFrames)
{
    const Character& character = GetParam();
    const auto rig = SkeletonCache::get().load(character.files);
    // Stops the test here, as the lines below read the rig.
    ASSERT_TRUE(rig);
    // These point into the rig, which `rig` keeps alive to the end of the test. Sorting the
    // pointers by name gives the rows a steady order and leaves the cached rig as it is.
    std::vector<const Clip*> clips;
    std::ranges::transform(rig->clips, std::back_inserter(clips), [](const Clip& clip) { return &clip; });
    std::ranges::sort(clips, {}, &Clip::name);

    constexpr float kTitle = 30;
    const float height = kTitle + static_cast<float>(clips.size()) * kCell.height;
    Scene& sheet = newSheet({kLabelWidth + kFramesPerClip * kCell.width, height});
    addText(sheet, nameOf(character), {sheet.size().width / 2, height - kTitle / 2}, 18);
    for (std::size_t row = 0; row < clips.size(); ++row) {
        const Clip& clip = *clips[row];
        const float bottom = height - kTitle - static_cast<float>(row + 1) * kCell.height;
        addText(sheet, fmt::format("{}\n{:.2f} s", clip.name, clip.duration), {kLabelWidth / 2, bottom + 90});
        for (int column = 0; column < kFramesPerClip; ++column) {
            // The middle of each of six equal parts: a clip of 1.2 s is shown at 0.1, 0.3, 0.5,
            // 0.7, 0.9 and 1.1 s. The very start and end are left out, which look alike in a clip
            // that loops.
            const float seconds = (static_cast<float>(column) + 0.5f) * clip.duration / kFramesPerClip;
            const float middle = kLabelWidth + (static_cast<float>(column) + 0.5f) * kCell.width;
            Skeleton& figure = addFigure(sheet, character, {middle, bottom + 24}, character.medal);
            figure.play(clip.name, false);
            // One step of a second takes each figure to its own moment.
            figure.setTimeScale(seconds);
            addText(sheet, fmt::format("{:.2f}", seconds), {middle, bottom + 10}, 11);
        }
    }
    // Must come after the last figure is added and run only once, as a second step would carry the
    // figures past the times written under them.
    frame(1);
    save(sheet, character.sheet);
}

// Makes a test for each character, named after its sheet, such as Of/Clips.InFrames/rabbit_00, so
// that one sheet can be drawn alone with a filter.
INSTANTIATE_TEST_SUITE_P(Of, Clips, testing::ValuesIn(wholeCast()),
                         [](const auto& character) { return character.param.sheet; });

} // namespace
} // namespace test
