/*
 * Plays the opening story and the tutorial from a table with one move per step, and measures
 * whether a step's spotlight really lies on its target. playTutorial waits for each move's control
 * through readyControl, shows it to the caller and then taps it. lightFault compares the target's
 * corners with a circle whose radius is measured from the pixels of the hole's and the rim's
 * pictures. Pages and radii are kept in static maps, so each is worked out once. rehearseFirstRun
 * plays through everything only to note where the taps go.
 */
#include "tests/player/TutorialWalk.h"

#include "engine/render/Image.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <numbers>

namespace test {
using namespace tamro;
namespace {

// The rows must stay in step order, as playTutorial goes through them from first to last. Fields
// left out take their defaults: step 17 has to be ready within 1 and gets ten taps, and its light
// is on the control itself.
constexpr std::array<TutorialMove, kLastTutorialState> kMoves{{
    {1, {}},
    {2, "main_con_usa.png", 2.5f},
    {3, "gacha0"},
    {4, "rbutton"},
    {5, kOkPicture, 3.5f}, // the rabbit walks in
    {6, "main_con_tower.png"},
    {7, "gachabn"},
    {8, "buildbtn_39"},
    {9, "rbutton"},
    {10, kOkPicture, 4}, // the tower is built
    {11, "buillbtn_39"},
    {12, "infobtn"},
    {13, "worker0"},
    {14, "rabit_1"},
    {15, kOkPicture, 1, 1, nodeName::kTypeBadge},
    {16, "modal_close_btn"},
    {17, "tap_button_s.png", 1, 10},
    {18, "lvupbonusbtn", 6.5f}, // the ten arrive
    {19, "rbutton"},
    {20, "relationship_1"},
    {21, {}},
    {22, kOkPicture, 4.5f, 1, nodeName::kFeverButton}, // the heart gauge closes
    {23, kOkPicture},
    {24, "rbutton"},
    {25, {}},
}};

bool isOnScreen(const TutorialMove& move)
{
    // The state runs one ahead of the step: step 5 is on screen while the state is 6.
    return dataManager().getTutorialState() == move.step + 1;
}

// How opaque a picture is at a point of the whole picture (y up), from 0 to 1, between the middles of its pixels.
float opacityAt(const SpriteFrame& frame, Vec2 point)
{
    static std::map<std::filesystem::path, Image> pages;
    const auto* file = frame.texture->source<std::filesystem::path>();
    if (!file)
        throw std::runtime_error(fmt::format("{} is not a picture from a file", frame.name));
    auto page = pages.find(*file);
    if (page == pages.end()) {
        std::optional<Image> loaded = Image::load(*file);
        if (!loaded)
            throw std::runtime_error(fmt::format("{} cannot be read", file->string()));
        page = pages.emplace(*file, std::move(*loaded)).first;
    }

    // Pixels of the page for each point of the picture: a region 200 wide for a trimmed width of
    // 100 gives 2.
    const Vec2 perPoint{frame.region.width / frame.trimmed.width, frame.region.height / frame.trimmed.height};
    // Taking off a half makes whole numbers fall on the middles of pixels. At 2 pixels per point,
    // with region and trim starting at 0, point 3 gives 5.5, halfway between pixels 5 and 6.
    const float u = frame.region.x + (point.x - frame.trimmed.x) * perPoint.x - 0.5f;
    // The picture's y runs up and the page's runs down, so the distance is taken from the trimmed
    // top.
    const float v = frame.region.y + (frame.trimmed.top() - point.y) * perPoint.y - 0.5f;
    const auto alpha = [&](int x, int y) {
        const Vec2 middle{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Anything outside the region counts as clear. Otherwise the blend at the border would
        // take in a neighbouring picture, or read beyond the page.
        return frame.region.contains(middle) ? static_cast<float>(page->second.at(x, y).a) / 255 : 0.0f;
    };
    // This has to round down, not towards zero: at the page's edge u can be -0.5, which must give
    // pixel -1 and a fraction of 0.5.
    const int x = static_cast<int>(std::floor(u));
    const int y = static_cast<int>(std::floor(v));
    const float across = u - static_cast<float>(x);
    const float down = v - static_cast<float>(y);
    return std::lerp(std::lerp(alpha(x, y), alpha(x + 1, y), across),
                     std::lerp(alpha(x, y + 1), alpha(x + 1, y + 1), across), down);
}

// How far from the middle of a round picture, in its points, it first turns from what it is at its middle, opaque or
// clear, to the other, along the ray where that is nearest: the outer edge of a disc, or the inner edge of a ring. An
// edge is where the picture is half opaque.
float edgeRadius(const SpriteFrame& frame)
{
    constexpr int kRays = 32;
    constexpr float kStep = 0.25f;
    constexpr int kHalvings = 12;
    const Vec2 middle = frame.size.centre();
    const float farthest = std::min(frame.size.width, frame.size.height) / 2;
    // Starting from half the shorter side, the result can never exceed it, and a ray that meets no
    // edge leaves it as it is.
    float nearest = farthest;
    for (int ray = 0; ray < kRays; ++ray) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(ray) / kRays;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const auto isOpaque = [&](float radius) { return opacityAt(frame, middle + direction * radius) >= 0.5f; };
        const bool opaqueMiddle = isOpaque(0);
        float before = 0;
        float after = kStep;
        // Coarse steps find the first change along the ray, so a later edge, such as the outer one
        // of a ring, is never reached.
        for (; after < farthest && isOpaque(after) == opaqueMiddle; after += kStep)
            before = after;
        for (int halving = 0; halving < kHalvings; ++halving) {
            // `before` stays on the middle's side of the edge and `after` beyond it. Twelve
            // halvings narrow the step of 0.25 to about 0.00006.
            const float between = (before + after) / 2;
            (isOpaque(between) == opaqueMiddle ? before : after) = between;
        }
        nearest = std::min(nearest, after);
    }
    return nearest;
}

struct Circle {
    Vec2 centre;
    float radius = 0;
};

// Where a round picture's edge is on the screen.
Circle edgeOf(const Sprite& picture)
{
    // The radius is kept in the picture's own points, by frame name. Scale is left out of it, so
    // one entry serves a light at any stage of its opening.
    static std::map<std::string, float> radii;
    const SpriteFrame& frame = *picture.frame();
    auto known = radii.find(frame.name);
    if (known == radii.end())
        known = radii.emplace(frame.name, edgeRadius(frame)).first;
    const Affine toWorld = picture.toWorld();
    const Vec2 middle = toWorld.apply(frame.size.centre());
    // The radius on screen is the distance between the transformed middle and a transformed point
    // on the edge: 40 points at scale 1.5 give 60. One direction is enough as long as both axes
    // are scaled alike.
    return {middle, (toWorld.apply(frame.size.centre() + Vec2{known->second, 0}) - middle).length()};
}

// The part of a spotlight that is lit: inside the hole in the darkness, and inside the rim that is drawn round it.
Circle litPart(const Cutout& darkness)
{
    // A stencil that is not a sprite makes this cast throw.
    const Circle hole = edgeOf(dynamic_cast<const Sprite&>(darkness.stencil()));
    const auto* rim = darkness.parent()->child<Sprite>("rim");
    if (!rim)
        return hole;
    const Circle inside = edgeOf(*rim);
    // The smaller circle is taken as a whole, with its own centre.
    return inside.radius < hole.radius ? inside : hole;
}

} // namespace

std::span<const TutorialMove> tutorialMoves()
{
    return kMoves;
}

Node* readyControl(const Player& player, const TutorialMove& move)
{
    if (move.control.empty() || !isOnScreen(move))
        return nullptr;
    Node* control = player.lookFor([&move](const Node& node) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        return node.name() == move.control || (sprite && sprite->frameName() == move.control);
    });
    return control && player.canReach(*control) ? control : nullptr;
}

const Cutout* openLight(const Player& player)
{
    const auto* darkness =
        dynamic_cast<const Cutout*>(player.lookFor([](const Node& node) { return node.name() == "darkness"; }));
    // A hole scaled to nothing is a light that is closed, and counts as none.
    return darkness && darkness->stencil().scale().x != 0 ? darkness : nullptr;
}

std::string lightFault(const Player& player, const TutorialMove& move, Node* control)
{
    constexpr float kFewPoints = 3;
    constexpr float kSoftEdge = 0.5f; // how far a drawn edge is blurred: a corner on it is not in the dark
    const Cutout* darkness = openLight(player);
    if (!darkness)
        return {};
    // Without a lit name the light belongs to the control. If that is null as well, an open light
    // is itself the fault.
    Node* target = move.lit.empty() ? control : &player.named(move.lit);
    if (!target)
        return "a light with nothing to stand for";

    const auto* menu = dynamic_cast<const Menu*>(target);
    const Node& area = menu ? menu->item() : *target;
    const Affine toWorld = area.toWorld();
    const std::array corners{toWorld.apply({}), toWorld.apply({area.width(), 0}), toWorld.apply({0, area.height()}),
                             toWorld.apply({area.width(), area.height()})};
    // Corners 0 and 3 are opposite each other, so their mean is the middle even of a turned node.
    const Vec2 middle = (corners[0] + corners[3]) / 2;
    const Rect light = darkness->stencil().worldBox();
    if (const float off = (light.centre() - middle).length(); off > kFewPoints)
        return fmt::format("the light is at ({}, {}), {} from the middle of {}", light.centre().x, light.centre().y,
                           off, describe(*target));

    const Rect box = area.worldBox();
    // A raised target that contains the light's whole box has its corners outside the light by
    // nature, so the corner test is skipped. The test of the centre above still applies to it.
    const bool raised = target->effectiveGlobalOrder() > darkness->effectiveGlobalOrder();
    if (raised && box.contains(light.origin()) && box.contains({light.right(), light.top()}))
        return {};
    const Circle lit = litPart(*darkness);
    for (const Vec2 corner : corners) {
        // A corner 30 from the centre passes with a radius of 29.7, being 0.3 out, but fails with
        // a radius of 29.
        if (const float out = (corner - lit.centre).length() - lit.radius; out > kSoftEdge)
            return fmt::format("a corner of {} is {} outside the lit part of the light, which is {} across",
                               describe(*target), out, 2 * lit.radius);
    }
    return {};
}

void playStory(Player& player)
{
    const auto inTown = [&player] { return player.scene().name() == nodeName::kMainScene; };
    while (!inTown()) {
        player.tapAt(centre());
        // Each tap is followed by a wait for the next prompt or for the town, so no tap is sent
        // before the story asks for it.
        player.waitUntil([&] { return inTown() || player.hasPicture("op_tap.png"); });
    }
    // The main scene can already be the current one while the change to it is still running.
    player.waitUntil([] { return !Director::get().isChangingScene(); });
}

void playTutorial(Player& player, const std::function<void(const TutorialMove&, Node*)>& look,
                  const std::function<void(const TutorialMove&, Node&)>& tapOnce)
{
    for (const TutorialMove& move : kMoves) {
        const auto isReady = [&] {
            return move.control.empty() ? isOnScreen(move) : readyControl(player, move) != nullptr;
        };
        player.waitUntil(isReady, move.readyWithin);
        player.wait(0.6f); // until whatever pops in or slides has come to rest

        // The control is looked up again because the wait may have changed what is there. A move
        // that passes by itself gets null here, and the loop below then taps nothing.
        Node* control = readyControl(player, move);
        if (look)
            look(move, control);
        for (int i = 0; control && i < move.taps; ++i) {
            if (tapOnce)
                tapOnce(move, *control);
            else
                player.tap(*control, kBetweenTaps);
        }
    }
}

std::map<int, Vec2> rehearseFirstRun(Size screen)
{
    Player player(screen);
    player.start();
    playStory(player);

    // Step 0 is the point that playStory taps. A step without a control gets no entry, so callers
    // must expect gaps.
    std::map<int, Vec2> places{{0, centre()}};
    playTutorial(player, [&](const TutorialMove& move, Node* control) {
        // `look` runs before the step's first tap, while the control is still where a player would
        // find it.
        if (control)
            places[move.step] = player.placeOf(*control);
    });
    return places;
}

} // namespace test
