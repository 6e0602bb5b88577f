#pragma once
#include <string_view>

namespace vb::log {

// Diagnostic lines: one switch for all of them. Errors a player must see never go through here.
void set_diagnostics(bool on);
bool diagnostics();
void diag(std::string_view line);
// A problem worth a line on stderr whatever the switch says (bad data, a missing asset).
void warn(std::string_view line);

}  // namespace vb::log
