/*
 * Scans the text once from left to right: where a percent sign starts a placeholder and an
 * argument is left, the padded argument goes in, otherwise the character is copied.
 */
#include "services/Placeholders.h"

#include <algorithm>
#include <optional>

namespace tamro {
namespace {

// Widths stop at 99; a longer one leaves the placeholder as plain text.
constexpr std::size_t kMostWidthDigits = 2;

struct Placeholder {
    std::size_t length;
    std::size_t width;
    bool zeroPadded;
};

// `text` starts with a percent sign.
std::optional<Placeholder> readPlaceholder(std::string_view text)
{
    // For "%02ld", afterWidth is 3 and letter is 4, giving length 5, width 2 and zero padding. If
    // the text ends after the digits, both searches give npos and nothing is read.
    const std::size_t afterWidth = text.find_first_not_of("0123456789", 1);
    const std::size_t letter = text.find_first_not_of('l', afterWidth);
    if (letter == std::string_view::npos || (text[letter] != 'd' && text[letter] != 's'))
        return std::nullopt;
    const std::string width(text.substr(1, afterWidth - 1));
    if (width.size() > kMostWidthDigits)
        return std::nullopt;
    return Placeholder{letter + 1, static_cast<std::size_t>(Value(width).asInt()), width.starts_with('0')};
}

std::string padded(std::string text, const Placeholder& placeholder)
{
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the field.
    const std::size_t missing = placeholder.width - std::min(placeholder.width, text.size());
    // Zeros go after a minus sign: "-5" in a width of 4 becomes "-005".
    if (placeholder.zeroPadded)
        text.insert(text.starts_with('-') ? 1 : 0, missing, '0');
    else
        text.insert(0, missing, ' ');
    return text;
}

} // namespace

std::string fillPlaceholders(std::string_view text, const Value::List& arguments)
{
    std::string result;
    auto argument = arguments.begin();
    while (!text.empty()) {
        const bool fillable = text.front() == '%' && argument != arguments.end();
        if (const auto placeholder = fillable ? readPlaceholder(text) : std::nullopt) {
            result += padded((argument++)->asString(), *placeholder);
            text.remove_prefix(placeholder->length);
        } else {
            result += text.front();
            text.remove_prefix(text.starts_with("%%") ? 2 : 1);
        }
    }
    return result;
}

} // namespace tamro
