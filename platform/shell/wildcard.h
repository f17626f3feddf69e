#pragma once

// DOS wildcards on host names, and the order DOS sorts names in. Pure.

#include <string>
#include <string_view>

namespace korvex {

// Whether a host name matches a DOS pattern, ignoring ASCII case. "*" stands for any run of
// characters and "?" for one character, or for none at the end of the pattern, as a short name
// is padded in DOS. A pattern ending in ".*" also takes names without an extension ("*.*" takes
// every name), one ending in "." only names without an extension. Host names are longer than 8.3
// names, so the name and extension are not matched as separate fields: "*.TXT" takes A.B.TXT.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// DIR's reading of a pattern: one without an extension lists that name with any extension.
std::string DirPattern(std::string_view pattern);

// DOS's name order: by the upper-cased name in code page 437 byte order (only a to z change),
// and by the name as stored where two differ only in case, so the order is total.
bool DosNameLess(std::string_view a, std::string_view b);

} // namespace korvex
