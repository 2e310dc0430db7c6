#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>

// The small tools that the rules are written in. Their numbers come from the save and from a clock that the player can
// set, so none of these overflows or trusts an index.
namespace tamro {

// Truncates towards zero, and stops at the ends of int.
inline int saturate(double value)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

inline void increase(int& counter, std::int64_t amount = 1)
{
    counter = saturate(static_cast<double>(counter + amount));
}

// 0 once the time has come.
inline int secondsUntil(std::int64_t time, std::int64_t now)
{
    return std::max(saturate(static_cast<double>(time - now)), 0);
}

// In single precision, truncated, and not capped at 100.
inline int percent(int share, int whole)
{
    return saturate(static_cast<float>(share) / static_cast<float>(whole) * 100);
}

template <class List>
bool hasIndex(const List& list, int index)
{
    return index >= 0 && index < std::ssize(list);
}

// The entry, or zero where the list has none.
template <class List>
typename List::value_type entryOf(const List& list, int index)
{
    return hasIndex(list, index) ? list[index] : typename List::value_type{};
}

// Does nothing where the list has no entry.
template <class List>
void setEntry(List& list, int index, typename List::value_type value)
{
    if (hasIndex(list, index))
        list[index] = value;
}

// The first record whose field has the value, or null.
template <class List, class Field>
auto* findBy(List& records, Field field, int value)
{
    const auto found = std::ranges::find(records, value, field);
    return found != records.end() ? &*found : nullptr;
}

template <class List, class Measure>
int sumOf(const List& list, Measure measure)
{
    int sum = 0;
    for (const auto& entry : list)
        increase(sum, std::invoke(measure, entry));
    return sum;
}

template <class List, class Test>
List filtered(const List& list, Test test)
{
    List result;
    std::ranges::copy_if(list, std::back_inserter(result), test);
    return result;
}

} // namespace tamro
