/*
 * Carries out big-number arithmetic by handing each operation to a Boost cpp_int held in a
 * heap-allocated Number. Each BigInt owns its own Number, and copying clones the value, not the
 * pointer. The class declares copy operations and no move operations, so a move copies too and
 * leaves the source's pointer non-null, which lets the operators dereference without a check.
 */
#include "state/BigInt.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace tamro {

struct BigInt::Number {
    boost::multiprecision::cpp_int value;
};

BigInt::BigInt(std::int64_t value) : _number(std::make_unique<Number>(Number{value})) {}

BigInt::BigInt(const BigInt& other) : _number(std::make_unique<Number>(*other._number)) {}

BigInt& BigInt::operator=(const BigInt& other)
{
    if (this != &other)
        *_number = *other._number;
    return *this;
}

// Defined here because unique_ptr can delete a Number only where that type is complete.
BigInt::~BigInt() = default;

// For "-007" the digits "007" lose two zeros, 7 is assigned, and the sign is applied last. For
// "000" the cap of size minus one keeps a single zero. A lone "-", a "+" or a space gives nullopt.
std::optional<BigInt> BigInt::parse(std::string_view text)
{
    const bool negative = text.starts_with('-');
    std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // cpp_int would take a leading zero to mean octal.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));

    BigInt result;
    result._number->value.assign(std::string(digits));
    if (negative)
        result *= -1;
    return result;
}

std::string BigInt::str() const
{
    return _number->value.str();
}

double BigInt::toDouble() const
{
    // The detour through text leaves the rounding to strtod, which gives an infinity beyond the
    // range of double.
    return std::strtod(str().c_str(), nullptr);
}

BigInt& BigInt::operator+=(const BigInt& other)
{
    _number->value += other._number->value;
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& other)
{
    _number->value -= other._number->value;
    return *this;
}

BigInt& BigInt::operator*=(const BigInt& other)
{
    _number->value *= other._number->value;
    return *this;
}

BigInt& BigInt::operator/=(const BigInt& divisor)
{
    // Boost throws std::overflow_error for a zero divisor.
    _number->value /= divisor._number->value;
    return *this;
}

std::strong_ordering BigInt::operator<=>(const BigInt& other) const
{
    // compare gives a negative, zero or positive int, which the comparison with 0 turns into an
    // ordering.
    return _number->value.compare(other._number->value) <=> 0;
}

std::strong_ordering BigInt::operator<=>(std::int64_t other) const
{
    return _number->value.compare(other) <=> 0;
}

} // namespace tamro
