/*
 * Turns numbers into text for display, either in full with commas or shortened with a suffix. Both
 * ways work on the decimal digits as text, so a BigInt of any length keeps its exact leading
 * digits.
 */
#include "state/Utils.h"

#include <fmt/core.h>

namespace tamro {
namespace {

constexpr std::size_t kGroupSize = 3;

std::vector<std::string> makeSuffixes()
{
    // Gives 57 entries: "AA" is entry 5, "ZZ" 30, "AAA" 31 and "ZZZ" 56.
    std::vector<std::string> suffixes{"", "K", "M", "B", "T"};
    for (const std::size_t length : {2, 3})
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            suffixes.emplace_back(length, letter);
    return suffixes;
}

// Puts commas into the whole part of a decimal text.
std::string grouped(std::string number)
{
    const std::size_t firstDigit = number.starts_with('-') ? 1 : 0;
    std::size_t end = std::min(number.find('.'), number.size());
    // Works leftwards from the point, or from the end if there is none. "-1234.5" becomes
    // "-1,234.5", while "-123" gets no comma after its sign.
    while (end > firstDigit + kGroupSize) {
        end -= kGroupSize;
        number.insert(end, 1, ',');
    }
    return number;
}

} // namespace

const std::vector<std::string> Utils::en = makeSuffixes();

std::string Utils::formatNumber(const BigInt& value)
{
    return grouped(value.str());
}

std::string Utils::formatNumber(int value)
{
    return grouped(std::to_string(value));
}

std::string Utils::formatNumber(std::uint64_t value)
{
    return grouped(std::to_string(value));
}

std::string Utils::formatNumber(double value)
{
    return grouped(fmt::format("{:.1f}", value));
}

std::string Utils::formatNumberK(const BigInt& value)
{
    if (value < 1000)
        return formatNumber(value);
    const std::string digits = value.str();
    const std::size_t thousands = (digits.size() - 1) / kGroupSize;
    // From 172 digits on no suffix is left, so the first three digits and a power of ten stand in.
    if (thousands >= en.size())
        return fmt::format("{}E+{}", digits.substr(0, kGroupSize), digits.size() - kGroupSize);
    // 1234567 has 7 digits and 2 thousands, which leaves 1 whole digit: "1.23M".
    const std::size_t whole = digits.size() - thousands * kGroupSize;
    return fmt::format("{}.{}{}", digits.substr(0, whole), digits.substr(whole, 2), en[thousands]);
}

} // namespace tamro
