#pragma once
#include <string>
#include <string_view>

namespace App {

/// The text in double quotes, with quotes, backslashes and control characters escaped (\n, \t,
/// \xNN), so a message that shows a value the user typed stays on one line.
std::string Quoted(std::string_view text);

} // namespace App
