/*
 * Checks how times, dates and grouped whole numbers are written in American, British and German
 * style. Calls that name no culture use a shared current one, so the test that switches it to
 * German has to put en-US back, or later tests would see German output.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/culture.h"

namespace vb {
namespace {

// std::tm counts years from 1900 and months from 0: December 2026 is stored as 126 and 11. Fields
// not set here stay zero.
std::tm at(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(Culture, ShortTimeAndDate) {
    struct Case {
        const char* culture;
        std::tm when;
        const char* time;
        const char* date;
    };
    // The en-US rows sit on the edges of the twelve-hour clock: hour 0 and hour 12 both show as
    // 12, told apart by AM and PM.
    const Case cases[] = {
        {"en-US", at(2026, 12, 22, 15, 7), "3:07 PM", "12/22/2026"},
        {"en-US", at(2026, 1, 5, 0, 5), "12:05 AM", "1/5/2026"},
        {"en-US", at(2026, 7, 4, 12, 0), "12:00 PM", "7/4/2026"},
        {"en-US", at(2026, 7, 4, 11, 59), "11:59 AM", "7/4/2026"},
        {"en-GB", at(2026, 1, 5, 9, 5), "09:05", "05/01/2026"},
        {"de-DE", at(2026, 12, 22, 15, 7), "15:07", "22.12.2026"},
    };
    for (const Case& c : cases) {
        const Culture* culture = find_culture(c.culture);
        ASSERT_NE(culture, nullptr) << c.culture;
        EXPECT_EQ(short_time(c.when, *culture), c.time) << c.culture;
        EXPECT_EQ(short_date(c.when, *culture), c.date) << c.culture;
    }
}

TEST(Culture, EnglishUsIsTheDefaultAndUnknownNamesChangeNothing) {
    EXPECT_EQ(current_culture().name, "en-US");
    EXPECT_FALSE(set_current_culture("xx-XX"));
    EXPECT_EQ(current_culture().name, "en-US");
    ASSERT_TRUE(set_current_culture("de-DE"));
    EXPECT_EQ(format_grouped(1234567), "1.234.567");
    ASSERT_TRUE(set_current_culture("en-US"));
    EXPECT_EQ(short_time(at(2026, 12, 22, 15, 7)), "3:07 PM");
}

TEST(Culture, AppendFormsBuildTheDesktopClock) {
    std::string clock = "old";
    clock.clear();
    append_short_time(clock, at(2026, 12, 22, 15, 7));
    clock += "\n";
    append_short_date(clock, at(2026, 12, 22, 15, 7));
    EXPECT_EQ(clock, "3:07 PM\n12/22/2026");
}

TEST(Culture, DeviceClockIsReadInLocalTime) {
    // One time point serves both sides, so a minute or midnight passing between the calls cannot
    // make them differ.
    const auto now = std::chrono::system_clock::now();
    const std::tm local = local_time(now);
    EXPECT_EQ(short_time(now), short_time(local));
    EXPECT_EQ(short_date(now), short_date(local));
}

TEST(Culture, WholeNumbersWithThousandsSeparators) {
    struct Case {
        long long value;
        const char* text;
    };
    // LLONG_MIN has no positive counterpart in a long long, so simply negating it would overflow.
    // With six digits, -999999 shows that no separator follows the sign.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-1234, "-1,234"},
        {-999999, "-999,999"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_grouped(c.value), c.text) << c.value;
    std::string out = "$";
    append_grouped(out, 2500);
    EXPECT_EQ(out, "$2,500");
}

}  // namespace
}  // namespace vb
