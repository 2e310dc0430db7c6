/*
 * Turns clock readings and second counts into day numbers, hours, tints and display text. A time
 * goes through utc or local into calendar parts, from which dayNumber or strftime takes what is
 * wanted. Methods with Utc in their name work in UTC, while the other clock methods use the
 * device's zone. The duration formatters at the end take plain seconds and ask neither clock nor
 * zone.
 */
#include "state/Utils.h"

#include "engine/core/Clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace tamro {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

constexpr Color kNightTint{107, 100, 136};
constexpr Color kEveningTint{236, 175, 115};

std::tm utc(std::time_t time)
{
    std::tm parts{};
    gmtime_r(&time, &parts);
    return parts;
}

// Unlike localtime, localtime_r does not look at the zone file on every call, and screens ask every frame.
std::tm local(std::time_t time)
{
    std::tm parts{};
    localtime_r(&time, &parts);
    return parts;
}

int dayNumber(const std::tm& parts)
{
    // 5 March 2024 gives 20240305. Such numbers compare in date order, but their difference is no
    // count of days.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

std::string localText(EpochSeconds time, const std::string& pattern)
{
    const std::tm parts = local(time);
    std::array<char, 32> text{};
    // strftime gives 0 if the text does not fit, which makes an empty string. The longest pattern
    // here yields 19 characters.
    return {text.data(), std::strftime(text.data(), text.size(), pattern.c_str(), &parts)};
}

std::string datePattern(std::string_view language)
{
    if (language == "en")
        return "%m-%d-%Y";
    return language == "es" ? "%d-%m-%Y" : "%Y/%m/%d";
}

} // namespace

EpochSeconds Utils::now()
{
    return Clock::get().epochSeconds();
}

int Utils::todayUtc()
{
    return dayNumber(utc(now()));
}

int Utils::yesterdayUtc()
{
    // Going back a fixed 24 hours is exact here, as UTC has no summer time.
    return dayNumber(utc(now() - kDay));
}

int Utils::today()
{
    return dayNumber(local(now()));
}

int Utils::timeTomorrowUtc()
{
    const std::tm parts = utc(now());
    // The result runs from 86400 at midnight down to 1.
    return kDay - (parts.tm_hour * kHour + parts.tm_min * kMinute + parts.tm_sec);
}

int Utils::hour()
{
    return local(now()).tm_hour;
}

int Utils::getMinutes(EpochSeconds time)
{
    return local(time).tm_min;
}

Color Utils::getTimeColor(int hour)
{
    if (hour >= 5 && hour <= 15)
        return kWhite;
    // What remains, 16 to 18 and anything outside 0 to 23, gets the evening tint.
    const bool night = (hour >= 0 && hour <= 4) || (hour >= 19 && hour <= 23);
    return night ? kNightTint : kEveningTint;
}

std::string Utils::intToDate(EpochSeconds time, std::string_view language)
{
    return localText(time, datePattern(language));
}

std::string Utils::intToDateTime(EpochSeconds time, std::string_view language)
{
    return localText(time, datePattern(language) + " %H:%M:%S");
}

std::string Utils::intToTime(EpochSeconds time)
{
    return localText(time, "%H:%M");
}

std::string Utils::intToMS(int seconds)
{
    seconds = std::max(seconds, 0);
    // Whole hours drop out: 3725 gives "02:05".
    return fmt::format("{:02}:{:02}", seconds % kHour / kMinute, seconds % kMinute);
}

std::string Utils::intToHMS(int seconds)
{
    // The hours are not padded: 3725 gives "1:02:05".
    return fmt::format("{}:{}", std::max(seconds, 0) / kHour, intToMS(seconds));
}

std::string Utils::intToHMS2(int seconds)
{
    return seconds >= kHour ? intToHMS(seconds) : intToMS(seconds);
}

} // namespace tamro
