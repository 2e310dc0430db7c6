/*
 * Makes damaged variants of one text, each from a fresh copy of the original. The generator has
 * its default seed, so every run yields the same series.
 */
#include "tests/support/Mutator.h"

#include <array>

namespace test {
namespace {

constexpr std::size_t kMostDamages = 3;
constexpr std::size_t kLongestPiece = 24;
constexpr std::array kAwkwardPieces{"1e999",   "-99999999999999999999",
                                    "null",    "[]",
                                    "{}",      "\"",
                                    "\\ud800", "/../",
                                    "%n%s",    "\xff\xfe",
                                    "&#0;",    "<dict/>",
                                    "<array>", "<key/>"};

} // namespace

std::string Mutator::next()
{
    std::string text = _original;
    // One to three damages are made. An erase can empty the text, and `below` would then divide by
    // zero, so the loop ends there.
    for (std::size_t left = 1 + below(kMostDamages); left > 0 && !text.empty(); --left)
        damage(text);
    return text;
}

void Mutator::damage(std::string& text)
{
    const std::size_t place = below(text.size());
    // The length may reach past the end, where erase, substr and replace stop by themselves; only
    // the starting places must be in range.
    const std::size_t length = 1 + below(kLongestPiece);
    switch (below(5)) {
    case 0:
        text[place] = static_cast<char>(_generator());
        break;
    case 1:
        text.erase(place, length);
        break;
    case 2:
        text.insert(place, _original.substr(below(_original.size()), length));
        break;
    case 3:
        text.insert(place, kAwkwardPieces[below(kAwkwardPieces.size())]);
        break;
    default:
        text.replace(place, length, kAwkwardPieces[below(kAwkwardPieces.size())]);
    }
}

} // namespace test
