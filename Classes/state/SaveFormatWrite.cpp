/*
 * Spells a SavedState as pairs of key and value, in the form that read takes back. write goes
 * through the table of scalars, then the lists and the records, and the textOf overload for each
 * value's type gives its text. Of the daily missions, only those of the given day are included.
 */
#include "state/SaveFormat.h"
#include "state/SaveKeys.h"

#include <fmt/core.h>

#include <span>

namespace tamro::saveFormat {
namespace {

constexpr std::size_t kPairsOfANewGame = 135;

std::string textOf(const BigInt& value)
{
    return value.str();
}

// Keeps six significant digits, and large values take an exponent: 1234567 gives 1.23457e+06. A
// float scalar therefore needs Reading::FloatingPoint, as LeadingInteger would read that as 1.
std::string textOf(float value)
{
    return fmt::format("{:g}", value);
}

std::string textOf(std::integral auto value)
{
    return std::to_string(value);
}

// The order has to match kBuillFields, by whose positions readBuildings picks the fields.
std::string textOf(const BuillStruct& buill)
{
    return fmt::format("{}_{}_{}_{}_{}_{}_{}_{}_{}", buill.rarity, buill.kind, buill.lv, buill.pos, buill.direction,
                       buill.incomeTime, buill.workers[0], buill.workers[1], buill.workers[2]);
}

std::string textOf(const RabitStruct& rabit)
{
    return fmt::format("{}_{}_{}_{}", rabit.no, rabit.lv, rabit.relationship, rabit.heartPending);
}

// The separator follows the last number too: 3 and 0 give 3_0_. A single zero gives 0_, which read
// does not mistake for kUnsetList.
std::string joined(const auto& numbers)
{
    std::string text;
    for (const auto number : numbers)
        text += textOf(number) + kSeparator;
    return text;
}

std::string dailyText(const DailyNumbers& days, int today)
{
    const auto day = days.find(today);
    // A day without an entry is written as zeros, one for each mission.
    const auto numbers = day != days.end() ? day->second : DailyNumbers::mapped_type{};
    return joined(std::span(numbers).first(kDailyMissionCount));
}

void addEach(std::vector<keyValue>& pairs, const NumberedKey& key, const auto& list)
{
    for (int i = 0; const auto& entry : list)
        pairs.push_back({key(i++), textOf(entry)});
}

// The end mark takes the index after the last record. When five buildings become three, key 3 gets
// it, so read no longer reaches an older row 4.
void addRecords(std::vector<keyValue>& pairs, const NumberedKey& key, const auto& records)
{
    addEach(pairs, key, records);
    pairs.push_back({key(std::ssize(records)), std::string(kEndMark)});
}

} // namespace

std::string textOf(const SavedState& state, const Scalar& scalar)
{
    return std::visit([&state](auto member) { return textOf(state.*member); }, scalar.member);
}

std::vector<keyValue> write(const SavedState& state, int today)
{
    std::vector<keyValue> pairs;
    pairs.reserve(kPairsOfANewGame + state.buildings.size() + state.rabits.size());
    for (const Scalar& scalar : kScalars)
        pairs.push_back({std::string(scalar.key), textOf(state, scalar)});
    addEach(pairs, kBestGradeKey, state.hasBuillType);
    for (int id = 0; id < kFriendCount; ++id) {
        pairs.push_back({kHasFriendKey(id), textOf(state.hasFriend[id])});
        pairs.push_back({kFriendProgressKey(id), textOf(state.spawnFriendNum[id])});
    }
    pairs.push_back({std::string(kDecorationsKey), joined(state.bgNo)});
    pairs.push_back({kDailyValuesKey(today), dailyText(state.dailyMissionValue, today)});
    pairs.push_back({kDailyReceivedKey(today), dailyText(state.receivedDailyMission, today)});
    addEach(pairs, kAchievementKey, state.achievementLvs);
    for (int no = 0; no < kRabitCount; ++no)
        pairs.push_back({kMailDatesKey(no), joined(state.mailDate[no])});
    addRecords(pairs, kBuillKey, state.buildings);
    addRecords(pairs, kRabitKey, state.rabits);
    return pairs;
}

} // namespace tamro::saveFormat
