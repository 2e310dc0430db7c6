/*
 * Implements the conversions between the kinds that a Value can hold. `asInt` narrows the result
 * of `asInt64`, and `asFloat` and `asBool` build on `asDouble`. Kinds that do not convert give
 * zero, or a shared empty object.
 */
#include "engine/core/Value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

template <class Number>
Number leadingNumber(const std::string& text)
{
    Number number{};
    // On failure from_chars leaves `number` at zero. "12px" gives 12, while "px", " 12" and a
    // number out of range give 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

template <class T, class Data>
const T& heldOrEmpty(const Data& data)
{
    // Static, because callers return this reference and it must outlive the call.
    static const T empty;
    const T* held = std::get_if<T>(&data);
    return held ? *held : empty;
}

} // namespace

bool Value::asBool() const
{
    // The texts "true", "1" and "0.5" are true; "0" and "yes" are false.
    return asString() == "true" || asDouble() != 0;
}

int Value::asInt() const
{
    using Limits = std::numeric_limits<int>;
    // Clamping comes before the cast, so 3000000000 gives 2147483647 instead of wrapping round.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), Limits::min(), Limits::max()));
}

std::int64_t Value::asInt64() const
{
    // Whole numbers skip the detour through double, which would lose digits above 2^53. Text stops
    // at the first character that is not a digit, so "1e3" gives 1 here but 1000 in `asDouble`.
    if (const auto* number = std::get_if<std::int64_t>(&_data))
        return *number;
    if (const auto* text = std::get_if<std::string>(&_data))
        return leadingNumber<std::int64_t>(*text);
    // Just below 2^63, about 9.22e18, beyond which the cast would be undefined.
    constexpr double kLargest = 9e18;
    return static_cast<std::int64_t>(std::clamp(asDouble(), -kLargest, kLargest));
}

double Value::asDouble() const
{
    double result = 0;
    if (const auto* number = std::get_if<double>(&_data))
        result = *number;
    else if (const auto* whole = std::get_if<std::int64_t>(&_data))
        result = static_cast<double>(*whole);
    else if (const auto* flag = std::get_if<bool>(&_data))
        result = *flag ? 1 : 0;
    else if (const auto* text = std::get_if<std::string>(&_data))
        result = leadingNumber<double>(*text);
    // Infinity and NaN read as 0, so the clamps in the other readings get a finite number.
    return std::isfinite(result) ? result : 0;
}

float Value::asFloat() const
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(asDouble(), -kLargest, kLargest));
}

std::string Value::asString() const
{
    if (const auto* whole = std::get_if<std::int64_t>(&_data))
        return std::to_string(*whole);
    if (const auto* number = std::get_if<double>(&_data))
        return fmt::format("{}", *number);
    if (const auto* flag = std::get_if<bool>(&_data))
        return *flag ? "true" : "false";
    return heldOrEmpty<std::string>(_data);
}

const Value::List& Value::asList() const
{
    return heldOrEmpty<List>(_data);
}

const Value::Dictionary& Value::asDictionary() const
{
    return heldOrEmpty<Dictionary>(_data);
}

const Value& Value::operator[](std::string_view key) const
{
    // A missing key gives a lasting null value, so lookups can be chained without checking each
    // step.
    static const Value null;
    const Dictionary& dictionary = asDictionary();
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? null : found->second;
}

} // namespace engine
