#pragma once

#include "Prelude.h"
#include "engine/core/Color.h"
#include "state/BigInt.h"
#include "state/Records.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct SpriteFrame;
}

namespace tamro {

// The number, date and text helpers that the screens share.
class Utils {
public:
    Utils() = delete;

    // Numbers

    static const std::vector<std::string> en; // entry i is the suffix for 1000^i

    static std::string formatNumber(const BigInt& value); // 1,234,567
    static std::string formatNumber(int value);
    static std::string formatNumber(std::uint64_t value);
    static std::string formatNumber(double value);         // 1,234.6
    static std::string formatNumberK(const BigInt& value); // 1.23M, never rounded up

    // Time. A day is the number yyyymmdd. The rules go by UTC; only what the player sees is local.

    static EpochSeconds now();
    static int todayUtc();
    static int yesterdayUtc();
    static int today();
    static int timeTomorrowUtc(); // seconds to the next 00:00 UTC, 1 to 86400
    static int hour();
    static int getMinutes(EpochSeconds time);
    static Color getTimeColor(int hour);

    static std::string intToDate(EpochSeconds time, std::string_view language);
    static std::string intToDateTime(EpochSeconds time, std::string_view language);
    static std::string intToTime(EpochSeconds time); // 09:05

    // Count-downs. A negative duration reads as 0.
    static std::string intToMS(int seconds);   // 01:15
    static std::string intToHMS(int seconds);  // 0:01:15
    static std::string intToHMS2(int seconds); // with the hours only when there are any

    // Text

    static void strReplace(std::string& text, std::string_view from, std::string_view to);
    static std::string format(std::string text, int value);              // fills every "%d"
    static std::string format(std::string text, std::string_view value); // fills every "%s"

    // Empty pieces are kept, but a separator at the very end starts no new piece.
    static std::vector<std::string> split(std::string_view text, char separator);

    // 1, -1 or 0 as `a` is newer than, older than or the same as `b`.
    static int compareVersionName(std::string_view a, std::string_view b, char separator);

    // The byte offsets of the whole four-byte UTF-8 characters.
    static std::vector<int> getEmojiPos(std::string_view text);

    // Pictures (services/UtilsFrames.cpp, because the state's own library cannot draw)

    // A new frame of the first one's size, with the second drawn over it. Null if either is missing.
    static std::shared_ptr<const SpriteFrame> getCombineSpriteFrame(std::string_view below, std::string_view above);
};

} // namespace tamro
