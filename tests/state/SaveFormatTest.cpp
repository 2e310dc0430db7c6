/*
 * Checks the translation between SavedState and the key and value texts of a save, without any
 * file. write() turns a state into pairs; read() turns rows into a state and says whether
 * something had to be repaired. Most checks read rows, write the result again and compare the
 * texts, so a fault in either direction shows up.
 */
#include "state/SaveFormat.h"
#include "tests/state/StateFixture.h"

namespace test {
namespace {

using Rows = StringMap<std::string>;

constexpr int kToday = 20260310;

// The order of the pairs is lost and a later duplicate replaces an earlier one, so only the size
// of the vector itself can reveal a key written twice.
Rows rowsOf(const std::vector<keyValue>& pairs)
{
    Rows rows;
    for (const auto& [key, value] : pairs)
        rows[key] = value;
    return rows;
}

Rows rewritten(const saveFormat::Loaded& loaded)
{
    return rowsOf(saveFormat::write(loaded.state, kToday));
}

using SaveFormat = StateFixture;

TEST_F(SaveFormat, SpellsTheStateAsExistingSavesDo)
{
    EXPECT_EQ(saveFormat::write({}, kToday).size(), 135);

    SavedState state;
    state.coin = powerOfTen(30);
    // Floats are written with six significant digits, so 1/60 becomes "0.0166667".
    state.feverTime = 1.0f / 60;
    state.buildings = {{1, 4, 7, 12, 1, 1'700'000'000, {3, -1, -1}}};
    state.rabits = {{12, 5, 23, 1}};
    // Eight numbers go in but the row has room for seven, so the 9 is cut off. A list that is too
    // short is filled with zeros, as the single 77 below becomes "77_0_0_0_0_".
    state.dailyMissionValue[kToday] = {6, 0, 500, 1, 0, 0, 2, 9};
    state.receivedDailyMission[kToday - 1] = {1, 1};
    state.mailDate[39] = {77};
    const std::vector<keyValue> expected = {
        {"_coin", "1000000000000000000000000000000"},
        {"_feverTime", "0.0166667"},
        {"_mailBox", "-1"},
        {"_hasBuillType_11", "-1"},
        {"_hasFriend_1", "1"},
        {"_spawnFriendNum_11", "0"},
        {"_dailyMissionValue_20260310", "6_0_500_1_0_0_2_"},
        {"_receivedDailyMission_20260310", "0_0_0_0_0_0_0_"},
        {"_achievementLvs_13", "0"},
        {"_mailDate_39", "77_0_0_0_0_"},
        {"_building_int_values_0", "1_4_7_12_1_1700000000_3_-1_-1"},
        {"_building_int_values_1", "-1"},
        {"_rabits_int_values_0", "12_5_23_1"},
        {"_rabits_int_values_1", "-1"},
    };
    EXPECT_THAT(saveFormat::write(state, kToday), testing::IsSupersetOf(expected));
}

TEST_F(SaveFormat, EachNumberComesBackUnderItsOwnKey)
{
    const std::vector<keyValue> pairs = saveFormat::write({}, kToday);
    const Rows fresh = rowsOf(pairs);
    for (const auto& [key, value] : pairs) {
        if (value.find('_') != std::string::npos || key.find("_int_values_") != std::string::npos)
            continue;
        Rows rows = fresh;
        // The number must differ from the default, or a key that is never read would pass: "0"
        // becomes "1", and "1" becomes "2". Friends stay at "1", since reading turns them into
        // that anyway.
        rows[key] = key.starts_with("_hasFriend") || value != "1" ? "1" : "2";
        // Reading moves a state in the middle of the tutorial to its start or end, which would
        // spoil the comparison of all rows. 26 comes back unchanged.
        rows["_tutorialState"] = "26";
        EXPECT_EQ(rewritten(saveFormat::read(rows, kToday)), rows) << key;
    }
}

TEST_F(SaveFormat, ReadsOddValuesSafely)
{
    struct Case {
        std::string key, stored, understood;
        bool repaired;
    };
    // Text after a number and short lists are accepted without counting as repairs. Values that
    // are no number or out of range do count: in "7_x_-2_9_1_1_" the x and the -2 become 0 and the
    // sixth number is dropped, which leaves "7_0_0_9_1_".
    const Case cases[] = {
        {"_coin", "010", "10", false},
        {"_coin", "-0089", "-89", false},
        {"_coin", "0x10", "0", true},
        {"_gold", "", "0", true},
        {"_carrot", " 12 carrots", "12", false},
        {"_carrot", "1.5e3", "1", false},
        {"_carrot", "many", "0", true},
        {"_carrot", "99999999999999999999", "2147483647", true},
        {"_boxTime", "1.7732e+09", "1773200000", false},
        {"_boxTime", "4102444800", "4102444800", false},
        {"_mailBox", "-1.9", "-1", false},
        {"_feverTime", "7.25", "7.25", false},
        {"_feverTime", "-0.01", "-0.01", false},
        {"_feverTime", "nan", "0", true},
        {"_currentLv", "0", "1", true},
        {"_hasFriend_0", "0", "1", false},
        {"_achievementLvs_3", "6", "5", true},
        {"_mailDate_5", "0", "0_0_0_0_0_", false},
        {"_mailDate_5", "7_x_-2_9_1_1_", "7_0_0_9_1_", true},
        {"_dailyMissionValue_20260310", "1_2", "1_2_0_0_0_0_0_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + '=' + c.stored);
        // All other keys are absent here. They take their defaults and do not set the repaired
        // flag.
        const auto loaded = saveFormat::read({{c.key, c.stored}}, kToday);
        EXPECT_EQ(rewritten(loaded)[c.key], c.understood);
        EXPECT_EQ(loaded.repaired, c.repaired);
    }
}

TEST_F(SaveFormat, NoSaveLeadsIntoTheMiddleOfTheTutorialOrIntoItWithATown)
{
    struct Case {
        std::string stored;
        bool hasRabit;
        int understood;
    };
    // Without a rabbit, state 16 goes back to 0. With one, anything below 25 moves up to 25, as
    // starting over would meet a town that already exists.
    const Case cases[] = {{"0", false, 0},  {"16", false, 0}, {"25", false, 25}, {"0", true, 25},
                          {"16", true, 25}, {"x", true, 25},  {"26", true, 26}};
    for (const auto& [stored, hasRabit, understood] : cases) {
        const Rows rows{{"_tutorialState", stored}, {"_rabits_int_values_0", hasRabit ? "1_1_0_0" : "-1"}};
        const auto loaded = saveFormat::read(rows, kToday);
        EXPECT_EQ(loaded.state.tutorialState, understood) << stored;
        EXPECT_EQ(loaded.repaired, stored != std::to_string(understood)) << stored;
    }
}

TEST_F(SaveFormat, SkipsBadRecordsAndKeepsTheRest)
{
    // A bad row is skipped, but only an end mark or a missing row ends a list, so tower row 7 is
    // never reached. Four towers fall out: too few numbers, type 12, site 77, and site 12 for the
    // second time. So do three rabbits: no text, number 40, and a second 12. In tower row 0,
    // worker 5 does not exist and the second 12 is a repeat, so both slots are emptied.
    const auto loaded = saveFormat::read(
        {
            {"_building_int_values_0", "2_4_7_12_1_100_12_5_12"},
            {"_building_int_values_1", "0_1_1"},
            {"_building_int_values_2", "0_12_1_13_0_0_-1_-1_-1"},
            {"_building_int_values_3", "0_1_1_77_0_0_-1_-1_-1"},
            {"_building_int_values_4", "0_1_1_12_0_0_-1_-1_-1"},
            {"_building_int_values_5", "0_1_1_14_0_0_3_-1_-1"},
            {"_building_int_values_6", "-1"},
            {"_building_int_values_7", "0_1_1_15_0_0_-1_-1_-1"},
            {"_rabits_int_values_0", "12_5_23_1"},
            {"_rabits_int_values_1", ""},
            {"_rabits_int_values_2", "40_1_0_0"},
            {"_rabits_int_values_3", "12_9_0_0"},
            {"_rabits_int_values_4", "3_1_0_0"},
            {"_bgNo", "-3_55_-7_"},
            {"_mailBox", "3"},
            {"_mailDate_3", "1_1_1_1_1_"},
        },
        kToday);
    const SavedState& state = loaded.state;
    EXPECT_THAT(state.buildings, ElementsAre(BuillStruct{2, 4, 7, 12, 1, 100, {12, -1, -1}},
                                             BuillStruct{0, 1, 1, 14, 0, 0, {3, -1, -1}}));
    EXPECT_THAT(state.rabits, ElementsAre(RabitStruct{12, 5, 23, 1, {12, 1, 2}}, RabitStruct{3, 1, 0, 0, {3, 0, 0}}));
    EXPECT_EQ(log.take("skipped"), 7);
    // The mail in the box already has all five of its _mailDate_3 numbers set, so the box is
    // emptied.
    EXPECT_EQ(state.mailBox, kNone);
    EXPECT_EQ(state.bgNo[0], -3);
    EXPECT_EQ(state.bgNo[2], -7);
    // The 55 and the sites without a stored number may get any background, as long as it lies
    // between -7 and -1.
    EXPECT_THAT(state.bgNo, testing::Each(testing::AllOf(testing::Ge(-7), testing::Le(-1))));
}

} // namespace
} // namespace test
