// Text comparison and the list searches shared by every subsystem.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexal {

// Surrounding blanks (spaces only) removed.
std::string_view TrimBlanks(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when both texts, trimmed of surrounding blanks, are equal ignoring case.
bool MiscStringsAreSame(std::string_view a, std::string_view b);

// The words of a line of a text table, separated by spaces, tabs or a
// carriage return; views into `line`.
std::vector<std::string_view> BlankSeparatedWords(std::string_view line);

// The list searches. Each returns the 1-based position of the first of the
// first `count` entries of `list` that matches `value`, or 0 when none does or
// count is 0 or less. A list shorter than count throws std::out_of_range.
//   IPOS1: texts equal after trimming blanks and ignoring case.
//   IPOS2: 16-bit integers equal.
//   IPOS3: single-precision numbers exactly equal.
//   IPOS4: the first characters of the trimmed, lower-cased texts equal.
int16_t IPOS1(int count, std::string_view value, std::span<const std::string> list);
int16_t IPOS2(int count, int16_t value, std::span<const int16_t> list);
int16_t IPOS3(int count, float value, std::span<const float> list);
int16_t IPOS4(int count, std::string_view value, std::span<const std::string> list);

}  // namespace vexal
