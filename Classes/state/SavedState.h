#pragma once

#include "engine/core/Device.h"
#include "state/BigInt.h"
#include "state/Records.h"

#include <map>
#include <vector>

namespace tamro {

// One number for each daily mission, by UTC day (yyyymmdd). A day without an entry is all zeros.
using DailyNumbers = std::map<int, std::array<int, kDailyMissionSlots>>;

// Everything that outlasts a run, with the values of a new game. A member's save key is "_" and its name.
struct SavedState {
    BigInt totalCoin;
    BigInt coin;
    BigInt gold;
    int carrot = 0;

    int population = 0;
    int currentLv = 1;
    int receiveLvupBonus = 1; // the highest level whose bonus has been taken
    int tutorialState = 0;

    std::vector<BuillStruct> buildings; // in the order of placing
    std::array<int, kSiteCount> bgNo = drawDecorations();
    std::array<int, kBuillKindCount> hasBuillType{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // best grade held
    int maxBuillLv = 0; // the highest sum of tower levels

    std::vector<RabitStruct> rabits; // in the order of arrival
    int rabitLvupReward = 0;         // rabbit levels already rewarded
    int pickupIndex = kNone;
    int pickupDate = kNone;
    int gachaPoint = 0;
    int freeGacha0 = 0;
    int freeGacha1 = 0;
    int freeGacha2 = 0;

    std::array<std::array<EpochSeconds, kMailsPerRabit>, kRabitCount> mailDate{}; // 0 until received
    int mailBox = kNone;                                                          // whose letter waits

    // When each is next due.
    EpochSeconds mailTime = 0;
    EpochSeconds relationshipTime = 0;
    EpochSeconds newspaparTime = 0;
    EpochSeconds boxTime = 0;
    EpochSeconds interstitalTime = 0;
    EpochSeconds movieTime = 0;

    float feverTime = 0;            // seconds left
    EpochSeconds feverCureTime = 0; // the last moment of fever

    int dailyMissionDate = 0;
    DailyNumbers dailyMissionValue;
    DailyNumbers receivedDailyMission;

    std::array<int, kAchievementCount> achievementLvs{};
    BigInt totalTapNum;
    int totalIncomeGetNum = 0;
    int totalFeverNum = 0;
    int totalBoxPresentNum = 0;
    int totalNewsNum = 0;

    int loginBonusTotalDay = 0;
    int loginBonusDay = 0; // stamps on the current card
    int loginBonusDate = 0;

    std::array<int, kFriendCount> hasFriend{1, 1};
    std::array<int, kFriendCount> spawnFriendNum{}; // progress towards each visitor

    int languageType = engine::deviceLanguage();
    int rabitSort = 0;
    int buillSort = 0;
    int reviewFlg = 0;
    int iosNotification = 0;
    int popupImageVersion = 0;

    // What an empty site shows: -1 to -7.
    static int drawDecoration();
    static std::array<int, kSiteCount> drawDecorations();
};

} // namespace tamro
