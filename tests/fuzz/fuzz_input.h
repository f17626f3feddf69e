#pragma once

// What the fuzz targets share: the fuzzer's bytes as text and as lines, and a finding reported
// as the crash the fuzzer records (a broken property, not only a crash, is a finding).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The lines of the input (LF ends a line; the CR of a CR LF stays), at most `limit` of them.
inline std::vector<std::string> Lines(std::string_view text, size_t limit) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < limit) {
        size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// A property that must hold for every input.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace korvex::fuzz
