/*
 * Turns the rows of a stored save into a SavedState, checking the numbers against their ranges.
 * Reader selects one row at a time and holds it in _row, to which the parsing and the complaints
 * that follow refer. An absent row yields its default and is listed in Loaded::missing, while a
 * bad value is clamped, replaced or dropped, logged, and sets Loaded::repaired. Single rows are
 * read first, and the parts are then compared with each other.
 */
#include "engine/core/Log.h"
#include "state/SaveFormat.h"
#include "state/SaveKeys.h"
#include "state/Tables.h"
#include "state/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tamro::saveFormat {
namespace {

constexpr Range kGrade{0, kMaxRarity};
constexpr Range kDecoration{-kDecorationCount, -1};

// The fields of a record, in the order of its text. Workers are checked later, against the roster.
constexpr auto kBuillFields = std::to_array<Range>(
    {kGrade, {0, kBuillKindCount - 1}, kLevel, {0, kSiteCount - 1}, kFlag, kTime, kAnyInt, kAnyInt, kAnyInt});
constexpr auto kRabitFields = std::to_array<Range>({{0, kRabitCount - 1}, kLevel, {0, kPoints.max}, kFlag});

// The number at the start of the text. A double holds every whole number of the save exactly.
std::optional<double> parseNumber(std::string_view text, Reading reading)
{
    // from_chars accepts neither leading blanks nor a plus sign. The min covers text made only of
    // those, where find_first_not_of gives npos, too much for remove_prefix.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n+"), text.size()));
    if (reading == Reading::LeadingInteger)
        text = text.substr(0, text.find_first_not_of("-0123456789"));
    double number = 0;
    // Text after the number is ignored, so 12.5x gives 12.5 as FloatingPoint. Overflow such as
    // 1e999 fails through ec, and inf or nan, which from_chars accepts, fails as not finite.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

class Reader {
public:
    Reader(const StringMap<std::string>& rows, Loaded& loaded) : _rows(rows), _loaded(loaded), _state(loaded.state) {}

    void readAll(int today)
    {
        readScalars();
        readEach(kBestGradeKey, _state.hasBuillType, "-1", {kNone, kMaxRarity});
        readEach(kHasFriendKey, _state.hasFriend, "0", kFlag);
        // Friends 0 and 1 count as owned whatever their rows say, and this does not count as a
        // repair.
        _state.hasFriend[0] = _state.hasFriend[1] = 1;
        readEach(kFriendProgressKey, _state.spawnFriendNum, "0", kCount);
        readList(kDailyValuesKey(today), _state.dailyMissionValue[today], kCount);
        readList(kDailyReceivedKey(today), _state.receivedDailyMission[today], kCount);
        readEach(kAchievementKey, _state.achievementLvs, "0", {0, kMaxAchievementLv});
        for (int no = 0; no < kRabitCount; ++no)
            readList(kMailDatesKey(no), _state.mailDate[no], kTime);
        readList(std::string(kDecorationsKey), _state.bgNo, kDecoration);
        readBuildings();
        readRabits();
        // The steps from here on have to stay last: workers are checked against the rabbits, the
        // letter against mailDate, and the tutorial against buildings, rabbits and level.
        dropStrayWorkers();
        dropStrayLetter();
        settleTutorial();
    }

private:
    // Selects the row that the reads and complaints which follow are about.
    const std::string& select(std::string key, std::string_view fallback)
    {
        const auto row = _rows.find(key);
        _row = {std::move(key), row != _rows.end() ? row->second : std::string(fallback)};
        if (row == _rows.end())
            _loaded.missing.push_back(_row);
        return _row.value;
    }

    void repair(std::string_view what)
    {
        LOG_WARNING("{}", what);
        _loaded.repaired = true;
    }

    void complain(std::string_view fault) { repair(fmt::format("{} = \"{:.80}\": {}", _row.key, _row.value, fault)); }

    // Unreadable text counts as 0, which the caller's range check may then correct again: a
    // _currentLv of x logs two warnings, becoming 0 here and 1 in within.
    double number(std::string_view text, Reading reading = Reading::LeadingInteger)
    {
        const auto value = parseNumber(text, reading);
        if (!value)
            complain("not a number, read as 0");
        return value.value_or(0);
    }

    static double nearest(double value, Range range)
    {
        return std::clamp(value, static_cast<double>(range.min), static_cast<double>(range.max));
    }

    double within(double value, Range range)
    {
        if (nearest(value, range) != value)
            complain("out of range");
        return nearest(value, range);
    }

    void readInto(BigInt& member, const Scalar&)
    {
        const auto value = BigInt::parse(_row.value);
        if (!value)
            complain("not a decimal number, read as 0");
        member = value.value_or(0);
    }

    void readInto(float& member, const Scalar& scalar)
    {
        member = static_cast<float>(within(number(_row.value, scalar.reading), scalar.range));
    }

    template <std::integral T>
    void readInto(T& member, const Scalar& scalar)
    {
        // The fraction goes first, so 3.7 in a range that ends at 3 gives 3 without a complaint.
        // Clamping before the cast keeps the cast defined, as long as the range fits in T.
        member = static_cast<T>(within(std::trunc(number(_row.value, scalar.reading)), scalar.range));
    }

    void readScalars()
    {
        // The only two keys whose default is not the value of a new state.
        _state.pickupIndex = _state.pickupDate = 0;
        for (const Scalar& scalar : kScalars) {
            // The member still holds its initial value here, so its own text serves as the default
            // for an absent row.
            select(std::string(scalar.key), textOf(_state, scalar));
            std::visit([&](auto member) { readInto(_state.*member, scalar); }, scalar.member);
        }
    }

    template <std::size_t Size>
    void readEach(const NumberedKey& key, std::array<int, Size>& list, std::string_view fallback, Range range)
    {
        for (int i = 0; int& entry : list)
            entry = static_cast<int>(within(number(select(key(i++), fallback)), range));
    }

    // An entry that the text lacks, or has out of range, keeps the value of a new state.
    template <class T, std::size_t Size>
    void readList(std::string key, std::array<T, Size>& list, Range range)
    {
        if (select(std::move(key), kUnsetList) == kUnsetList)
            return;
        const auto pieces = Utils::split(_row.value, kSeparator);
        if (pieces.size() > Size)
            complain("too long");
        for (std::size_t i = 0; i < std::min(Size, pieces.size()); ++i) {
            // An unreadable piece arrives as 0, and is stored wherever the range admits 0. A value
            // out of range is logged by within but not stored, not even in its clamped form.
            const double value = number(pieces[i]);
            if (within(value, range) == value)
                list[i] = static_cast<T>(value);
        }
    }

    // The selected row's fields, or nothing when one is missing or out of range.
    template <std::size_t Size>
    std::optional<std::array<std::int64_t, Size>> fields(const std::array<Range, Size>& ranges)
    {
        const auto pieces = Utils::split(_row.value, kSeparator);
        std::array<std::int64_t, Size> values{};
        for (std::size_t i = 0; i < Size; ++i) {
            const auto value = i < pieces.size() ? std::optional(number(pieces[i])) : std::nullopt;
            // One bad field refuses the whole record, where a scalar would be clamped: the rabbit
            // row 5_0_10_0 is skipped because level 0 lies below 1. Pieces beyond Size are
            // ignored.
            if (!value || nearest(*value, ranges[i]) != *value) {
                complain("short or out of range, skipped");
                return std::nullopt;
            }
            values[i] = static_cast<std::int64_t>(*value);
        }
        return values;
    }

    template <class Record>
    void addUnlessDuplicate(std::vector<Record>& records, const Record& record, int Record::*identity)
    {
        if (std::ranges::find(records, record.*identity, identity) == records.end())
            records.push_back(record);
        else
            complain("a duplicate, skipped");
    }

    void readBuildings()
    {
        // An absent row reads as the end mark and ends the list too. A bad row is skipped without
        // ending it: if row 1 is bad, rows 0 and 2 are kept, and the next write numbers them 0 and
        // 1.
        for (int i = 0; select(kBuillKey(i), kEndMark) != kEndMark; ++i) {
            const auto values = fields(kBuillFields);
            if (!values)
                continue;
            // Suits the fields whose ranges fit an int. incomeTime may reach the maximum of kTime,
            // so it is taken at full width instead.
            const auto field = [&values](int index) { return static_cast<int>((*values)[index]); };
            const BuillStruct buill{.rarity = field(0),
                                    .kind = field(1),
                                    .lv = field(2),
                                    .pos = field(3),
                                    .direction = field(4),
                                    .incomeTime = (*values)[5],
                                    .workers = {field(6), field(7), field(8)}};
            addUnlessDuplicate(_state.buildings, buill, &BuillStruct::pos);
        }
    }

    void readRabits()
    {
        // An unset row and the end mark both stop this list. The second test looks at the row that
        // select has just chosen.
        for (int i = 0; select(kRabitKey(i), kUnsetList) != kUnsetList && _row.value != kEndMark; ++i) {
            const auto values = fields(kRabitFields);
            if (!values)
                continue;
            const auto field = [&values](int index) { return static_cast<int>((*values)[index]); };
            // data is not part of the text. It is looked up by no, which fields has already
            // bounded to the known rabbits.
            const RabitStruct rabit{.no = field(0),
                                    .lv = field(1),
                                    .relationship = field(2),
                                    .heartPending = field(3),
                                    .data = Tables::getRabitDataStruct(field(0))};
            addUnlessDuplicate(_state.rabits, rabit, &RabitStruct::no);
        }
    }

    void dropStrayWorkers()
    {
        // A copy from which each rabbit is removed once it is placed. If rabbit 4 is named twice,
        // the first mention finds it here, and the second does not and becomes kNone.
        std::vector<RabitStruct> idle = _state.rabits;
        for (BuillStruct& buill : _state.buildings) {
            for (int& worker : buill.workers) {
                if (worker == kNone || std::erase_if(idle, [worker](const auto& rabit) { return rabit.no == worker; }))
                    continue;
                repair(fmt::format("worker {} of site {} is not owned or works twice, dropped", worker, buill.pos));
                worker = kNone;
            }
        }
    }

    void dropStrayLetter()
    {
        // A 0 among the rabbit's dates stands for a letter still left. mailBox can index mailDate
        // because readScalars bounded it to kRabitOrNone and kNone is ruled out first.
        if (_state.mailBox == kNone || std::ranges::count(_state.mailDate[_state.mailBox], 0) > 0)
            return;
        repair(fmt::format("rabbit {} has no letter left to wait in the box, dropped", _state.mailBox));
        _state.mailBox = kNone;
    }

    // The tutorial works only from its start and in an empty town, which is why nothing is saved during it. A town that
    // exists stands at the last state instead, which the opening story ends.
    void settleTutorial()
    {
        const bool townExists = !_state.rabits.empty() || !_state.buildings.empty() || _state.currentLv > 1;
        const int playable = townExists ? kLastTutorialState : 0;
        // A state at or past the last one is left as it is. Below that, an existing town moves to
        // kLastTutorialState, and an empty one goes back to 0.
        if (_state.tutorialState >= kLastTutorialState || _state.tutorialState == playable)
            return;
        repair(fmt::format("the tutorial cannot go on from state {}, set to {}", _state.tutorialState, playable));
        _state.tutorialState = playable;
    }

    const StringMap<std::string>& _rows;
    Loaded& _loaded;
    SavedState& _state;
    keyValue _row;
};

} // namespace

Loaded read(const StringMap<std::string>& rows, int today)
{
    Loaded loaded;
    Reader(rows, loaded).readAll(today);
    return loaded;
}

} // namespace tamro::saveFormat
