#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tamro {

using EpochSeconds = std::int64_t;

inline constexpr int kNone = -1; // no rabbit, site, tower kind or visitor

inline constexpr int kRabitCount = 40;
inline constexpr int kBuillKindCount = 12;
inline constexpr int kSiteCount = 77;
inline constexpr int kMostBuills = 30;
inline constexpr int kDecorationCount = 7;
inline constexpr int kWorkerSlots = 3;
inline constexpr int kMaxRarity = 2; // of a rabbit, and the top grade of a tower
inline constexpr int kFriendCount = 12;
inline constexpr int kMailsPerRabit = 5;
inline constexpr int kAchievementCount = 14;
inline constexpr int kMaxAchievementLv = 5;
inline constexpr int kLoginCardDays = 5;
inline constexpr int kFullRelationship = 50;
inline constexpr int kFullGachaPoint = 50;
inline constexpr int kLastTutorialState = 25;
inline constexpr float kFeverSeconds = 10;
inline constexpr double kPriceGrowth = 1.13; // of a level-up, from one level to the next

// Rules that the windows explain to the player
inline constexpr int kMaxLv = 50; // of a tower or a rabbit
inline constexpr int kFullRelationshipExtraLvs = 10;
inline constexpr int kGoldPerRabitLv = 10; // the reward for each level gained
inline constexpr int kCoinsPerLvAndHour = 20;
inline constexpr std::array kIncomeCaps{1000, 5000, 25000}; // by grade

// The daily missions, by index. Only the first `kDailyMissionCount` are shown and saved.
enum DailyMissionIndex {
    kMissionRewards,
    kMissionIncome,
    kMissionTap,
    kMissionHeart,
    kMissionFever,
    kMissionBox,
    kMissionNews,
    kMissionShare,
};
inline constexpr int kDailyMissionCount = 7;
inline constexpr int kDailyMissionSlots = 11;

// A row of the rabbit table.
struct RabitDataStruct {
    int no = kNone;
    int rarity = 0;
    int type = 0;

    bool operator==(const RabitDataStruct&) const = default;
};

// A row of the tower table. A worker of the same type earns the full bonus.
struct BuillDataStruct {
    int no = kNone;
    int type = 0;
};

// An owned rabbit.
struct RabitStruct {
    int no = kNone;
    int lv = 1;
    int relationship = 0;
    int heartPending = 0; // 1 while a heart waits to be tapped
    RabitDataStruct data;

    bool operator==(const RabitStruct&) const = default;
};

// A placed tower.
struct BuillStruct {
    int rarity = 0; // the grade; it opens `rarity` + 1 worker slots
    int kind = kNone;
    int lv = 1;
    int pos = kNone;             // the site, by which every operation names the tower
    int direction = 0;           // 1 when mirrored
    EpochSeconds incomeTime = 0; // when it was placed or last emptied
    std::array<int, kWorkerSlots> workers{kNone, kNone, kNone};

    bool operator==(const BuillStruct&) const = default;
};

// A row of the save.
struct keyValue {
    std::string key;
    std::string value;

    bool operator==(const keyValue&) const = default;
};

} // namespace tamro
