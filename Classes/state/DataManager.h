#pragma once

#include "Prelude.h"
#include "state/SavedState.h"
#include "state/Singleton.h"
#include "state/Tables.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamro {

class SaveStore;

// The one owner of the game's state and its rules. Main thread only.
//
// Changes stay in memory until `save`. Operations check no price or limit: the screens do that before they call, and
// they move coins and gold through the "addCoin" and "addGold" events. Towers are named by site and rabbits by number;
// asking for one that does not exist gives a default record, and changing it does nothing.
class DataManager : public Singleton<DataManager>, public Tables {
public:
    // Opens and loads the save. It needs the Files, Clock and Random services.
    DataManager();
    ~DataManager();

    // Saving (DataManagerSave.cpp)

    // Writes the pairs, or with none the whole state, all or nothing; the whole state also where the save is no longer
    // there as it was last written. It waits a moment for another program's lock, as on the way to the background.
    // Does nothing until the tutorial has ended. False when the state could not be written: whatever earlier save
    // is there is kept, and the trouble has been reported for the player.
    bool save(const std::vector<keyValue>& pairs = {});
    // Saves the whole state a few seconds after it has changed, so that a crash loses no more than those seconds. Call
    // it once a frame. Every `kSaveEvery` seconds by the device's clock it compares the state with the last save,
    // which costs no file work but a look at the save's folder entry, and writes only if the two differ or the save is
    // no longer there as it was written; the save points of the screens write at once. A data folder that has gone is
    // made again, and everything is written into it.
    static constexpr int kSaveEvery = 3;
    // A failed save is tried again after this many milliseconds, twice as long after each further failure but never
    // longer than `kSaveEvery` seconds: the player may clear the cause at any moment, and a retry costs little.
    static constexpr int kFirstRetryMs = 1000;
    void saveChanges();
    void load();
    // Another program held the save locked at the last load, which read nothing. Loading again is the way to wait.
    bool isSaveBusy() const;
    std::vector<keyValue> getSaveData() const;
    static std::string getDbPath();
    void makeEncryptDatabase();
    std::string getSqliteValue(const char* key, const char* defaultValue, std::string_view table);
    std::string base64Encode() const;
    // False, with nothing changed, unless the text holds a save. On success a listener may have destroyed this object.
    bool cloudLoad(std::string_view text);

    // Tutorial, purses and town level (DataManager.cpp)

    void incTutorialState();
    int getTutorialState() const { return _saved.tutorialState; }
    bool getTutorialEndFlg() const { return _saved.tutorialState > kLastTutorialState; }

    const BigInt& getCoin() const { return _saved.coin; }
    void addCoin(const BigInt& amount); // also counts towards the lifetime total
    void subCoin(const BigInt& amount) { _saved.coin -= amount; }
    const BigInt& getGold() const { return _saved.gold; }
    void addGold(const BigInt& amount) { _saved.gold += amount; }
    void subGold(const BigInt& amount) { _saved.gold -= amount; }
    int getCarrot() const { return _saved.carrot; }
    void addCarrot(int amount);
    void subCarrot(int amount);

    int getPopulation() const { return _saved.population; }
    void addPopulation(int amount);
    int getNextLvPopulation() const;
    int getPopulationPer() const;
    bool canLvup() const { return _saved.population >= getNextLvPopulation(); }
    void lvup();
    bool canReceiveLvupBonus() const { return _saved.receiveLvupBonus < _saved.currentLv; }
    void receiveLvupBonus() { ++_saved.receiveLvupBonus; }
    static int getLvupBonusCoin(int lv);
    static int getLvupBonusGold(int lv);
    int getLvLimit() const; // the level cap of towers and rabbits

    // Saved settings

    int getCurrentLv() const { return _saved.currentLv; }
    void setCurrentLv(int lv) { _saved.currentLv = lv; }
    int getReceiveLvupBonus() const { return _saved.receiveLvupBonus; }
    void setReceiveLvupBonus(int lv) { _saved.receiveLvupBonus = lv; }
    int getLanguageType() const { return _saved.languageType; }
    void setLanguageType(int language) { _saved.languageType = language; }
    int getReviewFlg() const { return _saved.reviewFlg; }
    void setReviewFlg(int flag) { _saved.reviewFlg = flag; }
    int getIosNotification() const { return _saved.iosNotification; }
    void setIosNotification(int flag) { _saved.iosNotification = flag; }
    int getRabitSort() const { return _saved.rabitSort; }
    void setRabitSort(int order) { _saved.rabitSort = order; }
    int getBuillSort() const { return _saved.buillSort; }
    void setBuillSort(int order) { _saved.buillSort = order; }
    int getGachaPoint() const { return _saved.gachaPoint; }
    void setGachaPoint(int points) { _saved.gachaPoint = points; }
    int getFreeGacha0() const { return _saved.freeGacha0; }
    void setFreeGacha0(int draws) { _saved.freeGacha0 = draws; }
    int getFreeGacha1() const { return _saved.freeGacha1; }
    void setFreeGacha1(int draws) { _saved.freeGacha1 = draws; }
    int getFreeGacha2() const { return _saved.freeGacha2; }
    void setFreeGacha2(int draws) { _saved.freeGacha2 = draws; }
    int getPopupImageVersion() const { return _saved.popupImageVersion; }
    void setPopupImageVersion(int version) { _saved.popupImageVersion = version; }

    // Settings that last for one run

    int getCloudSaveTime() const { return _cloudSaveTime; }
    void setCloudSaveTime(int time) { _cloudSaveTime = time; }
    int getGameCenterRank() const { return _gameCenterRank; }
    void setGameCenterRank(int rank) { _gameCenterRank = rank; }
    int getCurrentRabit() const { return _currentRabit; }
    void setCurrentRabit(int no) { _currentRabit = no; }
    int getDisabledPopupAds() const { return _disabledPopupAds; }
    void setDisabledPopupAds(int flag) { _disabledPopupAds = flag; }
    int getStartNum() const { return _startNum; }
    void setStartNum(int count) { _startNum = count; }
    int getGameEndTime() const { return _gameEndTime; }
    void setGameEndTime(int time) { _gameEndTime = time; }
    int getMailNum() const { return _mailNum; }
    void setMailNum(int count) { _mailNum = count; }
    int getFeverTapNum() const { return _feverTapNum; }
    void setFeverTapNum(int count) { _feverTapNum = count; }

    // Towers (DataManagerBuill.cpp)

    BuillStruct getBuilding(int site) const;
    BuillStruct getBuillStruct(int site) const { return getBuilding(site); }
    std::vector<BuillStruct> getAllBuillStruct() const { return _saved.buildings; }
    int getBuillNum() const { return static_cast<int>(_saved.buildings.size()); }
    int getBgNo(int site) const; // the decoration of the site while it is empty, -1 to -7

    int getBuildPrice() const;
    int setBuilding(int kind, int site); // returns the sum of all tower levels
    void transferBuilding(int from, int to);
    void deleteBuilding(int site);
    bool getBuildingDirection(int site) const { return getBuilding(site).direction == 1; }
    void setBuildingDirection(bool mirrored, int site);

    static int getBuillLvupCoin(int lv);
    int lvupBuill(int site); // returns the sum of all tower levels
    int getTotalBuillLv();   // also keeps the record of the highest sum
    static int getBuillUpgradeCarrot(int rarity);
    void upgradeBuill(int site); // takes the carrots itself

    bool hasBuillType(int kind, int rarity) const;
    void setHasBuillType(int kind, int rarity);
    int getHasBuillTypeNum() const;

    static bool buillLvAsc(const BuillStruct& a, const BuillStruct& b) { return a.lv < b.lv; }
    static bool buillStarAsc(const BuillStruct& a, const BuillStruct& b) { return a.rarity < b.rarity; }
    static bool workerAsk(const BuillStruct& a, const BuillStruct& b);

    // Workers (DataManagerWorkers.cpp)

    void setWorker(int site, int slot, int no); // a negative slot means the first empty one
    void removeWorker(int no);
    bool isWorkerRabit(int no) const { return getWorkingBuillStruct(no).pos != kNone; }
    BuillStruct getWorkingBuillStruct(int no) const;
    int getWorkerNum(int site) const;
    std::vector<RabitStruct> getWorkerRabits(int site) const; // in slot order
    std::vector<RabitStruct> getWorkerRabits() const;         // by tower, then in roster order
    std::vector<RabitStruct> getNonWorkerRabits() const;
    std::vector<BuillStruct> getEmptySlotBuillStruct() const;

    // Income (DataManagerIncome.cpp). It is reckoned at the current rate, so collect it before changing a tower.

    int getBuillCoinPerHour(int site) const;
    int getTotalCoinPerHour(int site) const; // with the workers' bonus
    float getTotalCoinPerSec(int site) const;
    int getMaxIncome(int site) const;
    int getIncome(int site) const;
    int getIncomePer(int site) const;
    bool isMaxIncome(int site) const { return getIncome(site) == getMaxIncome(site); }
    bool canReceiveIncome(int site) const { return getIncome(site) > getMaxIncome(site) / 10; }
    EpochSeconds getIncomeTime(int site) const { return getBuilding(site).incomeTime; }
    void receiveIncome(int site);         // restarts the tower's clock and pays nothing
    int getMaxIncomeTime(int site) const; // seconds until it is full
    int getMaxIncomeTime() const;         // seconds until all are full

    // Rabbits (DataManagerRabit.cpp)

    void addRabit(int no);
    bool isEmptyRabit(int no) const { return getRabit(no).no == kNone; }
    RabitStruct getRabit(int no) const;
    std::vector<RabitStruct> getRabits() const { return _saved.rabits; }
    int getRabitNum() const { return static_cast<int>(_saved.rabits.size()); }
    static int getRabitLimitNum(int townLv);

    int getRabitLvupCoin(int no) const;
    void lvupRabit(int no);
    static int getRabitMaxLv(const RabitStruct& rabit);
    int getLvLimit(const RabitStruct& rabit) const;
    int getTotalRabitLv() const;
    int getRabitLvupReward() const;
    void receiveRabitLvupReward();

    static bool lvAsc(const RabitStruct& a, const RabitStruct& b) { return a.lv < b.lv; }
    static bool lvDesc(const RabitStruct& a, const RabitStruct& b) { return lvAsc(b, a); }
    static bool starAsc(const RabitStruct& a, const RabitStruct& b) { return a.data.rarity < b.data.rarity; }
    static bool starDesc(const RabitStruct& a, const RabitStruct& b) { return starAsc(b, a); }
    static bool relationshipAsc(const RabitStruct& a, const RabitStruct& b) { return a.relationship < b.relationship; }
    static bool relationshipDesc(const RabitStruct& a, const RabitStruct& b) { return relationshipAsc(b, a); }
    static bool workAsc(const RabitStruct& a, const RabitStruct& b); // idle rabbits first

    // The draw (DataManagerGacha.cpp)

    int gacha(int rank);                           // adds the draw points, but not the rabbit
    static int getGachaOdds(int rank, int rarity); // in percent
    int getPickupIndex();                          // chosen by the first call of each UTC day
    int getGachaPointPer() const;
    bool isGachaLvLimit() const { return getRabitNum() >= _saved.currentLv; }
    bool isGachaCompleted() const { return getRabitNum() >= kRabitCount; }
    bool isNormalGachaCompleted() const;

    // Hearts and letters (DataManagerRelationship.cpp)

    bool canSpawnRelationship() const;
    void resetRelationshipTime();
    void spawnRelationship();
    void addRelationship(int no);
    static int getHertNo(int relationship);
    int getTotalRelationShip() const;
    int getMaxRelationShipNum() const;

    bool canReceiveMail(); // when a look is due, it may put a letter into the box
    void resetMailTime();
    std::vector<int> receiveMail(); // {rabbit number, letter number}, or nothing from an empty box
    EpochSeconds getMailDate(int no, int letter) const;
    int getMailTotalNum() const;

    // Gifts, offers, login bonus and fever (DataManagerTimers.cpp)

    bool canReceiveNewsPapar() const;
    void receiveNewsPapar();
    static int getRabitNewsBonusMag(int no);
    int getRabitNewsBonus(int no) const;
    int getNewsBonus() const;

    bool canReceiveBox() const;
    void receiveBox();
    static int getRabitSpecialBonusMag(int no);
    int getRabitSpecialBonus(int no) const;
    int getSpecialBonus() const;

    bool isShowInterstitial() const;
    void resetInterstitial();
    bool isShowMovie() const;
    void resetMovie();

    bool canReceiveLoginBonus() const;
    int getLoginBonusDay(); // starts a new card on the day after the fifth stamp
    void receiveLoginBonus();
    static int getLoginBonusGoldNum(int day);

    void startFeverTime();
    void subFeverTime(float seconds);
    bool isFeverTime() const { return _saved.feverTime > 0; }
    float getWaitFeverTime() const; // what is left of the fever, or else of its recharge
    float getWaitFreeTime() const;
    int getFeverPer() const;

    // Only logs when the player would be called back.
    void setNotification() const;
    void resetNotification() {}

    // Daily missions and achievements (DataManagerMissions.cpp)

    static std::string getDailyMissionName(int mission);
    void addDailyMissionValue(int mission); // also counts towards the lifetime totals
    int getDailyMissionValue(int mission);
    static int getDailyMissionGoal(int mission);
    static int getDailyMissionReward(int mission);
    double getDailyMissionPercent(int mission);
    int getReceivedDailyMission(int mission) const;
    void setReceivedDailyMission(int mission, int flag); // also counts one for `kMissionRewards`
    int getDailyMissionDate() const { return _saved.dailyMissionDate; }

    int getAchievementLv(int type) const;
    void setAchievementLv(int type, int lv);
    BigInt getAchievementValue(int type) const;
    BigInt getAchievementGoal(int type) const; // a completed achievement keeps its last goal
    double getAchievementPercent(int type) const;
    static int getAchievementReward(int type);
    bool hasAchievementReward() const;

    // Visitors (DataManagerFriends.cpp)

    bool hasFriend(int id) const;
    void setFriend(int id);
    std::vector<int> getFriends() const;
    int getFriendNum() const;
    void addSpawnFriendNum(int id);
    int canSpwnFriend() const; // the visitor who may join now, or `kNone`

    // Developer operations, and features that have no content yet (DataManagerExtras.cpp)

    void cheatBuill();
    void cheatRelationship49();
    void cheatAllMail();

    void loadConfig() {}
    int getLifeNum() const { return 0; }
    void recoveryTime(bool) {}
    void fullRecoveryLife() {}
    void decLife(int) {}

    int getItemNum(int item) const;
    int addItemNum(int item, int amount);
    void subItemNum(int item, int amount);
    static std::vector<std::string> getStoryFileNames();
    static int getStoryFileKey(std::string_view name);
    bool isShowStoryFile(std::string_view name) const;
    EpochSeconds getShowStoryFileDate(std::string_view name) const;
    void setShowStoryFile(std::string_view name);
    bool getHelpFlg(int page) const;
    void setHelpFlg(int page, bool shown);
    bool isOpenRabit(int no) const;
    void setOpenRabit(int no, bool open);
    bool isLockRabit(int no) const;

private:
    BuillStruct* findBuill(int site);
    RabitStruct* findRabit(int no);
    std::vector<int> gachaCandidates(int rank, int rarity, bool ownedOnly);
    int findMailSender() const;
    static EpochSeconds nextDeliveryTime();
    float waitAfterFever(int rechargeSeconds) const;

    // `lockWait` is how long another program's lock on the save is waited for.
    bool writeWhole(std::vector<keyValue> rows, std::chrono::milliseconds lockWait);

    std::unique_ptr<SaveStore> _store;
    SavedState _saved;
    std::vector<keyValue> _lastSaved;    // the whole state as it was last written
    std::int64_t _lastLook = 0;          // epoch milliseconds of the last save, or of the last look for changes
    int _saveWaitMs = kSaveEvery * 1000; // from one look to the next, shorter after a failure
    bool _saveFailed = false;

    int _cloudSaveTime = 0;
    int _gameCenterRank = 0;
    int _currentRabit = 0;
    int _disabledPopupAds = 0;
    int _startNum = 0;
    int _gameEndTime = 0;
    int _mailNum = 0;
    int _feverTapNum = 0;

    std::vector<int> _items;
    std::vector<int> _storyFlags;
    std::vector<EpochSeconds> _storyDates;
    std::vector<int> _helpFlags;
    std::vector<int> _openRabitFlags;
};

inline DataManager& dataManager()
{
    return *DataManager::getInstance();
}

} // namespace tamro
