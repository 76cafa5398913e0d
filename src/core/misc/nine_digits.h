// A single-precision value with 9 significant digits, the fewest that always
// read back as the same float: the text std::to_chars gives with
// std::chars_format::general and precision 9 (printf's "%.9g": trailing
// zeros dropped, scientific below 1e-4 and from 1e9 up), found without its
// general-purpose arithmetic for almost every value. Locale-free.
#pragma once

namespace vexal {

// Writes the text of `value` into [first, last) and returns the end of what
// was written, or nullptr where it does not fit (32 characters always do).
char* NineDigits(char* first, char* last, float value);

}  // namespace vexal
