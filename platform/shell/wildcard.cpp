#include "platform/shell/wildcard.h"

#include <algorithm>

namespace korvex {

namespace {

unsigned char Upper(char c) {
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 32 : c);
}

bool OnlyWildcards(std::string_view pattern) {
    return pattern.find_first_not_of("*?") == std::string_view::npos;
}

// Glob matching with backtracking to the last "*": linear in practice, never recursive.
bool Glob(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0;
    size_t star = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    return OnlyWildcards(pattern.substr(p));
}

} // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
        return Glob(name, pattern) || Glob(name, pattern.substr(0, pattern.size() - 2));
    }
    if (!pattern.empty() && pattern.back() == '.') {
        return name.find('.') == std::string_view::npos &&
               Glob(name, pattern.substr(0, pattern.size() - 1));
    }
    return Glob(name, pattern);
}

std::string DirPattern(std::string_view pattern) {
    if (pattern.find('.') == std::string_view::npos) {
        return std::string(pattern) + ".*";
    }
    return std::string(pattern);
}

bool DosNameLess(std::string_view a, std::string_view b) {
    bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                             [](char x, char y) { return Upper(x) < Upper(y); });
    bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                [](char x, char y) { return Upper(x) < Upper(y); });
    if (less || greater) {
        return less;
    }
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace korvex
