#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Rig.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCache.h"
#include "tests/support/Sandbox.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace engine;
using namespace testing;

struct Character {
    std::string files;
    std::vector<std::string> clips;
    float tallest;
};

std::vector<Character> wholeCast()
{
    const std::vector<std::string> visitorClips{"idle_0", "idle_1", "idle_2", "idle_3", "walk_0", "lose_0"};
    auto sheepClips = visitorClips;
    sheepClips.emplace_back("walk_1");
    auto rabbitClips = sheepClips;
    rabbitClips.insert(rabbitClips.end(), {"walk_2", "tap_0"});

    std::vector<Character> cast{{"spine/talk_sheep", sheepClips, 410}, {"spine/talk_usa_99", rabbitClips, 510}};
    for (int no = 0; no < 40; ++no)
        cast.push_back({fmt::format("spine/talk_usa_{:02}", no), rabbitClips, 510});
    for (int no = 0; no < 12; ++no)
        cast.push_back({fmt::format("spine/talk_{:02}", no), visitorClips, 410});
    return cast;
}

// The corners of all that a figure draws.
using Pose = std::vector<Vec2>;

// How far the corner that differs most has moved; infinite if a picture has come or gone.
float distance(const Pose& from, const Pose& to)
{
    if (from.size() != to.size())
        return INFINITY;
    float farthest = 0;
    for (std::size_t i = 0; i < from.size(); ++i)
        farthest = std::max(farthest, (to[i] - from[i]).length());
    return farthest;
}

// A picture as a clip shows it at one moment: the parallelogram to which its slot takes the unit square, in the
// figure's space, with y up, and where it lies on the cast's page.
struct Placed {
    std::string_view slot;
    std::string_view picture;
    Affine place;
    Rect region;

    std::array<Vec2, 4> corners() const
    {
        return {place.apply({0, 0}), place.apply({1, 0}), place.apply({1, 1}), place.apply({0, 1})};
    }
};

// What the figure draws at that moment of the clip, back to front; the rest pose without a clip.
std::vector<Placed> picturesAt(const Rig& rig, const Clip* clip, float time)
{
    std::vector<Affine> places;
    rig.pose({.current = {clip, time}}, places);
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < rig.slots.size(); ++i) {
        const Rig::Slot& slot = rig.slots[i];
        const int shown = clip ? clip->attachmentOf(i, time, slot.restAttachment) : slot.restAttachment;
        if (shown == Rig::kNone)
            continue;
        const Rig::Attachment& attachment = slot.attachments[static_cast<std::size_t>(shown)];
        placed.push_back(
            {slot.name, attachment.name, places[slot.bone] * attachment.patch.place, attachment.patch.region});
    }
    return placed;
}

const Placed* pictureOf(const std::vector<Placed>& placed, std::string_view slot)
{
    const auto found = std::ranges::find(placed, slot, &Placed::slot);
    return found == placed.end() ? nullptr : &*found;
}

// The share of one picture's paint that lies on the other's, texel by texel as the page holds them.
float sharedPaint(const Image& page, const Placed& one, const Placed& other)
{
    if (other.place.determinant() == 0)
        return 0;
    const Affine ontoOther = other.place.inverse() * one.place;
    // The texel of the picture at a point of its unit square; the page's y points down.
    const auto paints = [&page](const Rect& region, Vec2 unit) {
        if (unit.x < 0 || unit.x >= 1 || unit.y <= 0 || unit.y > 1)
            return false;
        const auto texel = [](float from, float length, float along) {
            return static_cast<int>(std::floor(from + along * length));
        };
        return page.at(texel(region.x, region.width, unit.x), texel(region.y, region.height, 1 - unit.y)).a > 127;
    };
    const auto width = static_cast<int>(std::lround(one.region.width));
    const auto height = static_cast<int>(std::lround(one.region.height));
    int painted = 0;
    int shared = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 unit{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                            1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
            if (!paints(one.region, unit))
                continue;
            ++painted;
            shared += paints(other.region, ontoOther.apply(unit)) ? 1 : 0;
        }
    }
    return painted == 0 ? 0 : static_cast<float>(shared) / static_cast<float>(painted);
}

// A look may cross a figure's ears and tie them, with a bow on one where they meet; free ears barely touch at rest.
bool earsAreTied(const Image& page, const Rig& rig)
{
    constexpr float kCrossed = 0.1f;
    const auto rest = picturesAt(rig, nullptr, 0);
    const Placed* left = pictureOf(rest, "earLeft");
    const Placed* right = pictureOf(rest, "earRight");
    return left && right && std::max(sharedPaint(page, *left, *right), sharedPaint(page, *right, *left)) > kCrossed;
}

class Cast : public Test {
protected:
    static constexpr float kFrame = 1.0f / 20;
    static constexpr std::size_t kMostFrames = 140;
    // A card shows a figure about 100 points tall, a fifth of its size, where a cell is some 3 points across.
    static constexpr float kOutlineCell = 16;
    static constexpr std::size_t kOutlineColumns = 24;
    static constexpr std::size_t kOutlineRows = 33;

    Cast()
    {
        director.replaceScene(scene);
        director.step(0);
    }

    Skeleton& showAlone(const std::string& name)
    {
        scene->removeAllChildren();
        return scene->add(Skeleton::create(name));
    }

    Pose pose()
    {
        list.reset({-1000, -1000, 2000, 2000}, 1);
        scene->render(list, {});
        list.finish();
        Pose corners;
        for (const auto& quad : list.quads())
            std::ranges::transform(quad, std::back_inserter(corners), &DrawList::Vertex::position);
        return corners;
    }

    const Image& page()
    {
        static const Image page = *Image::decode(*files.read("spine/cast.png"));
        return page;
    }

    // The pixels of all that a figure draws, as the cast's page holds them.
    std::string picturesDrawn()
    {
        const Image& page = this->page();
        pose();
        std::string pixels;
        for (const auto& quad : list.quads()) {
            const auto [left, right] = std::minmax(quad[0].texture.x, quad[2].texture.x);
            const auto [top, bottom] = std::minmax(quad[0].texture.y, quad[2].texture.y);
            const auto on = [](float coordinate, int side) {
                return static_cast<int>(std::lround(coordinate * static_cast<float>(side)));
            };
            for (int y = on(top, page.height()); y < on(bottom, page.height()); ++y) {
                for (int x = on(left, page.width()); x < on(right, page.width()); ++x) {
                    const Pixel pixel = page.at(x, y);
                    pixels += {static_cast<char>(pixel.r), static_cast<char>(pixel.g), static_cast<char>(pixel.b),
                               static_cast<char>(pixel.a)};
                }
            }
        }
        return pixels;
    }

    // The cells of a grid over the card that the figure at rest covers: those whose middle lies on an opaque pixel.
    std::vector<bool> outline()
    {
        pose();
        std::vector<bool> covered(kOutlineColumns * kOutlineRows);
        const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
        for (const auto& quad : list.quads()) {
            const Vec2 origin = quad[0].position;
            const Vec2 across = quad[1].position - origin;
            const Vec2 down = quad[3].position - origin;
            const float area = cross(across, down);
            if (area == 0)
                continue;
            for (std::size_t cell = 0; cell < covered.size(); ++cell) {
                const std::size_t column = cell % kOutlineColumns;
                const std::size_t row = cell / kOutlineColumns;
                const Vec2 middle{(static_cast<float>(column) + 0.5f) * kOutlineCell -
                                      kOutlineColumns * kOutlineCell / 2,
                                  (static_cast<float>(row) + 0.5f) * kOutlineCell};
                const float along = cross(middle - origin, down) / area;
                const float beside = cross(across, middle - origin) / area;
                if (covered[cell] || along < 0 || along > 1 || beside < 0 || beside > 1)
                    continue;
                const Vec2 texture = quad[0].texture + (quad[1].texture - quad[0].texture) * along +
                                     (quad[3].texture - quad[0].texture) * beside;
                const auto at = [](float coordinate, int side) {
                    return std::clamp(static_cast<int>(coordinate * static_cast<float>(side)), 0, side - 1);
                };
                covered[cell] = page().at(at(texture.x, page().width()), at(texture.y, page().height())).a > 127;
            }
        }
        return covered;
    }

    // Every frame of the clip, from its first moment to its last.
    std::vector<Pose> film(Skeleton& figure, const std::string& clip)
    {
        bool ended = false;
        figure.setCompletionListener([&] { ended = true; });
        figure.play(clip, false);
        std::vector<Pose> frames{pose()};
        while (!ended && frames.size() < kMostFrames) {
            director.step(kFrame);
            frames.push_back(pose());
        }
        figure.setCompletionListener({});
        EXPECT_TRUE(ended);
        return frames;
    }

    test::Sandbox sandbox;
    Files files{test::resourceFolder(), sandbox.folder.path()};
    TextureCache textures;
    SkeletonCache skeletons;
    Director director;
    engine::Ref<Scene> scene = make<Scene>();
    DrawList list;
};

// A visitor has none of the clips that only rabbits, or only the sheep, are made to play.
TEST_F(Cast, EachHasTheClipsOfItsKindAndNoOthers)
{
    for (const auto& character : wholeCast()) {
        const auto rig = skeletons.load(character.files);
        ASSERT_TRUE(rig) << character.files;
        std::vector<std::string> clips;
        std::ranges::transform(rig->clips, std::back_inserter(clips), &Clip::name);
        EXPECT_THAT(clips, UnorderedElementsAreArray(character.clips)) << character.files;
    }
}

TEST_F(Cast, EveryClipMovesInItsOwnWayAndComesRound)
{
    for (const auto& character : wholeCast()) {
        Skeleton& figure = showAlone(character.files);
        std::vector<Pose> earlyPoses;
        for (const auto& clip : character.clips) {
            SCOPED_TRACE(character.files + " " + clip);
            const auto frames = film(figure, clip);
            ASSERT_GT(frames.size(), 15U);
            EXPECT_LT(distance(frames.front(), frames.back()), 0.1f);

            const Pose& early = frames[frames.size() / 5];
            EXPECT_GT(distance(frames.front(), early), 3);
            for (const auto& other : earlyPoses)
                EXPECT_GT(distance(other, early), 3);
            earlyPoses.push_back(early);
        }
    }
}

TEST_F(Cast, EveryoneLooksDifferentStandsOnTheOriginAndFitsACard)
{
    std::set<std::string> pictures;
    for (const auto& character : wholeCast()) {
        SCOPED_TRACE(character.files);
        showAlone(character.files);
        EXPECT_TRUE(pictures.insert(picturesDrawn()).second);

        const Pose corners = pose();
        ASSERT_THAT(corners, Not(IsEmpty()));
        const auto [left, right] = std::ranges::minmax(corners, {}, &Vec2::x);
        const auto [bottom, top] = std::ranges::minmax(corners, {}, &Vec2::y);
        EXPECT_GT(left.x, -190);
        EXPECT_LT(right.x, 190);
        EXPECT_THAT(bottom.y, AllOf(Gt(-25), Le(0)));
        EXPECT_THAT(top.y, AllOf(Gt(220), Lt(character.tallest)));
        EXPECT_EQ(list.batches().size(), 1U);
    }
}

// Rabbits that share a body must differ in build, ears or what they hold, or a card shows them as one shape.
TEST_F(Cast, NoTwoRabbitsHaveNearlyTheSameOutline)
{
    std::vector<std::pair<std::string, std::vector<bool>>> outlines;
    for (const auto& character : wholeCast()) {
        if (character.files.starts_with("spine/talk_usa_")) {
            showAlone(character.files);
            outlines.emplace_back(character.files, outline());
        }
    }
    ASSERT_EQ(outlines.size(), 41U);
    for (auto one = outlines.begin(); one != outlines.end(); ++one) {
        for (auto other = std::next(one); other != outlines.end(); ++other) {
            std::size_t both = 0;
            std::size_t either = 0;
            for (std::size_t cell = 0; cell < one->second.size(); ++cell) {
                both += one->second[cell] && other->second[cell] ? 1 : 0;
                either += one->second[cell] || other->second[cell] ? 1 : 0;
            }
            // Of the cells that either covers, the share that both do.
            const double shared = static_cast<double>(both) / static_cast<double>(either);
            EXPECT_LT(shared, 0.9) << one->first << " and " << other->first;
        }
    }
}

TEST_F(Cast, TheWalkerWearsItsMedalOnlyOnceItIsSet)
{
    Skeleton& walker = showAlone("spine/talk_usa_99").looping("idle_1");
    director.step(1);
    const std::size_t plain = pose().size();

    walker.setAttachment("medal", "medal_00");
    director.step(kFrame);
    EXPECT_EQ(pose().size(), plain + 4);
}

// Whatever a clip does, tied ears keep where each lies on the other, so that the bow stays on the knot. The figure's
// farthest corner of the right ear from where the left one holds it at rest, in any clip, and where that is.
std::pair<float, std::string> partingOfEars(const Rig& rig, float step)
{
    const auto rest = picturesAt(rig, nullptr, 0);
    const Affine tie = pictureOf(rest, "earLeft")->place.inverse() * pictureOf(rest, "earRight")->place;
    std::pair<float, std::string> farthest{0, ""};
    for (const Clip& clip : rig.clips) {
        for (float time = 0; time < clip.duration; time += step) {
            const auto placed = picturesAt(rig, &clip, time);
            const Placed* left = pictureOf(placed, "earLeft");
            const Placed* right = pictureOf(placed, "earRight");
            if (!left || !right)
                return {INFINITY, fmt::format("{} at {:.2f} s, without an ear", clip.name, time)};
            const auto held = Placed{.place = left->place * tie}.corners();
            const auto shown = right->corners();
            for (std::size_t corner = 0; corner < shown.size(); ++corner) {
                if (const float apart = (shown[corner] - held[corner]).length(); apart > farthest.first)
                    farthest = {apart, fmt::format("{} at {:.2f} s", clip.name, time)};
            }
        }
    }
    return farthest;
}

TEST_F(Cast, EarsThatCrossAtRestMoveAsOneInEveryClip)
{
    std::vector<std::string> tied;
    for (const auto& character : wholeCast()) {
        const auto rig = skeletons.load(character.files);
        ASSERT_TRUE(rig) << character.files;
        if (!earsAreTied(page(), *rig))
            continue;
        tied.push_back(character.files);
        const auto [apart, where] = partingOfEars(*rig, kFrame / 2);
        EXPECT_LT(apart, 1) << character.files << ", " << where;
    }
    // Twirl's are tied; the same measure sees free ears of the same shape part.
    EXPECT_THAT(tied, Contains("spine/talk_usa_31"));
    const auto free = skeletons.load("spine/talk_usa_16");
    ASSERT_TRUE(free);
    EXPECT_FALSE(earsAreTied(page(), *free));
    EXPECT_GT(partingOfEars(*free, kFrame / 2).first, 30);
}

// Wherever a figure's rain cloud shows, it is drawn after all else, and none of its paint, the falling rain with it,
// lies on another picture: it hangs above a tall hat, or whatever the head carries, and never hides behind it. Free
// ears droop aside, and may pass behind it.
TEST_F(Cast, TheRainCloudHangsClearOfAllElse)
{
    for (const auto& character : wholeCast()) {
        SCOPED_TRACE(character.files);
        const auto rig = skeletons.load(character.files);
        ASSERT_TRUE(rig);
        const bool earsAreFree = !earsAreTied(page(), *rig);
        std::map<std::string, int> shown;
        // Each picture that the cloud covers, with the moment at which it covers the most of it.
        std::map<std::string, std::pair<float, std::string>> covered;
        for (const Clip& clip : rig->clips) {
            for (float time = 0; time < clip.duration; time += kFrame / 2) {
                const auto placed = picturesAt(*rig, &clip, time);
                const auto cloud = std::ranges::find(placed, "rain", &Placed::picture);
                if (cloud == placed.end())
                    continue;
                ++shown[clip.name];
                EXPECT_EQ(&*cloud, &placed.back()) << clip.name << " at " << time << " s";
                for (auto other = placed.begin(); other != cloud; ++other) {
                    if (earsAreFree && other->slot.starts_with("ear"))
                        continue;
                    auto& [most, where] = covered[std::string(other->slot)];
                    if (const float share = sharedPaint(page(), *cloud, *other); share > most)
                        std::tie(most, where) = std::pair{share, fmt::format("{} at {:.2f} s", clip.name, time)};
                }
            }
        }
        std::erase_if(covered, [](const auto& entry) { return entry.second.first == 0; });
        EXPECT_THAT(covered, IsEmpty());
        if (character.files.starts_with("spine/talk_usa_")) {
            EXPECT_GT(shown["lose_0"], 20);
        }
    }
}

} // namespace
