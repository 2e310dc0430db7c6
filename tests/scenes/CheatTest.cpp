/*
 * Opens the developer panel over the town of buildMiddlingTown and works it by the texts of its
 * rows. The changes are read back from labels and from dataManager(), and after a reset from a
 * restarted game. The talk test puts files into the game's own folder, beside the save, and looks
 * at which of them the panel will play.
 */
#include "scenes/Cheat.h"
#include "tests/player/Player.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

namespace test {
namespace {
using namespace tamro;

class DeveloperPanel : public testing::Test, public Player {
protected:
    DeveloperPanel()
    {
        start(buildMiddlingTown);
        show(Cheat::createScene());
    }

    void putTalkFile(std::string_view name) const
    {
        std::filesystem::copy_file(resourceFolder() / "contact/_contact_3_en.plist", folder.path() / name);
    }
};

TEST_F(DeveloperPanel, ItsRowsChangeTheStateAndShowIt)
{
    // The pairs depend on their order, as a row is found by the text the tap before left on it:
    // the fifth turns 10 into 40, and the sixth shows that another tap leaves 40.
    for (const auto& [before, after] : {std::pair{"銀 : 50000", "銀 : 60000"},
                                        {"金 : 3000", "金 : 13000"},
                                        {"にんじん : 150", "にんじん : 1150"},
                                        {"レベル: 12", "レベル: 13"},
                                        {"全うさぎ 10", "全うさぎ 40"},
                                        {"全うさぎ 40", "全うさぎ 40"}}) {
        tap(labelled(before));
        EXPECT_TRUE(reads(after)) << after;
    }
    for (const char* title : {"親密度", "全メール", "建て替え"})
        tap(labelled(title));
    EXPECT_EQ(dataManager().getTotalRelationShip(), 49 * kRabitCount);
    EXPECT_EQ(dataManager().getMailTotalNum(), kMailsPerRabit * kRabitCount);
    EXPECT_EQ(dataManager().getBuilding(kFirstSite).rarity, 0);

    tapAt({visibleRect().right() - 100, 170});
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
}

TEST_F(DeveloperPanel, ResetEndsTheGameAndLeavesNoSave)
{
    // With a save surely on disk, the cleared flag after the restart shows that the reset did away
    // with it.
    dataManager().save();
    tap(labelled("リセット"), 0);
    EXPECT_TRUE(runtime().director.hasEnded());
    restart();
    EXPECT_FALSE(dataManager().getTutorialEndFlg());
}

TEST_F(DeveloperPanel, PlaysATalkOnlyFromAFileThatNamesARabbit)
{
    for (const auto& [file, plays] : {std::pair{"_contact_3_en.plist", true},
                                      {"_contact_x_en.plist", true},
                                      {"_contact_40_en.plist", false},
                                      {"_contact.plist", false}}) {
        SCOPED_TRACE(file);
        putTalkFile(file);
        show(Cheat::create());
        tap(labelled("会話"));
        EXPECT_TRUE(reads(file));
        EXPECT_FALSE(reads("data.sqlite"));
        tap(labelled("0"));
        // One window is open before the talk, so a talk that starts makes two.
        EXPECT_EQ(windowCount(), plays ? 2 : 1);
        // Row 0 has to be the new file in the next round, so this one must go first.
        std::filesystem::remove(folder.path() / file);
    }
}

} // namespace
} // namespace test
