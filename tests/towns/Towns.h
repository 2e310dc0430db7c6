#pragma once

// Ready-made towns. Each builds on a new game, through the DataManager's own operations, and does not save. They leave
// no level-up, visitor or level reward waiting; the gift box, the newspaper and the login bonus are due.
namespace test {

inline constexpr int kFirstSite = 39; // of the tutorial's tower, which every town has

// Level 2, 5,200 coins and 1,100 gold. Rabbit 1 works in a tower of kind 0.
void buildFreshTown();

// Level 12, 50,000 coins, 3,000 gold and 150 carrots. Nine level-3 towers stand around the first site, every third
// of them of grade 1. Of the ten level-2 rabbits, 1, 0, 2, 3, 12 and 13 work, and 4, 5, 14 and 24 are idle.
void buildMiddlingTown();

// Level 50, 10^9 coins, 100,000 gold and 5,000 carrots. Thirty grade-2 towers employ all forty rabbits, all at level
// 30, and all twelve visitors have joined.
void buildFullTown();

} // namespace test
