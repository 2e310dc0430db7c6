#pragma once

#include "state/Records.h"

#include <string_view>

namespace tamro {

// The read-only tables. Screens reach them through DataManager.
struct Tables {
    static const std::array<RabitDataStruct, kRabitCount> RABIT_DATA;
    static const std::array<BuillDataStruct, kBuillKindCount> BUILL_DATA;
    static const std::array<std::array<std::string_view, kMaxAchievementLv>, kAchievementCount> ACHIEVEMENT_GOALS;

    // A number without a row is reported as an assertion, and gives a default row.
    static RabitDataStruct getRabitDataStruct(int no);
    static BuillDataStruct getBuillDataStruct(int kind);

    // A rabbit likes the towers of its own type, and earns more in them.
    static bool likesBuill(int no, int kind);
    // What it adds to the tower's income, as a share of it.
    static float getWorkerBonus(int no, int kind) { return likesBuill(no, kind) ? 1.0f : 0.5f; }
};

} // namespace tamro
