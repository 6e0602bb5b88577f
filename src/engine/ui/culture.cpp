/*
 * Turns times, dates and whole numbers into text by the rules of a Culture record. The records sit
 * in a fixed table, and one pointer into it selects the current culture for the whole process. The
 * append functions do the formatting and add to the caller's string without clearing it; the
 * functions returning a string wrap them, and those taking a time point first go through
 * local_time.
 */
#include "engine/ui/culture.h"

#include <array>
#include <charconv>

namespace vb {

namespace {

// Values follow the member order of Culture. Several neighbours share a type, so swapping members
// there would change meanings here without a compile error.
const std::array<Culture, 4> kCultures{{
    {"en-US", true, false, "AM", "PM", Culture::DateOrder::MonthDayYear, false, "/", ","},
    {"en-GB", false, true, "", "", Culture::DateOrder::DayMonthYear, true, "/", ","},
    {"de-DE", false, true, "", "", Culture::DateOrder::DayMonthYear, true, ".", "."},
    {"es-ES", false, false, "", "", Culture::DateOrder::DayMonthYear, true, "/", "."},
}};

// Never null: it starts at en-US and only moves to other entries of the table.
const Culture* g_current = &kCultures[0];

void append_number(std::string& out, int value, bool pad_two) {
    if (pad_two && value >= 0 && value < 10) out.push_back('0');
    // Sixteen characters hold any 32-bit int with its sign, so the conversion cannot run out of
    // room.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out.append(digits, end);
}

}  // namespace

const Culture& current_culture() { return *g_current; }

// The match is exact, including case: "en-us" or "en" finds nothing.
const Culture* find_culture(std::string_view name) {
    for (const Culture& c : kCultures) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool set_current_culture(std::string_view name) {
    const Culture* c = find_culture(name);
    if (!c) return false;
    g_current = c;
    return true;
}

std::chrono::system_clock::time_point device_now(const World& world) {
    // Only looks for the clock and does not add one; without it the system clock answers.
    const auto* clock = world.find_service<DeviceClock>();
    return clock ? clock->now() : std::chrono::system_clock::now();
}

std::tm local_time(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm out{};
    // Fills the caller's own struct, unlike std::localtime, which returns a shared buffer.
    localtime_r(&t, &out);
    return out;
}

void append_short_time(std::string& out, const std::tm& t, const Culture& c) {
    int hour = t.tm_hour;
    if (c.twelve_hour) {
        // Hours 0 and 12 both leave 0 here and are written as 12, while 13 becomes 1.
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    append_number(out, hour, c.pad_hour);
    out.push_back(':');
    append_number(out, t.tm_min, true);
    if (c.twelve_hour) {
        out.push_back(' ');
        // Uses the original hour, since the reduced one no longer tells morning from afternoon:
        // 0:05 is "12:05 AM" and 12:05 is "12:05 PM".
        out += t.tm_hour < 12 ? c.am : c.pm;
    }
}

std::string short_time(const std::tm& t, const Culture& c) {
    std::string out;
    append_short_time(out, t, c);
    return out;
}

std::string short_time(std::chrono::system_clock::time_point when, const Culture& c) {
    return short_time(local_time(when), c);
}

void append_short_date(std::string& out, const std::tm& t, const Culture& c) {
    const int day = t.tm_mday;
    // std::tm counts months from 0 and years from 1900. The fifth of March 2026 gives "3/5/2026"
    // in en-US and "05.03.2026" in de-DE.
    const int month = t.tm_mon + 1;
    const int year = t.tm_year + 1900;
    auto part = [&](int v) { append_number(out, v, c.pad_day_month); };
    switch (c.date_order) {
        case Culture::DateOrder::MonthDayYear:
            part(month);
            out += c.date_separator;
            part(day);
            break;
        case Culture::DateOrder::DayMonthYear:
            part(day);
            out += c.date_separator;
            part(month);
            break;
        case Culture::DateOrder::YearMonthDay:
            append_number(out, year, false);
            out += c.date_separator;
            part(month);
            out += c.date_separator;
            part(day);
            // The year is already written here, so the shared ending that appends it must be
            // skipped.
            return;
    }
    out += c.date_separator;
    append_number(out, year, false);
}

std::string short_date(const std::tm& t, const Culture& c) {
    std::string out;
    append_short_date(out, t, c);
    return out;
}

std::string short_date(std::chrono::system_clock::time_point when, const Culture& c) {
    return short_date(local_time(when), c);
}

void append_grouped(std::string& out, long long value, const Culture& c) {
    // Work on the magnitude as unsigned so the most negative value does not overflow.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char digits[24];
    int n = 0;
    // Digits come out lowest first. The body runs at least once, so zero still yields "0".
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out.push_back('-');
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        // i is the number of digits still to come: for 1234567, separators follow the 1 (six left)
        // and the 4 (three left), and none follows the last digit.
        if (i > 0 && i % 3 == 0) out += c.thousands_separator;
    }
}

std::string format_grouped(long long value, const Culture& c) {
    std::string out;
    append_grouped(out, value, c);
    return out;
}

}  // namespace vb
