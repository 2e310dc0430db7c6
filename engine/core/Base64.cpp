/*
 * Turns bytes into Base64 text and back, each way shifting its input into a 32-bit buffer and
 * taking it out again in groups of 6 or 8 bits.
 */
#include "engine/core/Base64.h"

#include <cstdint>

namespace engine::base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

} // namespace

std::string encode(std::string_view bytes)
{
    std::string text;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char byte : bytes) {
        bits = bits << 8 | static_cast<std::uint8_t>(byte);
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += kAlphabet[bits >> (bitCount - 6) & 63];
    }
    // The single byte 77 gives 19 (T) and leaves the two bits 01; moved up by four they make 16
    // (Q), and padding completes "TQ==".
    if (bitCount > 0)
        text += kAlphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0)
        text += kPadding;
    return text;
}

std::optional<std::string> decode(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == '\n' || c == '\r'; });
    if (digits.size() % 4 != 0)
        return std::nullopt;
    // At most two signs come off, so "A===" keeps one, which is not in the alphabet and makes the
    // decoding fail.
    for (int i = 0; i < 2 && digits.ends_with(kPadding); ++i)
        digits.pop_back();

    std::string bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : digits) {
        const std::size_t value = kAlphabet.find(digit);
        if (value == std::string_view::npos)
            return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        for (bitCount += 6; bitCount >= 8; bitCount -= 8)
            bytes += static_cast<char>(bits >> (bitCount - 8));
    }
    return bytes;
}

} // namespace engine::base64
