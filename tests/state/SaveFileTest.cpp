/*
 * Runs the game against real encrypted save files and checks what is on the device afterwards. A
 * test puts a file in place through the game, the sqlcipher shell or raw bytes, lets the next
 * game() call load it, then looks at the state, the log, the Troubles queue and the number of
 * files. The instance is destroyed before a file's bytes are replaced, and a restart follows a
 * save, so that the values come from the file and not from memory.
 */
#include "engine/core/Base64.h"
#include "state/EventNames.h"
#include "state/SaveStore.h"
#include "state/Troubles.h"
#include "tests/state/StateFixture.h"
#include "tests/support/Process.h"

namespace test {
namespace {
namespace fs = std::filesystem;

class SaveFile : public StateFixture {
protected:
    fs::path path() const { return folder.path() / "data.sqlite"; }
    // A file that cannot be read gives the text "none", so a comparison with real bytes fails
    // instead of throwing.
    std::string bytesOf(std::string_view suffix = "") const { return readFile(path().concat(suffix)).value_or("none"); }
    void overwrite(std::string_view bytes) const { ASSERT_TRUE(writeFileAtomically(path(), bytes)); }
    auto fileCount() const { return std::distance(fs::directory_iterator(folder.path()), {}); }

    // What SQLCipher's own shell prints for the script.
    std::string shell(std::string_view script, std::string_view password = SaveStore::password()) const
    {
        // The key must be set before any statement touches the database, so it leads the script in
        // the same run. It stands between single quotes, so a password given here may not contain
        // one.
        Process sqlcipher({"sqlcipher", path().string(), fmt::format("PRAGMA key='{}'; {}", password, script)});
        EXPECT_EQ(sqlcipher.wait(), 0);
        return sqlcipher.output();
    }

    // The bytes of a saved middling town. The device is left without a save.
    std::string makeSave() const
    {
        buildMiddlingTown();
        game().save();
        // The instance goes before the bytes are read, so that no open connection still holds the
        // file.
        DataManager::destroyInstance();
        std::string bytes = bytesOf();
        fs::remove(path());
        return bytes;
    }
};

TEST_F(SaveFile, TheFirstStartStoresEveryDefaultAndTheTutorialSavesNothing)
{
    EXPECT_EQ(game().getCurrentLv(), 1);
    EXPECT_EQ(shell("SELECT count(*), count(DISTINCT key) FROM params;"
                    "SELECT value FROM params WHERE key IN ('_pickupIndex', '_bgNo', '_rabits_int_values_0');"),
              "135|135\n0\n0\n0\n");
    const std::string fresh = bytesOf();
    // Key names are stored as text, so finding one in the raw bytes would mean that the file is
    // not encrypted.
    EXPECT_THAT(fresh, testing::Not(testing::HasSubstr("_coin")));

    // After 25 steps the tutorial is still running, so save() leaves the file alone and the five
    // coins are lost with the instance.
    repeat(25, [] { game().incTutorialState(); });
    game().addCoin(5);
    game().save();
    restart();
    EXPECT_EQ(game().getCoin(), 0);
    EXPECT_EQ(bytesOf(), fresh);
}

TEST_F(SaveFile, AFullTownSurvivesARestart)
{
    buildFullTown();
    game().addCoin(powerOfTen(30) - game().getCoin());
    game().cheatAllMail();
    game().setReceivedDailyMission(kMissionTap, 1);
    const auto before = game().getSaveData();
    game().save();
    restart();
    EXPECT_EQ(game().getSaveData(), before);
    // The 135 default rows already hold one end mark for towers and one for rabbits, so 30 towers
    // and 40 rabbits add just one row each: 205.
    EXPECT_EQ(before.size(), 135 + 30 + 40);
    EXPECT_EQ(game().getCoin(), powerOfTen(30));
    EXPECT_EQ(game().getWorkerRabits().size(), 40);
    EXPECT_EQ(game().getHasBuillTypeNum(), 36);

    // The last tower's row outlives it, behind the new end mark.
    for (const int site : {kFirstSite, game().getAllBuillStruct().back().pos})
        game().deleteBuilding(site);
    game().save();
    // The 28 towers left fill rows 0 to 27 and the end mark moves to row 28. Row 29 still holds
    // its old tower, and loading must stop before it.
    EXPECT_NE(shell("SELECT value FROM params WHERE key = '_building_int_values_29';"), "-1\n");
    restart();
    EXPECT_EQ(game().getBuillNum(), 28);
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(SaveFile, SingleKeysAreWrittenAndReadInPlace)
{
    endTutorial();
    game().save();
    // The apostrophe would break a statement that had the key pasted into it. The repeated key
    // must end as one row with the later value.
    game().save({{"_gold", "7"}, {"it's new", "1"}, {"it's new", "2"}});
    EXPECT_EQ(game().getSqliteValue("_gold", "0", "params"), "7");
    EXPECT_EQ(game().getSqliteValue("_tutorialState", "", "params"), std::to_string(game().getTutorialState()));
    EXPECT_EQ(game().getSqliteValue("other", "3", "params"), "3");
    EXPECT_EQ(game().getSqliteValue("_gold", "0", "params; --"), "");
    // Rows past 135 were added after the first start. "other" is among them because reading an
    // absent key stores the default it was given; "_gold" is not, because it was updated in place.
    EXPECT_EQ(shell("SELECT * FROM params WHERE rowid > 135;"), "it's new|2\nother|3\n");
}

TEST_F(SaveFile, ASaveWrittenWithTheShellLoadsAndIsCopiedOnceIfItNeedsRepair)
{
    shell("CREATE TABLE params (key TEXT NOT NULL, value TEXT NOT NULL); INSERT INTO params VALUES ('_coin', '12'),"
          "('_languageType', '9'), ('_rabits_int_values_0', '99_1_0_0'), ('_rabits_int_values_1', '12_5_23_1');");
    const std::string original = bytesOf();
    EXPECT_EQ(game().getCoin(), 12);
    EXPECT_EQ(game().getLanguageType(), kLanguageJapanese);
    EXPECT_THAT(numbersOf(game().getRabits()), ElementsAre(12));
    EXPECT_EQ(bytesOf(".before-repair-1"), original);

    restart();
    const auto filesSoFar = fileCount();
    restart();
    EXPECT_EQ(fileCount(), filesSoFar);
}

TEST_F(SaveFile, AnEmptyFileGetsTheTable)
{
    DataManager::destroyInstance();
    overwrite("");
    buildFreshTown();
    game().save();
    restart();
    EXPECT_EQ(game().getCurrentLv(), 2);
    EXPECT_EQ(fileCount(), 1);
    EXPECT_FALSE(Troubles::getInstance()->takeNext());
}

TEST_F(SaveFile, EveryFileThatIsNotEmptyAndNotASaveIsKeptAndANewGameStarts)
{
    const std::string sound = makeSave();
    std::string flipped = sound;
    flipped[flipped.size() - 100] ^= 1;
    shell("CREATE TABLE params (key, value);", "another password");
    const std::string otherPassword = bytesOf();
    // Otherwise the shell would meet the file with the other password and fail to open it with the
    // usual one.
    fs::remove(path());
    shell("CREATE TABLE other (x);");
    const std::string withoutTable = bytesOf();
    const std::string cases[] = {otherPassword, "just some text", flipped, sound.substr(0, sound.size() / 2),
                                 "x",           withoutTable};

    for (int number = 1; const std::string& bytes : cases) {
        SCOPED_TRACE(number);
        DataManager::destroyInstance();
        // Drops what the case before reported, so that exactly one trouble can be expected below.
        Troubles::destroyInstance();
        overwrite(bytes);
        EXPECT_EQ(game().getCurrentLv(), 1);
        EXPECT_EQ(log.take(SaveStore::password()), 0);
        EXPECT_EQ(log.take("damaged or has another password"), 1);
        // Files kept from earlier cases stay in the folder, so the number rises with each case and
        // the sixth file ends in ".unreadable-6".
        const fs::path kept = path().concat(fmt::format(".unreadable-{}", number++));
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, Trouble::SaveKeptAside);
        EXPECT_EQ(told->file, kept);
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        buildFreshTown();
        EXPECT_TRUE(game().save());
        restart();
        EXPECT_EQ(game().getCurrentLv(), 2);
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(readFile(kept) == bytes);
    }
}

TEST_F(SaveFile, ALockedFileIsWaitedForAndNeverSavedOverMeanwhile)
{
    const std::string sound = makeSave();
    overwrite(sound);
    {
        sql::Connection other(path(), SaveStore::password());
        // An exclusive lock shuts out readers too, so the game can neither load nor save until the
        // block ends and this connection closes.
        other.execute("BEGIN EXCLUSIVE");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(game().getCurrentLv(), 1);
        EXPECT_TRUE(game().isSaveBusy());
        buildFreshTown();
        EXPECT_FALSE(game().save());
        // Only the first try waits for the lock, so that the frames go on while the game waits.
        game().load();
        EXPECT_TRUE(game().isSaveBusy());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
    }
    EXPECT_EQ(log.take("is locked by another program"), 1);
    EXPECT_EQ(log.take("not saving over"), 1);
    EXPECT_FALSE(Troubles::getInstance()->takeNext());
    EXPECT_TRUE(bytesOf() == sound);
    EXPECT_EQ(fileCount(), 1);

    game().load();
    EXPECT_FALSE(game().isSaveBusy());
    EXPECT_EQ(game().getCurrentLv(), 12);
    game().addCoin(1);
    EXPECT_TRUE(game().save());
}

// The file decrypts and has a params table, only with other columns, so it does not count as
// damaged. The game starts from defaults, leaves the file where it is and reports that saving is
// barred.
TEST_F(SaveFile, ATableOfAnotherShapeIsNeitherKeptAsideNorWrittenOver)
{
    shell("CREATE TABLE params (name TEXT, number INTEGER); INSERT INTO params VALUES ('_coin', 12);");
    const std::string other = bytesOf();
    EXPECT_EQ(game().getCoin(), 0);
    EXPECT_EQ(log.take("cannot read the save"), 1);
    buildFreshTown();
    EXPECT_FALSE(game().save());
    EXPECT_EQ(log.take("not saving over"), 1);
    EXPECT_EQ(Troubles::getInstance()->takeNext()->trouble, Trouble::SavingBarred);
    EXPECT_TRUE(bytesOf() == other);
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(SaveFile, ASaveThatIsDeletedDuringPlayComesBack)
{
    buildFreshTown();
    game().save();
    // Nothing changes between the two saves, so save() has to notice that the file is gone and
    // write the whole state again.
    fs::remove(path());
    game().save();
    restart();
    EXPECT_EQ(game().getCurrentLv(), 2);
}

TEST_F(SaveFile, RestoringReplacesTheSaveOnlyWithOneThatOpens)
{
    const std::string middling = makeSave();
    shell("CREATE TABLE other (x);");
    const std::string withoutTable = bytesOf();
    fs::remove(path());
    buildFreshTown();
    game().save();
    const std::string own = game().base64Encode();

    int restores = 0;
    // The new save is already loaded when the event arrives. The listener then destroys the
    // instance whose cloudLoad is still running, so that call may not touch its members
    // afterwards.
    const Listener listener = listen(event::kCloudLoadSuccees, [&restores] {
        EXPECT_EQ(game().getCurrentLv(), 12);
        DataManager::destroyInstance();
        ++restores;
    });
    // The last text comes closest: it decodes to a database with the right password that lacks
    // only the params table.
    for (const std::string& text :
         {std::string(), std::string("?"), base64::encode("text"), base64::encode(withoutTable)}) {
        EXPECT_FALSE(game().cloudLoad(text));
        EXPECT_TRUE(game().base64Encode() == own);
    }
    EXPECT_EQ(restores, 0);

    EXPECT_TRUE(game().cloudLoad(base64::encode(middling)));
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(game().getCurrentLv(), 12);
    EXPECT_TRUE(bytesOf() == middling);
    EXPECT_EQ(fileCount(), 1);
}

} // namespace
} // namespace test
