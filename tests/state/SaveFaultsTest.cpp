#include "engine/core/Base64.h"
#include "state/SaveFormat.h"
#include "state/SaveStore.h"
#include "tests/state/StateFixture.h"
#include "tests/towns/QuickKeys.h"

#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <csignal>
#include <fcntl.h>
#include <thread>

namespace test {
namespace {
namespace fs = std::filesystem;

// While it exists, the database's writes fail for want of space once `writesLeft` of them have been made.
class FullDisk {
public:
    explicit FullDisk(int writesLeft)
    {
        _writesLeft = writesLeft;
        // Which of these the library calls depends on how it was built.
        replace("write", reinterpret_cast<sqlite3_syscall_ptr>(limitedWrite));
        replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(limitedWriteAt));
        replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(limitedWriteAt));
    }
    ~FullDisk() { replace(nullptr, nullptr); }

    bool wasHit() const { return _writesLeft < 0; }

private:
    static void replace(const char* name, sqlite3_syscall_ptr call)
    {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, name, call);
    }

    static bool refuses()
    {
        if (--_writesLeft >= 0)
            return false;
        errno = ENOSPC;
        return true;
    }

    static ssize_t limitedWrite(int file, const void* bytes, size_t size)
    {
        return refuses() ? -1 : write(file, bytes, size);
    }

    static ssize_t limitedWriteAt(int file, const void* bytes, size_t size, off_t offset)
    {
        return refuses() ? -1 : pwrite(file, bytes, size, offset);
    }

    static inline int _writesLeft = 0;
};

// While it exists, the database's files whose names end in `suffix` cannot be opened; or no file can be read, or none
// written.
class BrokenFiles {
public:
    enum class Call { Open, Read, Write };

    BrokenFiles(Call call, std::string suffix, int error)
    {
        _suffix = std::move(suffix);
        _error = error;
        if (call == Call::Open) {
            replace("open", reinterpret_cast<sqlite3_syscall_ptr>(refusedOpen));
        } else if (call == Call::Write) {
            replace("write", reinterpret_cast<sqlite3_syscall_ptr>(failedWrite));
            replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(failedWriteAt));
            replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(failedWriteAt));
        } else {
            replace("read", reinterpret_cast<sqlite3_syscall_ptr>(failedRead));
            replace("pread", reinterpret_cast<sqlite3_syscall_ptr>(failedReadAt));
            replace("pread64", reinterpret_cast<sqlite3_syscall_ptr>(failedReadAt));
        }
    }
    ~BrokenFiles() { replace(nullptr, nullptr); }

private:
    static void replace(const char* name, sqlite3_syscall_ptr call)
    {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, name, call);
    }

    static int refusedOpen(const char* path, int flags, int mode)
    {
        if (std::string_view(path).ends_with(_suffix)) {
            errno = _error;
            return -1;
        }
        return open(path, flags, mode);
    }

    static ssize_t failedWrite(int, const void*, size_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedWriteAt(int, const void*, size_t, off_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedRead(int, void*, size_t)
    {
        errno = _error;
        return -1;
    }

    static ssize_t failedReadAt(int, void*, size_t, off_t)
    {
        errno = _error;
        return -1;
    }

    static inline std::string _suffix;
    static inline int _error = 0;
};

class SaveFaults : public StateFixture {
protected:
    // Changes rows at both ends of the table and between them, and the length of a list.
    void playRound()
    {
        game().addGold(1);
        game().addDailyMissionValue(kMissionTap);
        game().lvupRabit(39);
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
        for (const BuillStruct& buill : game().getAllBuillStruct()) {
            EXPECT_GE(game().getIncome(buill.pos), 0);
            EXPECT_GE(game().getMaxIncomeTime(buill.pos), 0);
            EXPECT_GT(game().getBuillLvupCoin(buill.lv), 0);
            EXPECT_EQ(std::ssize(game().getWorkerRabits(buill.pos)), game().getWorkerNum(buill.pos));
        }
        for (const RabitStruct& rabit : game().getRabits())
            EXPECT_GT(game().getRabitLvupCoin(rabit.no), 0);
        EXPECT_EQ(std::ssize(game().getWorkerRabits()) + std::ssize(game().getNonWorkerRabits()), game().getRabitNum());
        for (int rank = 0; rank < 3; ++rank)
            EXPECT_NE(game().getRabitDataStruct(game().gacha(rank)).no, kNone);
        if (game().canReceiveMail()) {
            EXPECT_EQ(game().receiveMail().size(), 2);
        }
        for (const int percent : {game().getPopulationPer(), game().getFeverPer()})
            EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
        EXPECT_GE(std::min({game().getNewsBonus(), game().getSpecialBonus(), game().getRabitLvupReward()}), 0);
        game().spawnRelationship();
        game().startFeverTime();
        game().receiveLoginBonus();
        game().hasAchievementReward();
        game().canSpwnFriend();
    }

    // Garbles one piece of the text, or all of it.
    static void garble(std::string& text)
    {
        static const std::vector<std::string> kScraps{"",       "_",          "-",           "0",
                                                      "-1",     "2",          "39",          "40",
                                                      "77",     "100000",     "nan",         "inf",
                                                      "1e308",  "2147483647", "-2147483648", "0x1F",
                                                      "\xFF%s", "9999999999", "08",          std::string(400, '9')};
        const std::string& scrap = kScraps[roll(static_cast<int>(kScraps.size()))];
        const std::size_t start = text.empty() ? 0 : text.rfind('_', roll(static_cast<int>(text.size()))) + 1;
        if (roll(5) == 0)
            text = scrap;
        else
            text.replace(start, text.find('_', start) - start, scrap);
    }

    static std::vector<keyValue> garbled(std::vector<keyValue> pairs)
    {
        repeat(1 + roll(80), [&pairs] { garble(pairs[roll(static_cast<int>(pairs.size()))].value); });
        return pairs;
    }

    QuickKeys quickKeys;
};

TEST_F(SaveFaults, AFullDiskAtAnyWriteLeavesTheEarlierSaveWhole)
{
    buildFullTown();
    game().save();
    const auto earlier = game().getSaveData();
    int writes = 0;
    for (bool failed = true; failed; ++writes) {
        playRound();
        const auto later = game().getSaveData();
        {
            const FullDisk disk(writes);
            game().save();
            failed = disk.wasHit();
        }
        EXPECT_EQ(log.take("save error"), failed ? 1 : 0);
        restart();
        ASSERT_EQ(game().getSaveData(), failed ? earlier : later) << "after " << writes << " writes";
    }
    EXPECT_GT(writes, 10);
}

TEST_F(SaveFaults, EachKindOfFailedSaveIsToldOnceAndTheNextSaveMayStillSucceed)
{
    struct Case {
        Trouble told;
        std::function<std::any()> fault;
    };
    const fs::path save = DataManager::getDbPath();
    const Case cases[] = {
        {Trouble::DiskFull, [] { return std::make_shared<FullDisk>(0); }},
        {Trouble::NoWriting, [] { return std::make_shared<BrokenFiles>(BrokenFiles::Call::Open, "-journal", EROFS); }},
        {Trouble::SaveInUse,
         [&save] {
             auto other = std::make_shared<sql::Connection>(save, SaveStore::password());
             other->execute("BEGIN IMMEDIATE; UPDATE params SET value = '1' WHERE key = '_gold'");
             return other;
         }},
        {Trouble::WriteFailed, [] { return std::make_shared<BrokenFiles>(BrokenFiles::Call::Write, "", EIO); }},
    };
    buildFreshTown();
    for (const Case& trouble : cases) {
        Troubles::destroyInstance();
        {
            const std::any fault = trouble.fault();
            for (int gold = 1; gold <= 2; ++gold) {
                game().addGold(1);
                EXPECT_FALSE(game().save());
            }
        }
        EXPECT_EQ(log.take("save error"), 2);
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, trouble.told);
        EXPECT_EQ(told->file, save.parent_path());
        EXPECT_FALSE(Troubles::getInstance()->takeNext());
        EXPECT_TRUE(game().save());
    }
    const auto gold = game().getGold();
    restart();
    EXPECT_EQ(game().getGold(), gold);
}

TEST_F(SaveFaults, AFailureToReadThatIsNoDamageSetsNothingAsideAndBarsSavingForTheRun)
{
    buildMiddlingTown();
    game().save();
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
        buildFreshTown();
        EXPECT_FALSE(game().save());
        EXPECT_EQ(log.take("not saving over"), 1);
        const auto told = Troubles::getInstance()->takeNext();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->trouble, Trouble::SavingBarred);
        EXPECT_EQ(told->file, save);
        EXPECT_TRUE(readFile(save) == before);
        EXPECT_EQ(std::distance(fs::directory_iterator(save.parent_path()), {}), 1);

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
    game().save();
    restart();
    EXPECT_EQ(game().getRabitNum(), 40);
}

TEST_F(SaveFaults, AKillAtAnyMomentLeavesOneWholeSave)
{
    buildFullTown();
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
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // it must not outlive a test that is stopped
            for (;;) {
                playRound();
                game().save();
            }
        }
        std::this_thread::sleep_for(saveTime * roll(600) / 100);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const auto left = readFile(game().getDbPath());

        // Play the rounds that the child managed to save, and compare with what a new start finds.
        const DataManager found;
        undone += readFile(game().getDbPath()) != left ? 1 : 0;
        advanced += found.getGold() > game().getGold() ? 1 : 0;
        while (game().getGold() < found.getGold())
            playRound();
        ASSERT_EQ(found.getSaveData(), game().getSaveData()) << "after kill " << kills;
    }
    RecordProperty("halfWrittenFilesUndone", undone);
    RecordProperty("killsAfterAWholeSave", advanced);
    EXPECT_GT(undone + advanced, 0) << "no child lived long enough to write";
}

TEST_F(SaveFaults, GarbledValuesAlwaysReadAsAStateThatNeedsNoRepair)
{
    buildFullTown();
    const auto sound = game().getSaveData();
    const auto read = [](const std::vector<keyValue>& pairs) {
        StringMap<std::string> rows;
        for (const auto& [key, value] : pairs)
            rows[key] = value;
        return saveFormat::read(rows, Utils::todayUtc());
    };
    for (int round = 0; round < 1000; ++round) {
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
        std::string bytes = base64::decode(own).value_or("");
        const int at = roll(static_cast<int>(bytes.size()));
        switch (round % 4) {
        case 0:
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << roll(8)));
            break;
        case 1:
            bytes.resize(at);
            break;
        case 2:
            bytes.erase(at, 1 + roll(2000));
            break;
        default:
            bytes.replace(at / 1024 * 1024UL, 1024, 1024, '\0');
            break; // a lost page
        }
        EXPECT_FALSE(game().cloudLoad(base64::encode(bytes))) << round;
        ASSERT_TRUE(game().base64Encode() == own) << round;
    }
}

} // namespace
} // namespace test
