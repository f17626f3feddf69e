#pragma once

// Text as the system's programs treat it: lower case as DOS's LCASE$ makes it, blanks trimmed.

#include <string>
#include <string_view>

namespace korvex {

// The lower-case form (A-Z only, as DOS's LCASE$).
std::string LowerCase(std::string_view text);
// Leading and trailing blanks removed.
std::string TrimBlanks(std::string_view text);

} // namespace korvex
