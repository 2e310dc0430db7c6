/*
 * Replaces, splits, compares and scans text byte by byte. The format functions rest on strReplace,
 * and version names are compared through split, piece by piece as numbers.
 */
#include "state/Utils.h"

#include <algorithm>
#include <cstdlib>

namespace tamro {
namespace {

std::size_t utf8Length(unsigned char lead)
{
    // Judges by the lead byte alone: 0xC3 gives 2, 0xE3 gives 3 and 0xF0 gives 4.
    if (lead <= 0x7F)
        return 1;
    if (lead <= 0xDF)
        return 2;
    return lead <= 0xEF ? 3 : 4;
}

long versionPiece(const std::vector<std::string>& pieces, std::size_t index)
{
    // A missing piece counts as 0, so "1.2" equals "1.2.0"; strtol stops at the first non-digit,
    // so "3b" reads as 3.
    return index < pieces.size() ? std::strtol(pieces[index].c_str(), nullptr, 10) : 0;
}

} // namespace

void Utils::strReplace(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern matches everywhere, and the loop below would never end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Utils::format(std::string text, int value)
{
    strReplace(text, "%d", std::to_string(value));
    return text;
}

std::string Utils::format(std::string text, std::string_view value)
{
    strReplace(text, "%s", value);
    return text;
}

std::vector<std::string> Utils::split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        // Steps over the separator: "a,,b" gives "a", "" and "b", while "a," ends the loop after
        // "a".
        start = end + 1;
    }
    return pieces;
}

int Utils::compareVersionName(std::string_view a, std::string_view b, char separator)
{
    const auto piecesA = split(a, separator);
    const auto piecesB = split(b, separator);
    for (std::size_t i = 0; i < std::max(piecesA.size(), piecesB.size()); ++i) {
        const long numberA = versionPiece(piecesA, i);
        const long numberB = versionPiece(piecesB, i);
        // The first difference decides, and by number: "1.10" is newer than "1.9".
        if (numberA != numberB)
            return numberA > numberB ? 1 : -1;
    }
    return 0;
}

std::vector<int> Utils::getEmojiPos(std::string_view text)
{
    std::vector<int> offsets;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(static_cast<unsigned char>(text[at]));
        // A four-byte character cut off by the end of the text is left out.
        if (length == 4 && at + length <= text.size())
            offsets.push_back(static_cast<int>(at));
        at += length;
    }
    return offsets;
}

} // namespace tamro
