/*
 * Runs the game from launch through splash, loading and story, and through the troubles it can
 * meet with its save and its settings. relaunch() lets a test change the folder before the new run
 * reads it, and start() carries that run on past loading. The tests then look at the scene, the
 * notice, the files and the log, where take() counts the matching lines and removes them, so that
 * a later count begins at zero.
 */
#include "tests/player/Player.h"

#include "engine/core/Plist.h"
#include "scenes/InitLoadingScene.h"
#include "scenes/Opening.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/SaveStore.h"
#include "state/Troubles.h"
#include "tests/support/Syncs.h"
#include "tests/towns/SparseSave.h"
#include "tests/towns/Towns.h"
#include "widgets/Notice.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace test {
namespace {
using namespace tamro;
using testing::ElementsAre;

class StartUp : public testing::Test, public Player {
protected:
    std::filesystem::path save() const { return folder.path() / "data.sqlite"; }

    // Starts the game again while another program holds the save of a middling town.
    void startLocked()
    {
        // A second call in the same test finds the town loaded and its flag set, and keeps the
        // save that lies on disk.
        if (!dataManager().getTutorialEndFlg())
            start(buildMiddlingTown);
        relaunch([this] {
            other.emplace(save(), SaveStore::password());
            // In SQLite's rollback journal mode an exclusive transaction bars other connections
            // from reading as well as writing, so the game cannot load its save.
            other->execute("BEGIN EXCLUSIVE");
        });
        // Plain file reading does not ask for SQLite's locks. These bytes show later whether the
        // waiting game wrote anything.
        savedBytes = readFile(save());
    }

    bool isLoading() const
    {
        return std::ranges::any_of(scene().children(), [](const Ref<Node>& child) {
            return dynamic_cast<const InitLoading*>(child.get()) != nullptr;
        });
    }

    Notice* notice() const
    {
        return dynamic_cast<Notice*>(lookFor([](const Node& node) { return node.tag() == TAG_NOTICE; }));
    }

    // Keeps its lock for as long as it has a value: reset() closes the connection, and SQLite then
    // rolls back the open transaction.
    std::optional<sql::Connection> other;
    std::optional<std::string> savedBytes;

    // What the story shows, back to front.
    std::string pictures() const
    {
        // Children named op_0_0 and op_0_1 give "0_0 0_1"; children without the prefix are passed
        // over.
        std::string names;
        for (const Ref<Node>& child : scene().children()) {
            if (child->name().starts_with("op_"))
                names += (names.empty() ? "" : " ") + child->name().substr(3);
        }
        return names;
    }
};

TEST_F(StartUp, TheSplashLeadsToTheStoryWithEverythingLoaded)
{
    EXPECT_THAT(host.commands, ElementsAre("start"));
    wait(1.45f);
    EXPECT_TRUE(hasPicture("images/LaunchScreenBackground.png"));
    wait(0.1f);
    EXPECT_NE(dynamic_cast<Opening*>(&scene()), nullptr);
    EXPECT_EQ(audio().music(), music::kOpening);
    EXPECT_EQ(audio().preloaded.size(), 66U);
}

TEST_F(StartUp, OnlyTheSheetOfTheCurrentLanguageStaysLoaded)
{
    start(buildFreshTown);
    dataManager().setLanguageType(kLanguageJapanese);
    // Loading happens a second time in the same run, after the change of language, and must drop
    // the English sheet as it brings the Japanese one.
    show(InitLoading::scene());
    frame();
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_TRUE(runtime().frames.hasSheet("images/image_ja"));
    EXPECT_FALSE(runtime().frames.hasSheet("images/image_en"));
}

TEST_F(StartUp, EachTapTurnsThePageAndTheLastBeginsTheTutorial)
{
    start();
    // A page is checked before its tap, so the ninth tap is the one that leaves the story. The
    // first tap puts a text in the place of 0_1, the second adds 0_2, and the third swaps that
    // text for the one of 0_2.
    for (const char* page : {"0_0 0_1", "0_0 0_1_txt_0", "0_0 0_1_txt_0 0_2", "0_0 0_2 0_2_txt_0", "1_0 1_0_txt_0",
                             "2_0 2_0_txt_0", "2_0 2_0_txt_1", "3_0 3_0_txt_0", "3_0 3_0_txt_1"}) {
        EXPECT_EQ(pictures(), page);
        tapAt(centre(), 1.5f);
    }
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, TheSkipButtonEndsTheStoryAtAnyPage)
{
    start();
    wait(1);
    // With this area in place, the skip button has to take the touch first, or the tap would
    // merely turn a page.
    ASSERT_NE(scene().child("tap_area"), nullptr);
    tapAt(placeOf(picture("op/op_skip.png")), 1.5f);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, TheStoryEndsOnceHoweverItIsRushed)
{
    start();
    const Vec2 skip = placeOf(picture("op/op_skip.png"));
    while (pictures() != "3_0 3_0_txt_1")
        tapAt(centre(), kFrame);

    // One finger rests on the skip button while another taps the last page away; lifting the first
    // and tapping twice more asks for the end again.
    touch(TouchPhase::Began, skip, 1);
    tapAt(centre(), 0);
    touch(TouchPhase::Ended, skip, 1);
    tapAt(skip, 0.2f);
    tapAt(skip, 1);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, ALockedSaveIsWaitedForWithTheLaunchPictureShowingAndThenOpened)
{
    startLocked();
    wait(8);
    EXPECT_TRUE(isLoading());
    EXPECT_TRUE(hasPicture("images/LaunchScreenBackground.png"));
    EXPECT_EQ(notice(), nullptr);
    EXPECT_TRUE(readFile(save()) == savedBytes);

    other.reset();
    // The same run goes on: the waiting loader finds the lock gone and opens the save.
    start();
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getCurrentLv(), 12);
    EXPECT_FALSE(runtime().director.hasEnded());
    EXPECT_EQ(log.take("is locked by another program"), 1U);
}

TEST_F(StartUp, ASaveThatStaysLockedIsToldOfAndTheGameEndsAtATapOrLater)
{
    for (const bool taps : {true, false}) {
        startLocked();
        waitUntil([this] { return notice() != nullptr; }, 15);
        EXPECT_TRUE(reads(text("notice_save_locked_do")));
        EXPECT_TRUE(isLoading());
        if (taps) {
            tap(nodeName::kRightButton);
        } else {
            // One second short of the limit the game still runs; half a second past it, it has
            // ended without a tap.
            wait(Notice::kLockedSaveWait - 1);
            EXPECT_FALSE(runtime().director.hasEnded());
            wait(1.5f);
        }
        EXPECT_TRUE(runtime().director.hasEnded());
        EXPECT_THAT(runtime().director.failure(), testing::HasSubstr("locked by another program"));
        // The longer phrase contains the shorter, so its line is taken first; the next count then
        // finds a different line.
        EXPECT_EQ(log.take("the save is locked by another program: "), 1U);
        EXPECT_EQ(log.take("is locked by another program"), 1U);
        other.reset();
        EXPECT_TRUE(readFile(save()) == savedBytes);
        // The town loaded here also serves the second round, where startLocked() then builds none.
        restart();
        EXPECT_EQ(dataManager().getCurrentLv(), 12);
    }
}

TEST_F(StartUp, FilesKeptAsideAreToldOfOverTheStoryOneAtATime)
{
    start();
    relaunch([this] {
        ASSERT_TRUE(writeFileAtomically(save(), "x"));
        ASSERT_TRUE(writeFileAtomically(folder.path() / "settings.plist", "<key>keyse</key><integer>1</integer>"));
    });
    start();
    log.take("kept as");
    ASSERT_NE(dynamic_cast<Opening*>(&scene()), nullptr);
    // The settings come first; the notice about the save appears once that one is closed.
    for (const auto& [said, kept] : {std::pair{"notice_settings_kept_aside", "settings.plist.unreadable-1"},
                                     {"notice_save_kept_aside", "data.sqlite.unreadable-1"}}) {
        ASSERT_NE(notice(), nullptr) << said;
        EXPECT_TRUE(reads(kept)) << kept;
        EXPECT_TRUE(reads(text(said).substr(0, 20))) << said;
        tap(nodeName::kRightButton);
    }
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(AudioManager::getLevel(AudioManager::kEffectKey), 1);
    EXPECT_EQ(readFile(folder.path() / "data.sqlite.unreadable-1"), "x");
}

TEST_F(StartUp, ATroubleDuringPlayIsToldOnceAndWhatHappensInTheBackgroundOnReturn)
{
    start(buildFreshTown);
    Troubles::getInstance()->report(Trouble::DiskFull, folder.path());
    frame();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(reads(text("notice_disk_full_do")));
    // A tap meant for the town, outside the window, leaves it to be read.
    tapAt({centre().x, 40});
    ASSERT_NE(notice(), nullptr);
    Troubles::getInstance()->report(Trouble::DiskFull, folder.path());
    back();
    EXPECT_EQ(notice(), nullptr);
    wait(1);
    EXPECT_EQ(notice(), nullptr);

    runtime().enterBackground();
    // A different trouble from the one above, since a repeated DiskFull would stay silent on
    // return too.
    Troubles::getInstance()->report(Trouble::NoWriting, folder.path());
    frame();
    runtime().enterForeground();
    frame();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(reads(text("notice_no_writing_do")));
    tap(nodeName::kRightButton);
}

TEST_F(StartUp, SettingsThatCannotBeWrittenAreToldInTheirOwnWordsAndHeldUntilTheyCanBe)
{
    namespace fs = std::filesystem;
    const fs::path draft = folder.path() / "settings.plist.new";
    TranslateManager& words = *TranslateManager::getInstance();
    start(buildFreshTown);
    // The save's trouble of the same cause does not stand for the settings'.
    Troubles::getInstance()->report(Trouble::DiskFull, folder.path());
    frame();
    tap(nodeName::kRightButton);

    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "notice_settings_disk_full"},
        {EIO, "notice_settings_write_failed"},
    };
    for (int round = 0; const auto& [error, said] : cases) {
        for (int time = 0; time < 2; ++time) {
            // Writing fails with this error until the object goes at the end of the pass, so the
            // frame that tries to write has to run within its life.
            const FailingDrafts failing(error);
            words.setRabitName(3, fmt::format("Mochi {}", ++round));
            frame();
            // Time 0 is the first failure of its cause and is told; time 1 repeats the cause and
            // is merely logged.
            if (time == 0) {
                ASSERT_NE(notice(), nullptr) << said;
                EXPECT_TRUE(reads(text(said).substr(0, 20))) << said;
                EXPECT_TRUE(reads(text(std::string(said) + "_do").substr(0, 20))) << said;
                EXPECT_TRUE(reads("settings.plist"));
                tap(nodeName::kRightButton);
            }
            EXPECT_EQ(notice(), nullptr) << "told twice: " << said;
            EXPECT_EQ(words.getRabitName(3), fmt::format("Mochi {}", round));
            EXPECT_EQ(log.take("cannot write"), 1U);
            EXPECT_FALSE(fs::exists(draft));
        }
    }
    // No frame has run since the last failure ended, so the fourth name is still held in memory.
    // The restart has to write it, or the next run would not know it.
    EXPECT_FALSE(fs::exists(folder.path() / "settings.plist"));
    restart();
    EXPECT_EQ(words.getRabitName(3), "Mochi 4");
}

TEST_F(StartUp, SettingsThatCannotBeReadAreToldOfLeftUntouchedAndHeldForTheRun)
{
    namespace fs = std::filesystem;
    const fs::path settings = folder.path() / "settings.plist";
    struct Case {
        const char* name;
        std::function<void()> obstruct;
    };
    // A folder, a file without permissions and a pipe all exist, yet cannot be read as settings.
    // The second holds a valid plist, so its permissions are the one obstacle. On POSIX a plain
    // open for reading waits while a pipe has no writer, so a game that opened it that way would
    // hang.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(settings); }},
        {"a file that may not be read",
         [&] {
             ASSERT_TRUE(writeFileAtomically(settings, formatPlist(Value::Dictionary{{"keyse", Value(1)}})));
             fs::permissions(settings, fs::perms::none);
         }},
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }},
    };
    start(buildFreshTown);
    for (const Case& trouble : cases) {
        const char* name = trouble.name;
        bool readable = false;
        fs::file_status before;
        relaunch([&] {
            fs::remove_all(settings);
            trouble.obstruct();
            readable = readFile(settings).has_value();
            // Noted before the game runs, to show later that it neither replaced the obstacle nor
            // changed its permissions.
            before = fs::status(settings);
        });
        // A user who may read every file is not shown the second case.
        if (readable)
            continue;
        start();
        ASSERT_NE(notice(), nullptr) << name;
        EXPECT_TRUE(reads(text("notice_settings_barred").substr(0, 20))) << name;
        EXPECT_TRUE(reads("settings.plist")) << name;
        tap(nodeName::kRightButton);
        EXPECT_EQ(log.take("cannot read"), 1U) << name;

        TranslateManager::getInstance()->setRabitName(3, "Mochi");
        Settings::get().set(AudioManager::kEffectKey, 2);
        frame();
        EXPECT_EQ(notice(), nullptr) << name;
        EXPECT_EQ(TranslateManager::getInstance()->getRabitName(3), "Mochi") << name;
        EXPECT_EQ(AudioManager::getLevel(AudioManager::kEffectKey), 2) << name;
        restart();
        EXPECT_EQ(fs::status(settings).type(), before.type()) << name;
        EXPECT_EQ(fs::status(settings).permissions(), before.permissions()) << name;
        EXPECT_NE(TranslateManager::getInstance()->getRabitName(3), "Mochi") << name;
        ASSERT_NE(notice(), nullptr) << "once in each run: " << name;
        tap(nodeName::kRightButton);
        // Takes away the line of the restarted run, or the next case would count two.
        log.take("cannot read");
    }
}

TEST_F(StartUp, TheBackgroundStopsTheFramesAndCodeFiftyStillSavesAndEnds)
{
    start(buildFreshTown);
    runtime().enterBackground();
    EXPECT_FALSE(runtime().director.isLooping());
    runtime().enterForeground();
    EXPECT_TRUE(runtime().director.isLooping());

    runtime().enterBackground();
    // With the loop stopped, the host's code has to bring about the save by itself: 1100 + 7 is
    // found after the restart.
    dataManager().addGold(7);
    hostAnswers(hostCode::kSaveAndEnd);
    EXPECT_TRUE(runtime().director.hasEnded());
    restart();
    EXPECT_EQ(dataManager().getGold(), 1107);
}

// No frames run in the background, where the game may well be killed: a save that failed on the way there is tried
// again there, soon after the cause has gone, and not at all before it has.
TEST_F(StartUp, ASaveThatFailsOnTheWayToTheBackgroundIsTriedAgainThere)
{
    start(buildFreshTown);
    other.emplace(save(), SaveStore::password());
    // An immediate transaction holds SQLite's write lock, so the game's attempts to save fail
    // while it is open.
    other->execute("BEGIN IMMEDIATE");
    dataManager().addGold(7);
    runtime().enterBackground();
    hurry(5); // a second later, then two seconds after that
    EXPECT_EQ(log.take("save error"), 3U);
    other.reset();
    hurry(DataManager::kSaveEvery + 0.2f);
    // Read from the disk, since the running game would report 1107 whether or not it had been
    // saved.
    EXPECT_EQ(savedValue(folder.path(), "_gold"), "1107");
    EXPECT_EQ(log.take("save error"), 0U);
    EXPECT_FALSE(runtime().director.isLooping());
}

} // namespace
} // namespace test
