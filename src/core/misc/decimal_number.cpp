/*
 * Checks the text in one pass from left to right with a single index, and accepts it only when the
 * index ends at the end of the text.
 */
#include "core/misc/decimal_number.h"

#include <cstddef>

namespace vexal {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsDecimalNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Digits before and after the point share one count, so "5." and ".5" pass while "." and "+"
  // fail.
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
    // An exponent letter needs a digit after it: "1E" and "1E+" fail.
    if (exponentDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace vexal
