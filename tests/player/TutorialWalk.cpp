#include "tests/player/TutorialWalk.h"

#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace test {
using namespace tamro;
namespace {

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
    return dataManager().getTutorialState() == move.step + 1;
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
    return darkness && darkness->stencil().scale().x != 0 ? darkness : nullptr;
}

std::string lightFault(const Player& player, const TutorialMove& move, Node* control)
{
    constexpr float kFewPoints = 3;
    const Cutout* darkness = openLight(player);
    if (!darkness)
        return {};
    Node* target = move.lit.empty() ? control : &player.named(move.lit);
    if (!target)
        return "a light with nothing to stand for";

    const auto* menu = dynamic_cast<const Menu*>(target);
    const Node& area = menu ? menu->item() : *target;
    const Affine toWorld = area.toWorld();
    const std::array corners{toWorld.apply({}), toWorld.apply({area.width(), 0}), toWorld.apply({0, area.height()}),
                             toWorld.apply({area.width(), area.height()})};
    const Vec2 middle = (corners[0] + corners[3]) / 2;
    const Rect light = darkness->stencil().worldBox();
    if (const float off = (light.centre() - middle).length(); off > kFewPoints)
        return fmt::format("the light is at ({}, {}), {} from the middle of {}", light.centre().x, light.centre().y,
                           off, describe(*target));

    const Rect box = area.worldBox();
    const bool raised = target->effectiveGlobalOrder() > darkness->effectiveGlobalOrder();
    if (raised && box.contains(light.origin()) && box.contains({light.right(), light.top()}))
        return {};
    for (const Vec2 corner : corners) {
        if (const float out = (corner - light.centre()).length() - light.width / 2; out > 0)
            return fmt::format("a corner of {} is {} outside the light, which is {} across", describe(*target), out,
                               light.width);
    }
    return {};
}

void playStory(Player& player)
{
    const auto inTown = [&player] { return player.scene().name() == nodeName::kMainScene; };
    while (!inTown()) {
        player.tapAt(centre());
        player.waitUntil([&] { return inTown() || player.hasPicture("op_tap.png"); });
    }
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

    std::map<int, Vec2> places{{0, centre()}};
    playTutorial(player, [&](const TutorialMove& move, Node* control) {
        if (control)
            places[move.step] = player.placeOf(*control);
    });
    return places;
}

} // namespace test
