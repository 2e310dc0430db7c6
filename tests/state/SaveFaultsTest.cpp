/*
 * Spoils the save while the game is using it, through failed writes, locks, kills, lost or
 * replaced folders and garbled values, and checks what is left on disk and what the player is
 * told. The usual path is to build a town with the fixture, hold a fault object for the length of
 * one block in which the game saves, then read the folder back through restart() or a second
 * DataManager and compare getSaveData(). The log and the Troubles queue are shared by the steps of
 * a test, so expected entries are taken out as they are checked, and loops over cases often
 * destroy Troubles first. Two fixtures serve the tests: one changes and garbles a town, and the
 * one derived from it adds a data folder that can be claimed, refused and lost.
 */
#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Plist.h"
#include "engine/core/Settings.h"
#include "state/SaveFormat.h"
#include "state/SaveStore.h"
#include "tests/state/FileFaults.h"
#include "tests/state/StateFixture.h"
#include "tests/towns/QuickKeys.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <thread>

namespace test {
namespace {
namespace fs = std::filesystem;

// The base of the tests here. Tests that need the folder itself to go, or the settings beside the
// save, use LostFolder, which inherits these helpers.
class SaveFaults : public StateFixture {
protected:
    // Changes rows at both ends of the table and between them, and the length of a list.
    void playRound()
    {
        // Gold goes up with each round, so it also counts the rounds: the kill test replays rounds
        // until its own gold reaches the gold found on disk. A round must therefore give the same
        // result whenever it is played from the same town.
        game().addGold(1);
        game().addDailyMissionValue(kMissionTap);
        // Needs a town that has this rabit, so the tests that play rounds call buildFullTown()
        // first.
        game().lvupRabit(39);
        // Rounds take turns: one puts a building on the site and the next removes it. The list of
        // buildings so grows and shrinks by one, and any number of rounds can be played.
        if (game().getBuilding(kFirstSite).pos == kNone) {
            game().setBuilding(0, kFirstSite);
        } else {
            random.force({0}); // the site's decoration, so that a round can be played again
            game().deleteBuilding(kFirstSite);
        }
    }

    // Asks every rule something, as the screens would.
    static void playEverything()
    {
        // The values asked for come from whatever the save was read into, so a bad position, level
        // or worker number that slipped through the reading shows here as a negative amount or a
        // count that does not match.
        for (const BuillStruct& buill : game().getAllBuillStruct()) {
            EXPECT_GE(game().getIncome(buill.pos), 0);
            EXPECT_GE(game().getMaxIncomeTime(buill.pos), 0);
            EXPECT_GT(game().getBuillLvupCoin(buill.lv), 0);
            EXPECT_EQ(std::ssize(game().getWorkerRabits(buill.pos)), game().getWorkerNum(buill.pos));
        }
        for (const RabitStruct& rabit : game().getRabits())
            EXPECT_GT(game().getRabitLvupCoin(rabit.no), 0);
        // Workers and non-workers must split the rabits with none missing and none counted twice,
        // so the two lists add up to the whole number.
        EXPECT_EQ(std::ssize(game().getWorkerRabits()) + std::ssize(game().getNonWorkerRabits()), game().getRabitNum());
        for (int rank = 0; rank < 3; ++rank)
            EXPECT_NE(game().getRabitDataStruct(game().gacha(rank)).no, kNone);
        // Mail is asked for only when the game says that there is some, as receiveMail() is
        // expected to give two values just then.
        if (game().canReceiveMail()) {
            EXPECT_EQ(game().receiveMail().size(), 2);
        }
        for (const int percent : {game().getPopulationPer(), game().getFeverPer()})
            EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
        EXPECT_GE(std::min({game().getNewsBonus(), game().getSpecialBonus(), game().getRabitLvupReward()}), 0);
        // The results of these last calls are not compared with anything: it is enough that they
        // return on a town that came from garbled values.
        game().spawnRelationship();
        game().startFeverTime();
        game().receiveLoginBonus();
        game().hasAchievementReward();
        game().canSpwnFriend();
    }

    // Garbles one piece of the text, or all of it.
    static void garble(std::string& text)
    {
        // Text that is empty, not a number, below zero, too large for an int, or not valid UTF-8,
        // mixed with plain numbers that may be out of range only for the field they land in.
        static const std::vector<std::string> kScraps{"",       "_",          "-",           "0",
                                                      "-1",     "2",          "39",          "40",
                                                      "77",     "100000",     "nan",         "inf",
                                                      "1e308",  "2147483647", "-2147483648", "0x1F",
                                                      "\xFF%s", "9999999999", "08",          std::string(400, '9')};
        const std::string& scrap = kScraps[roll(static_cast<int>(kScraps.size()))];
        // Finds where the piece around a random character starts. In "12_7_30" a roll of 3 finds
        // the '_' at 2, so the piece starts at 3, and the replacement below swaps the "7" alone.
        // With no '_' before it, rfind gives npos, and adding 1 wraps it to 0, the start of the
        // text. An empty text skips the roll, which would have no character to pick. In the last
        // piece find gives npos, and replace cuts the length off at the end of the text.
        const std::size_t start = text.empty() ? 0 : text.rfind('_', roll(static_cast<int>(text.size()))) + 1;
        if (roll(5) == 0)
            text = scrap;
        else
            text.replace(start, text.find('_', start) - start, scrap);
    }

    // Takes the pairs by value, so the caller's sound list stays as it was and can be garbled
    // afresh in each round. Only values change, never keys, and the list must not be empty.
    static std::vector<keyValue> garbled(std::vector<keyValue> pairs)
    {
        // Between 1 and 80 hits; the same value may be hit more than once.
        repeat(1 + roll(80), [&pairs] { garble(pairs[roll(static_cast<int>(pairs.size()))].value); });
        return pairs;
    }

    QuickKeys quickKeys;
};

// Gives the disk room for one write more in each pass, so that the save fails at its first write,
// then at its second, and so on until one pass gets through without meeting the limit.
TEST_F(SaveFaults, AFullDiskAtAnyWriteLeavesTheEarlierSaveWhole)
{
    buildFullTown();
    game().save();
    // Stays the expected state through all the failing passes: each of them ends in restart(),
    // which brings the game back to this town before the next round is played.
    const auto earlier = game().getSaveData();
    int writes = 0;
    for (bool failed = true; failed; ++writes) {
        playRound();
        const auto later = game().getSaveData();
        {
            const FullDisk disk(writes);
            game().save();
            // Asked inside the block, while the disk object still lives. The restart that follows
            // runs after the block, with the limit gone.
            failed = disk.wasHit();
        }
        EXPECT_EQ(log.take("save error"), failed ? 1 : 0);
        restart();
        ASSERT_EQ(game().getSaveData(), failed ? earlier : later) << "after " << writes << " writes";
    }
    // The counter also goes up after the pass that succeeds, so more than 10 means that at least
    // ten different moments of failure were tried.
    EXPECT_GT(writes, 10);
}

TEST_F(SaveFaults, EachKindOfFailedSaveIsToldOnceWithWhetherAnEarlierSaveIsKeptAndTheNextSaveMayStillSucceed)
{
    // One way for a save to fail, with the notice expected when an earlier save is on disk and the
    // one expected when there is none. The fault is made only when the function is called, and
    // std::any lets types with nothing in common be held alike. It needs a type that can be
    // copied, hence the shared pointers.
    struct Case {
        Trouble told;
        Trouble toldWithNoSave;
        std::function<std::any()> fault;
    };
    const fs::path save = DataManager::getDbPath();
    const Case cases[] = {
        {Trouble::DiskFull, Trouble::DiskFullNoSave, [] { return std::make_shared<FullDisk>(0); }},
        {Trouble::NoWriting, Trouble::NoWritingNoSave,
         [] { return std::make_shared<BrokenFiles>(BrokenFiles::Call::Open, "-journal", EROFS); }},
        {Trouble::SaveInUse, Trouble::SaveInUseNoSave,
         [&save] {
             // BEGIN IMMEDIATE takes SQLite's write lock and holds it while this connection lives,
             // so the game's own write finds the file in use. No commit follows, so the changed
             // gold never becomes part of the save.
             auto other = std::make_shared<sql::Connection>(save, SaveStore::password());
             other->execute("BEGIN IMMEDIATE; UPDATE params SET value = '1' WHERE key = '_gold'");
             return other;
         }},
        {Trouble::WriteFailed, Trouble::WriteFailedNoSave,
         [] { return std::make_shared<BrokenFiles>(BrokenFiles::Call::Write, "", EIO); }},
    };
    for (const bool saved : {false, true}) {
        for (const Case& trouble : cases) {
            SCOPED_TRACE(saved);
            // The town of a first start, whose tutorial has just ended.
            DataManager::destroyInstance();
            // The old instance has to be gone before its file is removed, so that the next call of
            // game() makes a new one that starts without a save.
            fs::remove(save);
            endTutorial();
            if (saved) {
                ASSERT_TRUE(game().save());
            }
            // Drops what the preparation may have told, so that the one notice taken below comes
            // from the fault.
            Troubles::destroyInstance();
            {
                const std::any fault = trouble.fault();
                // Two failures in a row with a change before each: both must be logged, but only
                // the first may reach the player.
                for (int gold = 1; gold <= 2; ++gold) {
                    game().addGold(1);
                    EXPECT_FALSE(game().save());
                }
            }
            EXPECT_EQ(log.take("save error"), 2);
            const auto told = Troubles::getInstance()->takeNext();
            ASSERT_TRUE(told);
            EXPECT_EQ(told->trouble, saved ? trouble.told : trouble.toldWithNoSave);
            EXPECT_EQ(told->file, save.parent_path());
            EXPECT_FALSE(Troubles::getInstance()->takeNext());
            // The same running game saves again once the block has ended the fault, with no
            // restart in between.
            EXPECT_TRUE(game().save());
            const auto gold = game().getGold();
            restart();
            EXPECT_EQ(game().getGold(), gold);
        }
    }
}

// The data folder goes during play, removed or renamed with the save and the settings in it, while the game holds them
// all: it makes the folder again as the host made the first, and writes everything into it.
class LostFolder : public SaveFaults {
protected:
    // Leaves both files on disk before a test begins, the town with level 12 and the setting with
    // 3, so that a test starts from a folder with everything in it.
    LostFolder()
    {
        // Stands in for the host that hands out the data folder. An empty error code grants the
        // claim, and a test sets `refusal` to have it turned down. Counting the calls shows that
        // one loss leads to one claim, not to one at each look.
        files.setFolderClaim([this](int) {
            ++claimed;
            return refusal;
        });
        settings.set(kSetting, 3);
        buildMiddlingTown();
        game().addDailyMissionValue(kMissionTap);
        game().save();
        flushSettings();
    }
    // A test may end early with the folder still renamed. Where nothing stands at that path,
    // remove_all does nothing.
    ~LostFolder() override { fs::remove_all(moved); }

    void look()
    {
        // Moves the test's clock on by the whole save interval, so that the periodic check is due
        // at once and no test has to wait for it.
        clock.advance(DataManager::kSaveEvery);
        game().saveChanges();
    }

    // Another town, made of a copy of the save beside it changed by `script`.
    fs::path anotherTown(const char* script) const
    {
        // Stands beside the data folder, not in it, so the game does not come across it. The
        // caller has to move or remove it: copy_file throws if the target is there already.
        fs::path other = folder.path().string() + ".other";
        fs::copy_file(folder.path() / "data.sqlite", other);
        sql::Connection(other, SaveStore::password()).execute(script);
        return other;
    }

    // Reads the file and not the `settings` object, so it tells what really reached the disk. A
    // missing file, an unreadable one or a missing key all give -1, which no test ever sets.
    int settingInFile() const
    {
        const auto dictionary = engine::parsePlist(readFile(folder.path() / "settings.plist").value_or(""));
        return dictionary.is<engine::Value::Dictionary>() && dictionary.asDictionary().contains(kSetting)
                   ? dictionary.asDictionary().at(kSetting).asInt()
                   : -1;
    }

    static constexpr const char* kSetting = "keyse";
    // The folder belongs to the base fixture and is made before this member, so its path can be
    // used here.
    const fs::path moved = folder.path().string() + ".moved";
    engine::Settings settings;
    int claimed = 0;
    std::error_code refusal;
};

// Tries both losses with each of three ways to notice them. In the case with no change the loss
// alone must bring about the write, as nothing is waiting to be saved.
TEST_F(LostFolder, ARemovedOrRenamedFolderIsMadeAgainWithTheWholeTownAtTheNextLookOrTheLastSave)
{
    using Loss = std::function<void()>;
    const std::pair<const char*, Loss> losses[] = {
        {"removed", [this] { fs::remove_all(folder.path()); }},
        {"renamed", [this] { fs::rename(folder.path(), moved); }},
    };
    enum class Then { LookWithNoChange, LookAfterAChange, LastSave };
    for (const auto& [name, lose] : losses) {
        for (const Then then : {Then::LookWithNoChange, Then::LookAfterAChange, Then::LastSave}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(static_cast<int>(then));
            // Saves whatever is pending, so that the loss below meets a game with nothing unsaved.
            look();
            const int before = claimed;
            lose();
            if (then != Then::LookWithNoChange) {
                game().addCoin(1000);
                game().addGold(1);
                game().addDailyMissionValue(kMissionTap);
            }
            if (then == Then::LastSave) {
                EXPECT_TRUE(game().save());
            } else {
                look();
            }
            EXPECT_EQ(claimed, before + 1);
            EXPECT_EQ(log.take("is made again"), 1);
            // A second instance reads the folder on its own, so the comparison is between the disk
            // and the running town.
            const DataManager found;
            EXPECT_EQ(found.getSaveData(), game().getSaveData());
            // Keeps the comparison above from passing on two towns of defaults, which would be at
            // level 1.
            EXPECT_EQ(found.getCurrentLv(), 12);
            EXPECT_EQ(settingInFile(), 3);
            EXPECT_FALSE(Troubles::getInstance()->takeNext());
            // Clears the way for the next rename, which would fail on a folder that is there and
            // not empty.
            fs::remove_all(moved);
        }
    }
    EXPECT_EQ(log.take("save error"), 0);
}

// The folder may go between the look that finds it there and the write into it.
TEST_F(LostFolder, AFolderThatGoesAsTheSaveIsWrittenIsMadeAgainAtOnceAndNothingInItIsCalledSafe)
{
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"removed", [this] { fs::remove_all(folder.path()); }},
        {"renamed", [this] { fs::rename(folder.path(), moved); }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        look();
        game().addCoin(1000);
        {
            // The loss runs when SQLite opens its journal: the folder was still there as save()
            // began, and is gone before the town has been written. The assertion on happened()
            // makes sure that this moment was really reached.
            const test::OnOpening journal("data.sqlite-journal", lose);
            EXPECT_TRUE(game().save());
            ASSERT_TRUE(journal.happened());
        }
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        const DataManager found;
        EXPECT_EQ(found.getSaveData(), game().getSaveData());
        EXPECT_EQ(settingInFile(), 3);
        fs::remove_all(moved);
    }
    EXPECT_EQ(log.take("save error"), 0);
    EXPECT_EQ(log.take("was written:"), 2);
}

TEST_F(LostFolder, AFolderThatCannotBeHadIsToldOfOnceWithItsCauseAndNothingIsWrittenUntilItCan)
{
    // Makes a fault that leaves no folder and has the claim turned down with the given error. Each
    // error must be told to the player as its own cause.
    const auto refused = [this](std::errc error) { return [this, error] { refusal = std::make_error_code(error); }; };
    const std::tuple<const char*, std::function<void()>, Trouble> faults[] = {
        {"another copy took it", refused(std::errc::resource_unavailable_try_again), Trouble::FolderInUse},
        {"a file stands in its place", [this] { std::ofstream(folder.path()) << "not a folder"; },
         Trouble::FolderIsFile},
        {"it may not be written", refused(std::errc::read_only_file_system), Trouble::FolderNotWritable},
        {"it cannot be locked", refused(std::errc::no_lock_available), Trouble::FolderLost},
    };
    // The level goes up before each use, so the first fault's three rounds set 5, 6 and 7, and 7
    // is what the file must hold once the folder can be had. The next fault goes on from 8.
    for (int level = 4; const auto& [name, fault, cause] : faults) {
        SCOPED_TRACE(name);
        Troubles::destroyInstance();
        // Comes before the fault because a plain file cannot be opened at a path where a folder
        // stands.
        fs::remove_all(folder.path());
        fault();
        // What stands at the path once the fault is in place: the text of the plain file in one
        // case, nothing in the others. It is compared again after the rounds, to show that the
        // game neither removed nor wrote over it.
        const auto there = fs::exists(folder.path()) ? readFile(folder.path()) : std::nullopt;
        // Three rounds, each with a look, a last save and a flush of the settings, and still just
        // one notice and one line in the log.
        for (int round = 0; round < 3; ++round) {
            game().addGold(1);
            look();
            EXPECT_FALSE(game().save());
            settings.set(kSetting, ++level);
            flushSettings();
        }
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, cause);
        EXPECT_EQ(told->file, folder.path());
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        EXPECT_EQ(log.take("cannot be made again"), 1);
        EXPECT_EQ(log.take("save error"), 0);
        EXPECT_EQ(fs::exists(folder.path()) ? readFile(folder.path()) : std::nullopt, there);
        EXPECT_FALSE(fs::exists(folder.path() / "data.sqlite"));

        // Once the cause has gone, the next look writes everything.
        refusal.clear();
        // Takes the plain file away; in the other cases nothing is there to remove.
        fs::remove_all(folder.path());
        look();
        const DataManager found;
        EXPECT_EQ(found.getSaveData(), game().getSaveData());
        EXPECT_EQ(settingInFile(), level);
    }
}

// A folder made again holds no save, whether the first write into it fails before the file has a table or after.
TEST_F(LostFolder, AFailedWriteIntoAFolderMadeAgainNeverSaysThatAnEarlierSaveIsSafe)
{
    for (const int writesLeft : {0, 3}) {
        SCOPED_TRACE(writesLeft);
        Troubles::destroyInstance();
        fs::remove_all(folder.path());
        {
            const FullDisk full(writesLeft);
            look();
            // Without this, a save that needed fewer writes than it was given would pass for a
            // failed one.
            ASSERT_TRUE(full.wasHit());
        }
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, Trouble::DiskFullNoSave);
        EXPECT_EQ(told->file, folder.path());
        // The disk has room again, so a single look is enough to write the whole town.
        look();
        const DataManager found;
        EXPECT_EQ(found.getSaveData(), game().getSaveData());
    }
    EXPECT_EQ(log.take("there is no earlier save"), 2);
}

// A few keys alone would be a town of defaults at the next start.
TEST_F(LostFolder, AFewKeysSavedIntoAFolderMadeAgainComeWithTheWholeTown)
{
    fs::remove_all(folder.path());
    game().addGold(5);
    EXPECT_TRUE(game().save({{"_gold", game().getGold().str()}}));
    const DataManager found;
    // Compares everything, not just the gold that was passed, as the rest must have been written
    // with it.
    EXPECT_EQ(found.getSaveData(), game().getSaveData());
}

// A folder that stands where the data folder stood, empty or not, is the town's once no other copy of the game holds
// it.
TEST_F(LostFolder, AFolderInItsPlaceIsTakenOnceNoOtherCopyHoldsItAndWhatIsInItIsKeptAside)
{
    // The notice names the place of the first pair, so that pair must be the one the game keeps
    // aside first. A case that is held at first needs at least one pair.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> found; // a name in the folder, and where it is kept
        bool heldAtFirst;
    };
    // The number goes in right after the name of the game's file and before the rest, so
    // "data.sqlite-journal" becomes "data.sqlite.found-1-journal". SQLite finds a journal by the
    // name of its database, so the two still belong together after the move. A number is passed
    // over if any kept file bears it: with "settings.plist.found-1.new" there, "settings.plist"
    // goes to found-2 although "settings.plist.found-1" itself is free. Other names, such as
    // "notes.txt", stay.
    const Case cases[] = {
        {"an empty folder", {}, false},
        {"another copy's new town, held until that copy ends",
         {{"data.sqlite", "data.sqlite.found-1"}, {"settings.plist", "settings.plist.found-1"}},
         true},
        {"a save with its journal, drafts, and a file of the player's",
         {{"data.sqlite", "data.sqlite.found-1"},
          {"data.sqlite-journal", "data.sqlite.found-1-journal"},
          {"data.sqlite.restored", "data.sqlite.found-1.restored"},
          {"settings.plist.new", "settings.plist.found-1.new"},
          {"notes.txt", "notes.txt"}},
         false},
        {"a journal alone", {{"data.sqlite-journal", "data.sqlite.found-1-journal"}}, false},
        {"files beside others kept before",
         {{"data.sqlite-journal", "data.sqlite.found-2-journal"},
          {"data.sqlite.found-1-journal", "data.sqlite.found-1-journal"},
          {"settings.plist", "settings.plist.found-2"},
          {"settings.plist.found-1.new", "settings.plist.found-1.new"}},
         false},
    };
    for (const bool refusing : {true, false})
        for (const Case& found : cases) {
            SCOPED_TRACE(found.name);
            SCOPED_TRACE(refusing ? "renames that refuse to replace" : "links that refuse to replace");
            // Made anew in each case, so the fault ends with the case. The expected names are the
            // same in both passes, by whichever way the files are moved.
            std::optional<RenameFaults> links;
            if (!refusing)
                links.emplace();
            Troubles::destroyInstance();
            fs::remove_all(folder.path());
            fs::create_directory(folder.path());
            // Each file's text holds its own name, so the check at the end also shows that no two
            // files were swapped.
            for (const auto& [name, kept] : found.found)
                std::ofstream(folder.path() / name) << "not the game's " << name;
            if (found.heldAtFirst) {
                refusal = std::make_error_code(std::errc::resource_unavailable_try_again);
                game().addGold(1);
                look();
                const auto told = Troubles::getInstance()->takeNext();
                ASSERT_TRUE(told);
                EXPECT_EQ(told->trouble, Trouble::FolderInUse);
                // While another copy holds the folder, its file must still be there under its own
                // name and unchanged.
                EXPECT_EQ(readFile(folder.path() / found.found.front().first),
                          "not the game's " + found.found.front().first);
                refusal.clear();
            }
            game().addGold(1);
            look();
            EXPECT_EQ(log.take("is taken again"), 1);
            const DataManager inFolder;
            EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
            EXPECT_EQ(settingInFile(), 3);
            for (const auto& [name, kept] : found.found)
                EXPECT_EQ(readFile(folder.path() / kept), "not the game's " + name) << kept;
            // One notice tells where the first of them went.
            if (const auto told = Troubles::getInstance()->takeNext(); !found.found.empty()) {
                ASSERT_TRUE(told);
                EXPECT_EQ(told->trouble, Trouble::FileKeptAside);
                EXPECT_EQ(told->file, folder.path() / found.found.front().second);
            } else {
                EXPECT_FALSE(told);
            }
            EXPECT_FALSE(Troubles::getInstance()->takeNext());
        }
    EXPECT_EQ(log.take("save error"), 0);
}

// The folder that is taken stays the game's while what is in it cannot be kept aside, and is written into once it can.
TEST_F(LostFolder, WhatCannotBeKeptAsideIsNeitherWrittenIntoNorLostAndIsTriedAgainAtTheNextLook)
{
    fs::remove_all(folder.path());
    fs::create_directory(folder.path());
    std::ofstream(folder.path() / "data.sqlite") << "another's";
    std::ofstream(folder.path() / "settings.plist") << "another's";
    // The claim is counted over the whole test: the folder is taken once, and the later tries to
    // keep its files aside must not claim it again.
    const int before = claimed;
    {
        const RenameFaults immutable(EPERM);
        // Three looks here and the save after them make the four failed tries that the log is
        // checked for below.
        for (int round = 0; round < 3; ++round) {
            game().addGold(1);
            look();
        }
        // As on the way out.
        EXPECT_FALSE(game().save());
        flushSettings();
    }
    // One notice for the save and one for the settings, however often either was tried.
    const auto told = Troubles::getInstance()->takeNext();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->trouble, Trouble::NoWritingNoSave);
    EXPECT_EQ(told->file, folder.path());
    EXPECT_EQ(Troubles::getInstance()->takeNext()->trouble, Trouble::SettingsNoWriting);
    EXPECT_FALSE(Troubles::getInstance()->takeNext());
    EXPECT_EQ(readFile(folder.path() / "data.sqlite"), "another's");
    EXPECT_EQ(readFile(folder.path() / "settings.plist"), "another's");
    EXPECT_EQ(log.take("cannot keep data.sqlite aside"), 4);

    look();
    EXPECT_EQ(claimed, before + 1);
    EXPECT_EQ(log.take("cannot be made again"), 0);
    EXPECT_EQ(readFile(folder.path() / "data.sqlite.found-1"), "another's");
    EXPECT_EQ(readFile(folder.path() / "settings.plist.found-1"), "another's");
    const DataManager found;
    EXPECT_EQ(found.getSaveData(), game().getSaveData());
    EXPECT_EQ(settingInFile(), 3);
}

TEST_F(LostFolder, ASaveThatIsNotThereAsItWasWrittenIsWrittenWholeAndNeverCalledSafe)
{
    const fs::path save = folder.path() / "data.sqlite";
    // A way for the save to vanish under the game, with the notice expected, if any. `meanwhile`
    // makes a fault that lasts through the first look, and by default makes none.
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::optional<Trouble> told; // at the first look, with nothing changed meanwhile
        std::function<std::any()> meanwhile = [] { return std::any(); };
    };
    const Case cases[] = {
        {"emptied", [&] { fs::resize_file(save, 0); }, std::nullopt},
        {"removed", [&] { fs::remove(save); }, std::nullopt},
        {"removed, on a full disk", [&] { fs::remove(save); }, Trouble::DiskFullNoSave,
         [] { return std::make_shared<FullDisk>(0); }},
    };
    for (const Case& replaced : cases) {
        SCOPED_TRACE(replaced.name);
        Troubles::destroyInstance();
        // Leaves nothing unsaved, so that the write below can only come from noticing that the
        // file is not as it was.
        look();
        replaced.fault();
        {
            const std::any fault = replaced.meanwhile();
            look();
        }
        const auto told = Troubles::getInstance()->takeNext();
        // An emptied or removed save is written again without a word, since nothing is left to
        // keep aside. Only the full disk is told of.
        EXPECT_EQ(told ? std::optional(told->trouble) : std::nullopt, replaced.told);
        if (told) {
            EXPECT_EQ(told->file, folder.path());
            look();
        }
        const DataManager inFolder;
        EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        EXPECT_FALSE(fs::exists(folder.path() / "data.sqlite.found-1"));
    }
    EXPECT_EQ(log.take("the earlier save is kept"), 0);
}

// The disk fills at any moment as the save is made anew: what the game leaves of it is still its own, and is written
// whole at the next look, never kept aside as someone else's.
TEST_F(LostFolder, WhatAFailedWholeWriteLeavesIsTheGamesOwnAndIsWrittenWholeAgain)
{
    const fs::path save = folder.path() / "data.sqlite";
    int leftSomething = 0;
    // Tries failures at up to twelve different writes, in two ways. The save is removed before
    // each, so the game has to make the whole file anew.
    for (const bool cutShort : {false, true})
        for (int writes = 0; writes < 12; ++writes) {
            SCOPED_TRACE(writes);
            SCOPED_TRACE(cutShort ? "cut short" : "whole writes");
            Troubles::destroyInstance();
            fs::remove(save);
            game().addGold(1);
            {
                const FullDisk full(writes, cutShort);
                look();
                // The look had all the writes it needed, so a larger number would fail no more,
                // and the inner loop ends.
                if (!full.wasHit())
                    break;
            }
            // Counts the failures that left a file with something in it. If there were none, the
            // test would say nothing about leavings, which is what the last check guards against.
            leftSomething += fs::exists(save) && fs::file_size(save) > 0 ? 1 : 0;
            look();
            EXPECT_FALSE(fs::exists(folder.path() / "data.sqlite.found-1"));
            while (const auto told = Troubles::getInstance()->takeNext())
                EXPECT_NE(told->trouble, Trouble::FileKeptAside);
            const DataManager inFolder;
            EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
        }
    EXPECT_GT(leftSomething, 0);
}

// Anything put where the save goes while the game holds the town is kept aside as it was, at the next look or at the
// last save, and the town is written whole into a file of its own: never into the other, nor over it.
TEST_F(LostFolder, WhateverIsPutWhereTheSaveGoesIsKeptAsideWholeAndTheTownWrittenAfresh)
{
    const fs::path save = folder.path() / "data.sqlite";
    // Another town's save of the very same size, as a backup of the player's would be.
    look();
    // Changes two values and leaves the file's size as it was, which is asserted below, so size
    // alone cannot tell this town from the game's.
    const fs::path other = anotherTown("UPDATE params SET value = '4' WHERE key = '_rabitNum'; "
                                       "UPDATE params SET value = '77777' WHERE key = '_coin'");
    const std::string otherTown = readFile(other).value_or("");
    ASSERT_EQ(otherTown.size(), fs::file_size(save));
    std::filesystem::remove(other);
    // Opening for both reading and writing does not empty the file, so the bytes change in the
    // same file on disk. The case that moves a file over the save puts another file in its place
    // instead.
    const auto inPlace = [&save](std::string_view bytes) {
        std::ofstream(save, std::ios::binary | std::ios::in | std::ios::out) << bytes; // the same file, rewritten
    };

    struct Case {
        const char* name;
        std::function<void()> put;
        std::function<void(const fs::path& kept)> check;
    };
    const auto keptAsPut = [](const std::string& bytes) {
        return [bytes](const fs::path& kept) { EXPECT_TRUE(readFile(kept) == bytes); };
    };
    const Case cases[] = {
        {"another town's save moved over it",
         [&] {
             ASSERT_TRUE(writeFileAtomically(folder.path() / "x", otherTown));
             fs::rename(folder.path() / "x", save);
         },
         keptAsPut(otherTown)},
        {"another town's save copied over it in place", [&] { inPlace(otherTown); }, keptAsPut(otherTown)},
        {"the save cut short", [&] { fs::resize_file(save, 3072); },
         [](const fs::path& kept) { EXPECT_EQ(fs::file_size(kept), 3072); }},
        {"a folder",
         [&] {
             fs::remove(save);
             fs::create_directories(save / "inside");
         },
         [](const fs::path& kept) { EXPECT_TRUE(fs::is_directory(kept / "inside")); }},
        {"a letter", [&] { ASSERT_TRUE(writeFileAtomically(save, "a letter")); }, keptAsPut("a letter")},
    };
    enum class Then { Look, LastSave };
    // Goes on through all the cases, since the kept files stay in the folder: the first case makes
    // found-1 at the look and found-2 at the last save, and five cases end at found-10.
    for (int number = 1; const Case& put : cases) {
        for (const Then then : {Then::Look, Then::LastSave}) {
            SCOPED_TRACE(put.name);
            SCOPED_TRACE(then == Then::Look ? "look" : "last save");
            Troubles::destroyInstance();
            look();
            put.put();
            game().addGold(1);
            if (then == Then::Look) {
                look();
            } else {
                EXPECT_TRUE(game().save());
            }
            const fs::path kept = folder.path() / fmt::format("data.sqlite.found-{}", number++);
            const auto told = Troubles::getInstance()->takeNext();
            ASSERT_TRUE(told);
            EXPECT_EQ(told->trouble, Trouble::FileKeptAside);
            EXPECT_EQ(told->file, kept);
            put.check(kept);
            const DataManager inFolder;
            EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
        }
    }
    EXPECT_EQ(log.take("save error"), 0);
}

// A journal of another town's that was left beside the save, by a program that ended in the middle of a write, is
// played back into the file as the game begins its next write: what that makes of the file is kept aside, and never
// mixed into the town.
TEST_F(LostFolder, AJournalThatAnotherProgramLeftBesideTheSaveNeverMixesItsTownIntoTheGames)
{
    const fs::path save = folder.path() / "data.sqlite";
    look();
    const fs::path other = anotherTown(
        "UPDATE params SET value = '2' WHERE key = '_currentLv'; INSERT INTO params VALUES ('_stray', '1')");
    // The write has to be broken off by a process that really ends. Within this process the
    // connection would be closed in order, and SQLite would then undo the write and remove the
    // journal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sql::Connection town(other, SaveStore::password());
        // With room for a single page, SQLite has to write changed pages into the file before the
        // commit. The journal must be complete on disk by then, so the next program to open a
        // database of that name plays it back.
        town.execute("PRAGMA cache_size = 1; BEGIN; UPDATE params SET value = value || '0'");
        _exit(0); // with the write not ended, and its journal left
    }
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(other.string() + "-journal"));
    // SQLite goes by the name alone, so under this name the other town's journal is taken for the
    // save's.
    fs::rename(other.string() + "-journal", save.string() + "-journal");
    fs::remove(other);

    game().addGold(1);
    look();
    const auto told = Troubles::getInstance()->takeNext();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->trouble, Trouble::FileKeptAside);
    EXPECT_EQ(told->file, folder.path() / "data.sqlite.found-1");
    EXPECT_EQ(log.take("holds other values"), 1);
    const DataManager inFolder;
    EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
    // Asks the file itself for the row that only the other town had, besides comparing the town
    // that was read from it.
    sql::Connection saved(save, SaveStore::password());
    EXPECT_FALSE(sql::Statement(saved, "SELECT 1 FROM params WHERE key = '_stray'").nextRow());
}

// A backup tool's second link, other permissions or a touch leave the bytes as the game wrote them.
TEST_F(LostFolder, ASaveWhoseEntryAloneChangedIsStillTheGames)
{
    const fs::path save = folder.path() / "data.sqlite";
    // The last change puts a different file with the same bytes in the place of the save, so
    // neither the file's identity nor its times may decide whose it is.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a second link", [&] { fs::create_hard_link(save, folder.path().string() + ".link"); }},
        {"other permissions", [&] { fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write); }},
        {"touched", [&] { fs::last_write_time(save, fs::file_time_type::clock::now()); }},
        {"copied back",
         [&] {
             fs::copy_file(save, folder.path() / "x");
             fs::rename(folder.path() / "x", save);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        look();
        change();
        game().addGold(1);
        look();
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        EXPECT_FALSE(fs::exists(folder.path() / "data.sqlite.found-1"));
        const DataManager inFolder;
        EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
    }
    fs::remove(folder.path().string() + ".link");
}

// The folder may go between the look that finds it there and the write of the settings into it.
TEST_F(LostFolder, AFolderThatGoesAsTheSettingsAreWrittenIsMadeAgainAtOnceAndNotToldOf)
{
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"removed", [this] { fs::remove_all(folder.path()); }},
        {"renamed", [this] { fs::rename(folder.path(), moved); }},
    };
    // Goes up before each use, so the two losses write 5 and 6 and an older file could not pass
    // for the new one.
    for (int level = 4; const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        settings.set(kSetting, ++level);
        {
            // The settings go through a draft first, and the loss is set for the moment when that
            // is opened, after the game has found the folder there.
            const OnOpeningPlainFile draft("settings.plist.new", lose);
            flushSettings();
            ASSERT_TRUE(draft.happened());
        }
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        EXPECT_EQ(settingInFile(), level);
        look();
        const DataManager inFolder;
        EXPECT_EQ(inFolder.getSaveData(), game().getSaveData());
        fs::remove_all(moved);
    }
}

// Settings that could not be read are kept from being written over only while that file stands in that folder.
TEST_F(SaveFaults, SettingsThatCouldNotBeReadAreWrittenIntoAFolderMadeAgain)
{
    const fs::path path = folder.path() / engine::Settings::kFileName;
    buildMiddlingTown();
    game().save();
    // A folder under the file's name cannot be read as settings. It must be there before the
    // Settings object is made, which is when the reading fails, so this test makes its own object
    // and does not use LostFolder's.
    fs::create_directory(path);
    engine::Settings settings;
    EXPECT_EQ(log.take("cannot read"), 1);
    EXPECT_FALSE(settings.mayWrite());
    settings.set("keyse", 2);
    EXPECT_FALSE(settings.flush());
    EXPECT_TRUE(fs::is_directory(path));

    fs::remove_all(folder.path());
    clock.advance(DataManager::kSaveEvery);
    // No flush is called here: the look that makes the folder again must also write the settings,
    // with the value that was set while writing was barred.
    game().saveChanges();
    EXPECT_TRUE(settings.mayWrite());
    const engine::Value written = engine::parsePlist(readFile(path).value_or(""));
    ASSERT_TRUE(written.is<engine::Value::Dictionary>());
    EXPECT_EQ(written["keyse"].asInt(), 2);
}

// A power cut soon after would otherwise lose the new folder with the whole town, since the old one is gone.
TEST_F(LostFolder, AFolderMadeAgainLastsThroughAPowerCutBeforeTheTownCountsAsSaved)
{
    fs::remove_all(folder.path());
    // Made before the look so that it can note the syncs. On POSIX systems a new entry is sure to
    // outlast a power cut only once the folder that holds it has been synced, so the data folder
    // is looked for in its parent and the two files in the data folder.
    const SyncedFolders synced;
    look();
    EXPECT_EQ(log.take("is made again"), 1);
    // Each entry was made to last by the time that the look returned with the town saved.
    EXPECT_TRUE(synced.madeLast(folder.path().parent_path().string(), folder.path().filename().string()));
    EXPECT_TRUE(synced.madeLast(folder.path().string(), "data.sqlite"));
    EXPECT_TRUE(synced.madeLast(folder.path().string(), "settings.plist"));
}

// Another program reads the save for a moment as the player closes the game, soon after a save that met a lock.
TEST_F(SaveFaults, TheSaveOnTheWayOutWaitsForAReaderAlsoAfterAFailedSave)
{
    const fs::path save = DataManager::getDbPath();
    buildMiddlingTown();
    ASSERT_TRUE(game().save());
    {
        // The exclusive lock makes the periodic save fail. It goes with the connection at the end
        // of the block.
        sql::Connection other(save, SaveStore::password());
        other.execute("BEGIN EXCLUSIVE");
        game().addGold(1);
        clock.advance(DataManager::kSaveEvery);
        game().saveChanges();
    }
    EXPECT_EQ(log.take("save error"), 1);
    game().addGold(1);
    // Lets the save begin only when the reader has its lock; otherwise the save could be over
    // before the two ever met.
    std::promise<void> reading;
    std::thread reader([&save, &reading] {
        sql::Connection other(save, SaveStore::password());
        // Reading inside a transaction keeps SQLite's shared lock until the COMMIT, and a writer
        // cannot finish while it is held.
        other.execute("BEGIN; SELECT count(*) FROM params;");
        reading.set_value();
        // The reader lets go after a third of the time that a connection waits for a lock, so a
        // save that waits in full gets through, and one that gives up early after the failure
        // above does not.
        std::this_thread::sleep_for(sql::Connection::kLockWait / 3);
        other.execute("COMMIT");
    });
    reading.get_future().wait();
    EXPECT_TRUE(game().save());
    reader.join();
    const auto gold = game().getGold();
    restart();
    EXPECT_EQ(game().getGold(), gold);
}

TEST_F(SaveFaults, AFailureToReadThatIsNoDamageSetsNothingAsideAndBarsSavingForTheRun)
{
    buildMiddlingTown();
    game().save();
    // The game must have no instance here, so that the first call of game() inside the block is
    // the one that reads the save through the fault.
    DataManager::destroyInstance();
    const fs::path save = DataManager::getDbPath();
    const auto before = readFile(save);
    const std::tuple<BrokenFiles::Call, int> faults[] = {
        {BrokenFiles::Call::Open, EACCES}, {BrokenFiles::Call::Open, EIO}, {BrokenFiles::Call::Read, EIO}};

    for (const auto& [call, error] : faults) {
        SCOPED_TRACE(error);
        Troubles::destroyInstance();
        {
            const BrokenFiles broken(call, "data.sqlite", error);
            EXPECT_EQ(game().getCurrentLv(), 1);
        }
        EXPECT_FALSE(game().isSaveBusy());
        EXPECT_EQ(log.take("cannot read the save"), 1);
        // The fault has gone by now, and still this run may not save: it never saw the town on
        // disk, and would write a new one over it.
        buildFreshTown();
        EXPECT_FALSE(game().save());
        EXPECT_EQ(log.take("not saving over"), 1);
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, Trouble::SavingBarred);
        EXPECT_EQ(told->file, save);
        EXPECT_TRUE(readFile(save) == before);
        // Just the save is in the folder: no copy set aside, and no journal or draft left.
        EXPECT_EQ(std::distance(fs::directory_iterator(save.parent_path()), {}), 1);

        // The bar ends with the run, and the next start reads the town as it was.
        restart();
        EXPECT_EQ(game().getCurrentLv(), 12);
        DataManager::destroyInstance();
    }
}

TEST_F(SaveFaults, SavingResumesWhenThereIsRoomAgain)
{
    {
        const FullDisk disk(0);
        buildFullTown();
        game().save();
    }
    // Nothing has changed since the failed save, so the game must still know that the town is
    // unwritten.
    game().save();
    restart();
    EXPECT_EQ(game().getRabitNum(), 40);
}

TEST_F(SaveFaults, AKillAtAnyMomentLeavesOneWholeSave)
{
    buildFullTown();
    // The shortest of ten rounds with their saves, used below to spread the kills over the child's
    // work at whatever speed the machine has.
    auto saveTime = std::chrono::steady_clock::duration::max();
    repeat(10, [&] {
        const auto start = std::chrono::steady_clock::now();
        playRound();
        game().save();
        saveTime = std::min(saveTime, std::chrono::steady_clock::now() - start);
    });

    int undone = 0;
    int advanced = 0;
    for (int kills = 0; kills < 200; ++kills) {
        // The child starts with a copy of the parent's town, so both go through the same states as
        // they play rounds.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // it must not outlive a test that is stopped
            for (;;) {
                playRound();
                game().save();
            }
        }
        // Waits from 0 to 5.99 times the measured time: a roll of 250 gives two and a half. Kills
        // so fall before the first save, within one and between two.
        std::this_thread::sleep_for(saveTime * roll(600) / 100);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Read before any connection opens the file. If a write was cut off, SQLite undoes it from
        // the journal when the save is next read, and the changed bytes are counted below as a
        // half-written file undone.
        const auto left = readFile(game().getDbPath());

        // Play the rounds that the child managed to save, and compare with what a new start finds.
        const DataManager found;
        undone += readFile(game().getDbPath()) != left ? 1 : 0;
        advanced += found.getGold() > game().getGold() ? 1 : 0;
        // Gold tells how many rounds the child saved. Replaying them here gives the town that the
        // file must hold in full, and a file with parts of two rounds could not match it.
        while (game().getGold() < found.getGold())
            playRound();
        ASSERT_EQ(found.getSaveData(), game().getSaveData()) << "after kill " << kills;
        // The game goes on in the child's place, and knows the file as the child left it.
        restart();
    }
    RecordProperty("halfWrittenFilesUndone", undone);
    RecordProperty("killsAfterAWholeSave", advanced);
    // Makes sure that the kills met some work: either a write that had to be undone or a save that
    // moved the town on.
    EXPECT_GT(undone + advanced, 0) << "no child lived long enough to write";
}

TEST_F(SaveFaults, GarbledValuesAlwaysReadAsAStateThatNeedsNoRepair)
{
    buildFullTown();
    const auto sound = game().getSaveData();
    // Goes through the reading code alone, with no file, which leaves time for a thousand rounds.
    const auto read = [](const std::vector<keyValue>& pairs) {
        StringMap<std::string> rows;
        for (const auto& [key, value] : pairs)
            rows[key] = value;
        return saveFormat::read(rows, Utils::todayUtc());
    };
    for (int round = 0; round < 1000; ++round) {
        // The first reading may repair as much as it likes. What it writes must then read without
        // repair and write out the same again, or a town would go on changing from start to start.
        const auto mended = saveFormat::write(read(garbled(sound)).state, Utils::todayUtc());
        log.take("repair"); // a failure should show only the second reading's log
        const auto again = read(mended);
        ASSERT_FALSE(again.repaired) << round;
        ASSERT_EQ(saveFormat::write(again.state, Utils::todayUtc()), mended) << round;
    }
}

TEST_F(SaveFaults, EveryRuleCopesWithAGarbledSave)
{
    buildFullTown();
    const auto sound = game().getSaveData();
    for (int round = 0; round < 200 && !HasFailure(); ++round) {
        endTutorial();
        // Starts from the sound list each time, so the damage does not pile up, and goes through
        // the real file and a restart.
        game().save(garbled(sound));
        restart();
        playEverything();
    }
}

TEST_F(SaveFaults, ADamagedBackupIsRefused)
{
    buildFullTown();
    game().save();
    const std::string own = game().base64Encode();
    for (int round = 0; round < 200; ++round) {
        // Decoded afresh in each round, so each backup has just one kind of damage.
        std::string bytes = base64::decode(own).value_or("");
        const int at = roll(static_cast<int>(bytes.size()));
        switch (round % 4) {
        case 0:
            // Flipping one bit always changes the byte, so no round passes on an undamaged copy.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << roll(8)));
            break;
        case 1:
            // The position lies below the size, so at least one byte is cut off, and at 0 nothing
            // is left.
            bytes.resize(at);
            break;
        case 2:
            bytes.erase(at, 1 + roll(2000));
            break;
        default:
            // Rounds the position down to a multiple of 1024 and writes zeros from there: 5000
            // gives 4096, so bytes 4096 to 5119 are lost.
            bytes.replace(at / 1024 * 1024UL, 1024, 1024, '\0');
            break; // a lost page
        }
        EXPECT_FALSE(game().cloudLoad(base64::encode(bytes))) << round;
        // The refused backup must also leave the running town untouched, so its own backup still
        // comes out the same.
        ASSERT_TRUE(game().base64Encode() == own) << round;
    }
}

} // namespace
} // namespace test
