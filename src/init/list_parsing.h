// The text-to-number rule and the list splitters of the settings and data files.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "misc/runtime.h"

namespace vexal {

// The leading decimal number of a text: blanks, tabs and line feeds ignored
// wherever they stand; "." as decimal point whatever the locale; an exponent
// letter E or D; 0 when the text does not begin with a number. Never fails.
double LeadingNumber(std::string_view text);

// Splits a comma-separated text into items[0..count-1] (entries 1..count);
// items are kept exactly as they stand. Entries past the last item are left
// as they were. `items` must have at least `count` entries.
void InitParseStringToString(Runtime& rt, std::string_view text, int count, std::span<std::string> items);
// The same with each item converted by LeadingNumber; an empty item gives 0.
void InitParseStringToReal(Runtime& rt, std::string_view text, int count, std::span<float> items);

// Takes the first blank-separated word off `line` (trimmed first; the rest of
// the line stays in `line`), in lower case and stripped of one pair of
// enclosing double quotes.
void MiscParseStringToString(Runtime& rt, std::string& line, std::string& word);
// The same without the procedure: an empty line gives an empty word.
std::string TakeFirstWord(std::string& line);

}  // namespace vexal
