// The text-to-number rule of the settings and data files, and the first word
// of a line.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

// The leading decimal number of a text: blanks, tabs and line feeds ignored
// wherever they stand; "." as decimal point whatever the locale; an exponent
// letter E or D; 0 when the text does not begin with a number. Never fails.
double LeadingNumber(std::string_view text);

// Takes the first blank-separated word off `line` (trimmed first; the rest of
// the line stays in `line`), in lower case and stripped of one pair of
// enclosing double quotes; an empty line gives an empty word.
std::string TakeFirstWord(std::string& line);

}  // namespace vexal
