/*
 * Holds the fixed rows for rabbits, towers and achievement goals, and looks the first two up by
 * number. Each rabbit and tower row also carries its own number, equal to its position, so a new
 * row must keep that order. The type in both kinds of row is what decides whether a rabbit suits a
 * tower, and through that its bonus.
 */
#include "state/Tables.h"

#include "engine/core/Log.h"
#include "state/RuleTools.h"

namespace tamro {

// clang-format off
const std::array<RabitDataStruct, kRabitCount> Tables::RABIT_DATA{{
    // {no, rarity, type}
    { 0, 0, 2}, { 1, 0, 0}, { 2, 0, 1}, { 3, 0, 0}, { 4, 0, 2}, { 5, 0, 1},
    { 6, 0, 0}, { 7, 0, 1}, { 8, 0, 2}, { 9, 0, 2}, {10, 0, 0}, {11, 0, 1},

    {12, 1, 2}, {13, 1, 0}, {14, 1, 1}, {15, 1, 1}, {16, 1, 0}, {17, 1, 2},
    {18, 1, 2}, {19, 1, 0}, {20, 1, 2}, {21, 1, 0}, {22, 1, 1}, {23, 1, 1},

    {24, 2, 0}, {25, 2, 2}, {26, 2, 1}, {27, 2, 2}, {28, 2, 0}, {29, 2, 1}, {30, 2, 2}, {31, 2, 0},
    {32, 2, 1}, {33, 2, 1}, {34, 2, 0}, {35, 2, 1}, {36, 2, 0}, {37, 2, 2}, {38, 2, 2}, {39, 2, 0},
}};
// clang-format on

const std::array<BuillDataStruct, kBuillKindCount> Tables::BUILL_DATA{
    {{0, 2}, {1, 1}, {2, 0}, {3, 2}, {4, 1}, {5, 0}, {6, 2}, {7, 1}, {8, 0}, {9, 2}, {10, 1}, {11, 0}}};

// One row for each achievement and one column for each level, with goals that rise from left to
// right. The goals are texts, so a reader must turn them into numbers before comparing. In the
// first row, level index 2 asks for 5000 taps.
const std::array<std::array<std::string_view, kMaxAchievementLv>, kAchievementCount> Tables::ACHIEVEMENT_GOALS{{
    {"500", "2000", "5000", "10000", "40000"},               // taps
    {"10", "100", "300", "700", "1500"},                     // rabbit levels
    {"10", "100", "300", "700", "1500"},                     // tower levels
    {"5", "10", "20", "30", "40"},                           // town level
    {"2", "5", "10", "20", "30"},                            // login days
    {"10", "100", "1000", "3000", "10000"},                  // income collections
    {"10", "50", "100", "200", "300"},                       // relationship
    {"5", "25", "100", "200", "500"},                        // fevers
    {"3", "4", "5", "7", "9"},                               // visitors
    {"3", "5", "10", "20", "38"},                            // rabbits
    {"10000", "100000", "1000000", "10000000", "100000000"}, // coins earned
    {"5", "20", "40", "60", "100"},                          // gift boxes
    {"5", "20", "40", "60", "100"},                          // newspapers
    {"3", "5", "10", "20", "35"},                            // rabbits at full relationship
}};

RabitDataStruct Tables::getRabitDataStruct(int no)
{
    // Only reports the bad number; the return below still runs where the assertion lets the
    // program go on, and entryOf then supplies the default row.
    if (!hasIndex(RABIT_DATA, no))
        LOG_ASSERTION("notfound rabit data");
    return entryOf(RABIT_DATA, no);
}

BuillDataStruct Tables::getBuillDataStruct(int kind)
{
    if (!hasIndex(BUILL_DATA, kind))
        LOG_ASSERTION("notfound buill data {}", kind);
    return entryOf(BUILL_DATA, kind);
}

bool Tables::likesBuill(int no, int kind)
{
    // Rabbit 0 and tower 0 both have type 2, so they match and getWorkerBonus gives 1.0; rabbit 1
    // has type 0, so in tower 0 it gives 0.5.
    return getRabitDataStruct(no).type == getBuillDataStruct(kind).type;
}

} // namespace tamro
