// The list splitters of the settings and data files; the text-to-number rule
// they use is the core's.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/misc/leading_number.h"
#include "misc/runtime.h"

namespace vexal {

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

}  // namespace vexal
