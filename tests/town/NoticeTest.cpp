#include "tests/player/Collections.h"
#include "tests/player/TutorialWalk.h"
#include "tests/town/InTown.h"

#include "engine/render/DrawList.h"
#include "state/Troubles.h"
#include "widgets/Notice.h"

namespace test {
namespace {
using namespace tamro;

class NoticeOver;

// Something on screen that is raised out of its place in the tree. `meanwhile` is called while it is there.
struct Raised {
    const char* name;
    std::function<void(NoticeOver&, const std::function<void()>& meanwhile)> bringAbout;

    friend std::ostream& operator<<(std::ostream& out, const Raised& raised) { return out << raised.name; }
};

class NoticeOver : public InTown, public testing::WithParamInterface<Raised> {
public:
    using InTown::expectPlainTown;
    using InTown::pet;
    using InTown::tapFirstTower;

    // The quads of a frame, in the order that they are drawn.
    static std::vector<DrawList::Quad> drawing()
    {
        DrawList list;
        Director::get().draw(list);
        std::vector<DrawList::Quad> quads;
        for (const DrawList::Batch& batch : list.batches())
            std::ranges::copy(list.quads().subspan(batch.firstQuad, batch.quadCount), std::back_inserter(quads));
        return quads;
    }

    // Whether nothing of the frame is drawn over the node: without it, the frame is what comes before its pictures.
    static bool isDrawnOnTop(Node& node)
    {
        node.setVisible(false);
        const std::vector<DrawList::Quad> without = drawing();
        node.setVisible(true);
        const std::vector<DrawList::Quad> with = drawing();
        const auto samePlace = [](const DrawList::Quad& one, const DrawList::Quad& other) {
            return std::ranges::equal(one, other, [](const DrawList::Vertex& a, const DrawList::Vertex& b) {
                return a.position == b.position && a.color == b.color;
            });
        };
        return with.size() > without.size() &&
               std::ranges::equal(std::span(with).first(without.size()), without, samePlace);
    }

    std::vector<Node*> raisedNodes() const
    {
        std::vector<Node*> raised;
        scene().forEachDescendant([&raised](Node& node) {
            if (node.globalOrder() != 0 && node.isShowing())
                raised.push_back(&node);
        });
        return raised;
    }
};

const Raised kRaised[] = {
    {"TheChosenTowerAndItsMenu",
     [](NoticeOver& player, const auto& meanwhile) {
         player.start(buildFreshTown);
         player.tapFirstTower();
         meanwhile();
         player.back(Player::kUnlocked);
         player.expectPlainTown();
     }},
    {"TheWorkModesBanner",
     [](NoticeOver& player, const auto& meanwhile) {
         player.start([] {
             buildFreshTown();
             Player::game().addRabit(0);
         });
         openRabitCard(player, 0);
         player.tap("workerbtn");
         meanwhile();
     }},
    {"ATalksWords",
     [](NoticeOver& player, const auto& meanwhile) {
         player.start(buildFreshTown);
         player.pet(/*talk=*/true);
         meanwhile();
     }},
    {"TheTutorialsPopup",
     [](NoticeOver& player, const auto& meanwhile) {
         player.start();
         playStory(player);
         playTutorial(player, [&](const TutorialMove& move, Node*) {
             if (move.step == 12)
                 meanwhile();
         });
         player.wait(1.5f);
         EXPECT_TRUE(Player::game().getTutorialEndFlg());
     }},
};

// A trouble with the player's files is told over whatever the screen has raised, and the whole of its OK takes a tap:
// of several, each told in turn, each is tapped at another of its corners. What was raised is left as it was.
TEST_P(NoticeOver, WhateverIsRaisedAndItsOkTakesTheTap)
{
    GetParam().bringAbout(*this, [this] {
        const std::vector<Node*> raised = raisedNodes();
        ASSERT_FALSE(raised.empty());
        for (const Trouble trouble : {Trouble::DiskFull, Trouble::NoWriting, Trouble::SaveInUse, Trouble::WriteFailed})
            Troubles::getInstance()->report(trouble, folder.path());
        for (const Vec2 corner : {Vec2{0.15f, 0.85f}, {0.85f, 0.85f}, {0.15f, 0.15f}, {0.85f, 0.15f}}) {
            frame();
            wait(kSettle);
            auto& notice = tagged<Notice>(TAG_NOTICE);
            EXPECT_TRUE(isDrawnOnTop(notice));
            Button& ok = *notice.getRButton();
            const Rect box = ok.worldBox();
            tap(ok, box.origin() + Vec2{box.width * corner.x, box.height * corner.y}, 0);
        }
        wait(kSettle);
        EXPECT_EQ(scene().child(TAG_NOTICE), nullptr);
        EXPECT_EQ(raisedNodes(), raised);
    });
}

INSTANTIATE_TEST_SUITE_P(Raised, NoticeOver, testing::ValuesIn(kRaised),
                         [](const auto& raised) { return raised.param.name; });

} // namespace
} // namespace test
