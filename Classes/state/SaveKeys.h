/*
 * Defines the spelling of the save once for both reading and writing. kScalars ties the key of
 * each single value to a member of SavedState, with its range and the way its text is read, and
 * both directions loop over it. Numbered keys serve the values that have a row per index or day.
 * The ranges bound what is read, and writing does not check them.
 */
#pragma once

#include "state/SavedState.h"

#include <limits>
#include <string>
#include <string_view>
#include <variant>

// The keys of the save, and the values that each may hold. Players' files depend on every spelling here.
namespace tamro::saveFormat {

// Both ends are included. A range given to a member has to fit the member's type, since readInto
// casts after clamping.
struct Range {
    std::int64_t min;
    std::int64_t max;
};

inline constexpr Range kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
inline constexpr Range kCount{0, kAnyInt.max};
inline constexpr Range kFlag{0, 1};
inline constexpr Range kTime{0, 253'402'128'000}; // until the last days of the year 9999
inline constexpr Range kRabitOrNone{kNone, kRabitCount - 1};
inline constexpr Range kSortOrder{0, 3};
// Far beyond what play reaches, yet small enough for the screens to add and multiply as int.
inline constexpr Range kLevel{1, 100'000};
// Scalars may hold negative points, while a rabbit's relationship uses only max, with 0 as its
// lower end.
inline constexpr Range kPoints{-10'000'000, 10'000'000};

// How a number's text is read: 1.5e9 is 1 to the first and 1500000000 to the second.
enum class Reading { LeadingInteger, FloatingPoint };

struct Scalar {
    std::string_view key;
    // The member's type selects the overloads of readInto and textOf, so a new alternative needs a
    // match in both.
    std::variant<BigInt SavedState::*, int SavedState::*, EpochSeconds SavedState::*, float SavedState::*> member;
    Range range = kAnyInt; // big numbers have none
    // Has no effect on a BigInt, whose whole text goes to BigInt::parse.
    Reading reading = Reading::LeadingInteger;
};

// An entry added here is written and read without further code. If a key is renamed, the old row
// goes unread and the member starts from its default. A float needs FloatingPoint, or 0.5 is read
// as 0.
inline constexpr auto kScalars = std::to_array<Scalar>({
    {"_totalCoin", &SavedState::totalCoin},
    {"_coin", &SavedState::coin},
    {"_gold", &SavedState::gold},
    {"_totalTapNum", &SavedState::totalTapNum},
    {"_carrot", &SavedState::carrot},
    {"_population", &SavedState::population, kCount},
    {"_newspaparTime", &SavedState::newspaparTime, kTime, Reading::FloatingPoint},
    {"_boxTime", &SavedState::boxTime, kTime, Reading::FloatingPoint},
    {"_relationshipTime", &SavedState::relationshipTime, kTime, Reading::FloatingPoint},
    {"_mailTime", &SavedState::mailTime, kTime, Reading::FloatingPoint},
    {"_mailBox", &SavedState::mailBox, kRabitOrNone, Reading::FloatingPoint},
    {"_interstitalTime", &SavedState::interstitalTime, kTime, Reading::FloatingPoint},
    {"_movieTime", &SavedState::movieTime, kTime, Reading::FloatingPoint},
    {"_totalIncomeGetNum", &SavedState::totalIncomeGetNum, kCount, Reading::FloatingPoint},
    {"_pickupIndex", &SavedState::pickupIndex, kRabitOrNone, Reading::FloatingPoint},
    {"_pickupDate", &SavedState::pickupDate, kAnyInt, Reading::FloatingPoint},
    {"_rabitLvupReward", &SavedState::rabitLvupReward, kCount, Reading::FloatingPoint},
    {"_maxBuillLv", &SavedState::maxBuillLv, kCount, Reading::FloatingPoint},
    {"_totalFeverNum", &SavedState::totalFeverNum, kCount, Reading::FloatingPoint},
    {"_totalBoxPresentNum", &SavedState::totalBoxPresentNum, kCount, Reading::FloatingPoint},
    {"_totalNewsNum", &SavedState::totalNewsNum, kCount, Reading::FloatingPoint},
    {"_feverTime", &SavedState::feverTime, {-1'000'000, static_cast<int>(kFeverSeconds)}, Reading::FloatingPoint},
    {"_feverCureTime", &SavedState::feverCureTime, kTime},
    {"_currentLv", &SavedState::currentLv, kLevel},
    {"_rabitSort", &SavedState::rabitSort, kSortOrder},
    {"_buillSort", &SavedState::buillSort, kSortOrder},
    {"_gachaPoint", &SavedState::gachaPoint, kPoints},
    {"_freeGacha0", &SavedState::freeGacha0, kPoints},
    {"_freeGacha1", &SavedState::freeGacha1, kPoints},
    {"_freeGacha2", &SavedState::freeGacha2, kPoints},
    {"_popupImageVersion", &SavedState::popupImageVersion},
    {"_receiveLvupBonus", &SavedState::receiveLvupBonus, kLevel},
    {"_dailyMissionDate", &SavedState::dailyMissionDate},
    {"_languageType", &SavedState::languageType},
    {"_tutorialState", &SavedState::tutorialState, kCount},
    {"_iosNotification", &SavedState::iosNotification},
    {"_loginBonusTotalDay", &SavedState::loginBonusTotalDay, kCount},
    {"_loginBonusDay", &SavedState::loginBonusDay, {0, kLoginCardDays}},
    {"_loginBonusDate", &SavedState::loginBonusDate},
    {"_reviewFlg", &SavedState::reviewFlg},
});

inline constexpr std::string_view kDecorationsKey = "_bgNo";

// A key that ends in an index or a day.
struct NumberedKey {
    // Only a view, so the text has to outlive the key, as the literals below do.
    std::string_view stem;

    // For example, kMailDatesKey(3) gives _mailDate_3.
    std::string operator()(std::int64_t number) const { return std::string(stem) + std::to_string(number); }
};

inline constexpr NumberedKey kBestGradeKey{"_hasBuillType_"};
inline constexpr NumberedKey kHasFriendKey{"_hasFriend_"};
inline constexpr NumberedKey kFriendProgressKey{"_spawnFriendNum_"};
// The number is the day here, so the rows of an earlier day are not taken for those of today.
inline constexpr NumberedKey kDailyValuesKey{"_dailyMissionValue_"};
inline constexpr NumberedKey kDailyReceivedKey{"_receivedDailyMission_"};
inline constexpr NumberedKey kAchievementKey{"_achievementLvs_"};
inline constexpr NumberedKey kMailDatesKey{"_mailDate_"};
inline constexpr NumberedKey kBuillKey{"_building_int_values_"};
inline constexpr NumberedKey kRabitKey{"_rabits_int_values_"};

// Must not be a character that numbers use. The minus sign of an entry stays intact, as in -3_-1_.
inline constexpr char kSeparator = '_';
// Stands in for an absent list row and leaves the list at its defaults. Among the rabbit rows it
// ends the list, as kEndMark does.
inline constexpr std::string_view kUnsetList = "0";
inline constexpr std::string_view kEndMark = "-1"; // follows the last tower, and the last rabbit

// The text of a scalar.
std::string textOf(const SavedState& state, const Scalar& scalar);

} // namespace tamro::saveFormat
