/*
 * Compares the text, number, time and Base64 helpers with exact expected results, mostly in tables
 * of input and output. The time tests build a ManualClock first: its constructor selects UTC0, so
 * a test that wants another zone has to set it afterwards.
 */
#include "engine/core/Base64.h"
#include "tests/state/StateFixture.h"

namespace test {
namespace {

TEST(NumberTexts, GroupDigitsByThree)
{
    // 1,000,001 needs the zeros inside its groups, -999 must not get a comma after the sign, and
    // the magnitude of INT_MIN does not fit an int, so it cannot simply be negated.
    const std::pair<int, std::string> cases[] = {{0, "0"},
                                                 {999, "999"},
                                                 {1000, "1,000"},
                                                 {1005, "1,005"},
                                                 {1'000'001, "1,000,001"},
                                                 {12'345'678, "12,345,678"},
                                                 {-999, "-999"},
                                                 {-1234, "-1,234"},
                                                 {-123'456, "-123,456"},
                                                 {INT_MIN, "-2,147,483,648"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Utils::formatNumber(value), text);
        EXPECT_EQ(Utils::formatNumber(BigInt(value)), text);
    }
    EXPECT_EQ(Utils::formatNumber(UINT64_MAX), "18,446,744,073,709,551,615");

    // Rounding to one decimal comes before the grouping: 999.96 becomes 1000.0 and only then needs
    // its comma.
    const std::pair<double, std::string> fractions[] = {
        {1234.56, "1,234.6"}, {5.04, "5.0"}, {7, "7.0"}, {2.96, "3.0"}, {999.96, "1,000.0"}, {-1234.5, "-1,234.5"}};
    for (const auto& [value, text] : fractions)
        EXPECT_EQ(Utils::formatNumber(value), text);
}

TEST(NumberTexts, ShortFormCutsOffAndNamesThePower)
{
    // Digits are cut, not rounded: 12,345 is 12.345 thousand and gives 12.34K. Doubled letters go
    // up in steps of a thousand from AA at 10^15 to ZZ at 10^90, then tripled ones from AAA at
    // 10^93 to ZZZ at 10^168. From 10^171 on, three leading digits and an exponent remain, so 1234
    // * 10^200 is 123E+201.
    const std::pair<BigInt, std::string> cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5,000"},
        {1000, "1.00K"},
        {12'345, "12.34K"},
        {999'999, "999.99K"},
        {1'234'567, "1.23M"},
        {1'999'999, "1.99M"},
        {5 * powerOfTen(15), "5.00AA"},
        {powerOfTen(90), "1.00ZZ"},
        {powerOfTen(93), "1.00AAA"},
        {powerOfTen(168), "1.00ZZZ"},
        {powerOfTen(171) - 1, "999.99ZZZ"},
        {powerOfTen(171), "100E+169"},
        {1234 * powerOfTen(200), "123E+201"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Utils::formatNumberK(value), text);
}

TEST(TimeHelpers, TheUtcDayIgnoresTheZoneAndItsDaylightSaving)
{
    ManualClock clock;
    // This is still 19:00 on March 7 in the EST zone, whose clocks jump at 07:00 UTC, between the
    // third and fourth moments tried below. A helper that used local time would get the date or
    // the remaining seconds wrong.
    constexpr EpochSeconds kSpringForward = 1'772'928'000; // 2026-03-08 00:00 UTC
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NPT-5:45", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        SCOPED_TRACE(zone);
        ManualClock::setTimeZone(zone);
        for (const int second : {0, 1, 2 * kHour + 1800, 12 * kHour, kDay - 1}) {
            clock.set(kSpringForward + second);
            // At midnight itself a whole day is left, and in the last second of the day 1, so the
            // result does not reach 0 here.
            EXPECT_EQ(Utils::timeTomorrowUtc(), kDay - second);
            EXPECT_EQ(Utils::todayUtc(), 20260308);
            EXPECT_EQ(Utils::yesterdayUtc(), 20260307);
        }
        EXPECT_EQ(Utils::intToMS(75), "01:15");
    }
}

TEST(TimeHelpers, WhatThePlayerSeesIsLocal)
{
    const ManualClock clock;
    // The clock starts at 12:00 UTC on March 10, so 12:45 ahead makes it 00:45 on March 11.
    ManualClock::setTimeZone("CHAST-12:45");
    EXPECT_EQ(Utils::today(), 20260311);
    EXPECT_EQ(Utils::hour(), 0);
    EXPECT_EQ(Utils::getMinutes(Utils::now()), 45);
    EXPECT_EQ(Utils::intToTime(Utils::now()), "00:45");
    EXPECT_EQ(Utils::intToDate(Utils::now(), "en"), "03-11-2026");
    EXPECT_EQ(Utils::intToDate(Utils::now(), "es"), "11-03-2026");
    EXPECT_EQ(Utils::intToDateTime(Utils::now() + 7, "ja"), "2026/03/11 00:45:07");
}

TEST(TimeHelpers, TintAndCountDownsChangeAtTheirEdges)
{
    constexpr Color kNight{107, 100, 136};
    constexpr Color kEvening{236, 175, 115};
    // Hours outside 0 to 23, here 24 and -1, get the evening tint.
    const std::pair<int, Color> tints[] = {{0, kNight},    {4, kNight},  {5, kWhite},  {15, kWhite},   {16, kEvening},
                                           {18, kEvening}, {19, kNight}, {23, kNight}, {24, kEvening}, {-1, kEvening}};
    for (const auto& [hour, tint] : tints)
        EXPECT_EQ(Utils::getTimeColor(hour), tint) << hour;

    // Whole hours drop out of the minute form, while the hour forms keep counting past 24 and show
    // a negative time as zero.
    EXPECT_EQ(Utils::intToMS(3600), "00:00");
    EXPECT_EQ(Utils::intToHMS(25 * kHour + 61), "25:01:01");
    EXPECT_EQ(Utils::intToHMS(-kDay), "0:00:00");
    EXPECT_EQ(Utils::intToHMS2(3599), "59:59");
    EXPECT_EQ(Utils::intToHMS2(3600), "1:00:00");
}

TEST(TextHelpers, ReplaceSplitAndCompare)
{
    std::string text = "aa";
    // Inserted text is not searched again, or replacing "a" with "aa" would not end. An empty
    // search text leaves the string alone.
    Utils::strReplace(text, "a", "aa");
    Utils::strReplace(text, "", "x");
    EXPECT_EQ(text, "aaaa");
    // One number fills both %d places and leaves %s, and an inserted "%s" is not taken for a
    // placeholder.
    EXPECT_EQ(Utils::format("%d of %d %s", 3), "3 of 3 %s");
    EXPECT_EQ(Utils::format("%s!", "%s"), "%s!");

    // An empty last part is dropped, but empty parts at the front and in the middle stay.
    EXPECT_THAT(Utils::split("1_2_", '_'), ElementsAre("1", "2"));
    EXPECT_THAT(Utils::split("_1__2", '_'), ElementsAre("", "1", "", "2"));
    EXPECT_THAT(Utils::split("", '_'), IsEmpty());

    // Parts compare as numbers, so 10 is above 9, and a missing part counts as 0.
    EXPECT_EQ(Utils::compareVersionName("1.2", "1.2.0", '.'), 0);
    EXPECT_EQ(Utils::compareVersionName("1.10", "1.9", '.'), 1);
    EXPECT_EQ(Utils::compareVersionName("1", "1.0.1", '.'), -1);
}

TEST(TextHelpers, EmojiScanStaysInsideCutOffText)
{
    // Positions are byte offsets: the first three characters take 1, 2 and 3 bytes, so the rabbit
    // is at 6, and its 4 bytes and the "b" put the carrot at 11.
    EXPECT_THAT(Utils::getEmojiPos("aé兔🐰b🥕"), ElementsAre(6, 11));
    EXPECT_THAT(Utils::getEmojiPos("🐰\xF0\x9F\x90"), ElementsAre(0));
    EXPECT_THAT(Utils::getEmojiPos("a\xE5"), IsEmpty());
}

TEST(Base64, SpeaksTheStandardFormAndNothingElse)
{
    // The explicit length keeps the leading zero byte, which would otherwise end the string.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFB\xFF", 3), "APv/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
    EXPECT_EQ(base64::decode("Zm9v\r\nYmFy\n"), "foobar");
    for (const char* text : {"Zg", "Z===", "Zg=a", "Zm 9", "Zg==Zg=="})
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
}

} // namespace
} // namespace test
