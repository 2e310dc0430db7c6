/*
 * Checks that a state read from a save keeps the game's bounds, and turns save text or pairs into
 * the Rows that a save is read from. In checkBounds the rabbits come first, because the set of
 * owned numbers that checkRabits returns is what checkTowers judges the workers by. The remaining
 * fields follow. A broken rule ends the process in require, so later checks can build on earlier
 * ones.
 */
#include "tests/fuzz/SaveChecks.h"

#include "state/SaveKeys.h"
#include "state/Tables.h"
#include "tests/fuzz/Fuzz.h"

#include <algorithm>
#include <set>

namespace fuzz {
namespace {
using namespace tamro;
using saveFormat::Range;

// Both ends belong to the range.
bool within(std::int64_t value, Range range)
{
    return value >= range.min && value <= range.max;
}

bool allWithin(const auto& values, Range range)
{
    return std::ranges::all_of(values, [range](auto value) { return within(value, range); });
}

std::set<int> checkRabits(const SavedState& state)
{
    std::set<int> owned;
    for (const RabitStruct& rabit : state.rabits) {
        require(owned.insert(rabit.no).second, "rabbit {} is owned twice", rabit.no);
        // The number is tested first and a failed test stops the chain, so the table is asked only
        // for numbers that it can have.
        require(within(rabit.no, {0, kRabitCount - 1}) && within(rabit.lv, saveFormat::kLevel) &&
                    within(rabit.relationship, {0, saveFormat::kPoints.max}) &&
                    within(rabit.heartPending, saveFormat::kFlag) && rabit.data == Tables::getRabitDataStruct(rabit.no),
                "rabbit {} is out of bounds", rabit.no);
    }
    return owned;
}

void checkTowers(const SavedState& state, const std::set<int>& owned)
{
    std::set<int> sites;
    // Shared by all towers, so a rabbit is caught whether it works twice in one tower or in two
    // different ones.
    std::set<int> working;
    for (const BuillStruct& buill : state.buildings) {
        require(sites.insert(buill.pos).second, "two towers on site {}", buill.pos);
        require(within(buill.pos, {0, kSiteCount - 1}) && within(buill.rarity, {0, kMaxRarity}) &&
                    within(buill.kind, {0, kBuillKindCount - 1}) && within(buill.lv, saveFormat::kLevel) &&
                    within(buill.direction, saveFormat::kFlag) && within(buill.incomeTime, saveFormat::kTime),
                "the tower on site {} is out of bounds", buill.pos);
        for (const int worker : buill.workers) {
            // An empty place. Several may occur, and without this the second would count as the
            // same worker again.
            if (worker == kNone)
                continue;
            require(owned.contains(worker), "rabbit {} works on site {} but is not owned", worker, buill.pos);
            require(working.insert(worker).second, "rabbit {} works twice", worker);
        }
    }
}

} // namespace

// Splits at line ends and then at the first equals sign: "a=1" gives 1, "a=2=3" gives 2=3, and a
// line without the sign gives an empty value. When a key comes twice, the later line wins.
Rows rowsOf(std::string_view lines)
{
    Rows rows;
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        // The last line may have no line end. For a final "b" the size plus one would be 2 with
        // only 1 character left, and removing more than there is would be undefined.
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
        const std::size_t equals = line.find('=');
        const std::string_view value = equals == std::string_view::npos ? "" : line.substr(equals + 1);
        rows.insert_or_assign(std::string(line.substr(0, equals)), std::string(value));
    }
    return rows;
}

Rows rowsOf(const std::vector<keyValue>& pairs)
{
    Rows rows;
    for (const auto& [key, value] : pairs)
        rows.insert_or_assign(key, value);
    return rows;
}

void checkBounds(const SavedState& state)
{
    // The inner call is an argument, so the rabbits are checked before the towers.
    checkTowers(state, checkRabits(state));
    // The range is tested before mailBox serves as an index. A waiting letter also needs at least
    // one date of 0 among those of its rabbit.
    require(state.mailBox == kNone || (within(state.mailBox, {0, kRabitCount - 1}) &&
                                       std::ranges::count(state.mailDate[state.mailBox], 0) > 0),
            "the letter of rabbit {} waits, but none is left", state.mailBox);
    for (const auto& dates : state.mailDate)
        require(allWithin(dates, saveFormat::kTime), "a letter's date is out of bounds");
    // Decorations have negative numbers, from -kDecorationCount up to -1, so 0 is out of bounds as
    // well.
    require(allWithin(state.bgNo, {-kDecorationCount, -1}), "a decoration is out of bounds");
    require(allWithin(state.hasBuillType, {kNone, kMaxRarity}), "a best grade is out of bounds");
    require(allWithin(state.achievementLvs, {0, kMaxAchievementLv}), "an achievement is out of bounds");
    require(state.hasFriend[0] == 1 && state.hasFriend[1] == 1, "the first two visitors are always there");
    require(within(state.currentLv, saveFormat::kLevel) && within(state.receiveLvupBonus, saveFormat::kLevel) &&
                within(state.loginBonusDay, {0, kLoginCardDays}),
            "a level is out of bounds");
    // One rabbit, one building or a level above 1 is enough to count as a town. A tutorial state
    // of 0 is then refused, and only one at or past the last step will do.
    const bool townExists = !state.rabits.empty() || !state.buildings.empty() || state.currentLv > 1;
    require(state.tutorialState >= kLastTutorialState || (!townExists && state.tutorialState == 0),
            "the tutorial cannot go on from {}", state.tutorialState);
}

} // namespace fuzz
