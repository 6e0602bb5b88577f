/*
 * Turns stored preferences into settings that are present, readable and in range, and writes bools
 * and floats in the form the reads expect. An absent key gives the fallback silently; an unusable
 * value gives the fallback and a report through the store. Bools travel through the int path,
 * floats through text.
 */
#include "engine/store/saved_option.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/store/pref_store.h"

namespace vb {
namespace {

std::string decimal(float value) {
    char text[32];
    // With no precision given, to_chars writes the shortest text that from_chars turns back into
    // the same float, whatever the locale, so a saved setting survives the round trip exactly.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A text cut short is shown cut short: the line names the key, it need not carry a whole file.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    out += text.substr(0, kShown);
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

}  // namespace

std::int32_t read_int_option(const PrefStore& store, std::string_view key, std::int32_t fallback, std::int32_t min,
                             std::int32_t max) {
    if (!store.has_key(key)) return fallback;
    // A value the store cannot read as a whole number comes back as the fallback, already said.
    const std::int32_t value = store.get_int(key, fallback);
    // Both ends count as inside. A fallback handed back by get_int passes here too, so it is not
    // reported twice.
    if (value >= min && value <= max) return value;
    store.report_unusable_value(
        key, std::to_string(value) + ", outside " + std::to_string(min) + " to " + std::to_string(max),
        std::to_string(fallback));
    return fallback;
}

bool read_bool_option(const PrefStore& store, std::string_view key, bool fallback) {
    return read_int_option(store, key, fallback ? 1 : 0, 0, 1) == 1;
}

float read_float_option(const PrefStore& store, std::string_view key, float fallback, float min, float max) {
    if (!store.has_key(key)) return fallback;
    const std::string text = store.get_text(key);
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing stops at the first character it cannot use, so "0.5x" is caught by end != last. The
    // words "inf" and "nan" do parse, hence the isfinite test.
    if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
        store.report_unusable_value(
            key, text.empty() ? std::string("not a decimal number") : quoted(text) + ", not a decimal number",
            decimal(fallback));
        return fallback;
    }
    if (value >= min && value <= max) return value;
    store.report_unusable_value(key, text + ", outside " + decimal(min) + " to " + decimal(max), decimal(fallback));
    return fallback;
}

void write_bool_option(PrefStore& store, std::string_view key, bool value) { store.set_int(key, value ? 1 : 0); }

void write_float_option(PrefStore& store, std::string_view key, float value) { store.set_text(key, decimal(value)); }

}  // namespace vb
