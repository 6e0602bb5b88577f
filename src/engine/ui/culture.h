#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace vb {

// The clock the game shows the player: the device's, unless a script pinned it, so that
// screenshots of the desktop do not change with the time of day.
class DeviceClock final : public Service {
public:
    std::chrono::system_clock::time_point now() const { return pinned_ ? *pinned_ : std::chrono::system_clock::now(); }
    void pin(std::chrono::system_clock::time_point at) { pinned_ = at; }

private:
    std::optional<std::chrono::system_clock::time_point> pinned_;
};

// The world's device clock now: the system clock unless a DeviceClock was pinned.
std::chrono::system_clock::time_point device_now(const World& world);

// How a culture writes times, dates and numbers. en-US is the device culture unless the
// front-end sets another one.
struct Culture {
    enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
    std::string_view name;
    bool twelve_hour = true;
    bool pad_hour = false;
    std::string_view am = "AM";
    std::string_view pm = "PM";
    DateOrder date_order = DateOrder::MonthDayYear;
    bool pad_day_month = false;
    std::string_view date_separator = "/";
    std::string_view thousands_separator = ",";
};

const Culture& current_culture();
// Known: "en-US", "en-GB", "de-DE", "es-ES". False (and the culture unchanged) for any other name.
bool set_current_culture(std::string_view name);
const Culture* find_culture(std::string_view name);

// Local time of the device clock, e.g. std::chrono::system_clock::now().
std::tm local_time(std::chrono::system_clock::time_point when);

// "3:07 PM" in en-US.
std::string short_time(const std::tm& t, const Culture& c = current_culture());
std::string short_time(std::chrono::system_clock::time_point when, const Culture& c = current_culture());
// "12/22/2026" in en-US.
std::string short_date(const std::tm& t, const Culture& c = current_culture());
std::string short_date(std::chrono::system_clock::time_point when, const Culture& c = current_culture());

// Append forms, so a clock rebuilt every frame can keep one string's storage.
void append_short_time(std::string& out, const std::tm& t, const Culture& c = current_culture());
void append_short_date(std::string& out, const std::tm& t, const Culture& c = current_culture());

// A whole number with the culture's thousands separators: "1,234,567", "-1,234".
std::string format_grouped(long long value, const Culture& c = current_culture());
// Appends to `out`, so a per-frame caller can keep one string's storage.
void append_grouped(std::string& out, long long value, const Culture& c = current_culture());

}  // namespace vb
