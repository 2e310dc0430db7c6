#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tamro {

// A signed whole number of any size. It wraps Boost's cpp_int, whose headers would add seconds to every screen's build.
class BigInt {
public:
    BigInt(std::int64_t value = 0);
    BigInt(const BigInt& other);
    BigInt& operator=(const BigInt& other);
    ~BigInt();

    // Decimal digits after an optional "-", and nothing else.
    static std::optional<BigInt> parse(std::string_view text);

    std::string str() const;
    double toDouble() const;

    BigInt& operator+=(const BigInt& other);
    BigInt& operator-=(const BigInt& other);
    BigInt& operator*=(const BigInt& other);
    BigInt& operator/=(const BigInt& divisor); // truncates towards zero

    friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
    friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
    friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
    friend BigInt operator/(BigInt a, const BigInt& b) { return a /= b; }

    std::strong_ordering operator<=>(const BigInt& other) const;
    std::strong_ordering operator<=>(std::int64_t other) const;
    bool operator==(const BigInt& other) const { return std::is_eq(*this <=> other); }
    bool operator==(std::int64_t other) const { return std::is_eq(*this <=> other); }

private:
    struct Number;
    std::unique_ptr<Number> _number; // never null
};

} // namespace tamro
