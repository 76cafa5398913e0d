// The list splitters.
#include "init/list_parsing.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr char CommaChar = ',';

// Shared body of the two list splitters: items in order, `store(index, item)`
// for entries 0 .. count-1.
template <class Store>
void SplitList(Runtime& rt, std::string_view title, std::string_view text, int count, std::size_t capacity,
               Store store) {
  // Nothing is stored in this case or the next, so the caller's entries keep their earlier values.
  if (text.empty()) {
    rt.Warn("Empty string", title);
    return;
  }
  if (count < 1) {
    rt.Warn("Array count is less than one", title);
    return;
  }
  // Checked before the first store, so a count that is too large changes no entry.
  if (static_cast<std::size_t>(count) > capacity)
    throw std::out_of_range("Subscript out of range: array of " + std::to_string(capacity) + " entries for " +
                            std::to_string(count) + " items");
  int stored = 0;
  std::string item;
  for (char c : text) {
    if (c != CommaChar) {
      item += c;
      continue;
    }
    store(stored++, item);
    item.clear();
    // Items beyond the count are ignored: "a,b,c" with a count of 2 stores "a" and "b" and stops
    // at the second comma.
    if (stored >= count) return;
  }
  // The last item has no comma after it, so it is stored here. "a," with a count of 2 therefore
  // gives "a" and an empty item. Fewer than count items have been stored by now, so the index is
  // in range.
  store(stored, item);
}

}  // namespace

void InitParseStringToString(Runtime& rt, std::string_view text, int count, std::span<std::string> items) {
  constexpr std::string_view kName = "InitParseStringToString";
  RunProcedure(rt, kName, [&] {
    SplitList(rt, kName, text, count, items.size(),
              [&](int index, const std::string& item) { items[static_cast<std::size_t>(index)] = item; });
  });
}

void InitParseStringToReal(Runtime& rt, std::string_view text, int count, std::span<float> items) {
  constexpr std::string_view kName = "InitParseStringToReal";
  RunProcedure(rt, kName, [&] {
    SplitList(rt, kName, text, count, items.size(), [&](int index, const std::string& item) {
      const double value = LeadingNumber(item);
      // Tested before the narrowing cast; the items ahead of the one that overflows have already
      // been stored.
      if (std::fabs(value) > std::numeric_limits<float>::max())  // infinity too
        throw std::overflow_error("Overflow");
      items[static_cast<std::size_t>(index)] = static_cast<float>(value);
    });
  });
}

void MiscParseStringToString(Runtime& rt, std::string& line, std::string& word) {
  constexpr std::string_view kName = "MiscParseStringToString";
  RunProcedure(rt, kName, [&] {
    word.clear();
    // A line of blanks leaves both the word and the line empty.
    if (TrimBlanks(line).empty()) {
      line.clear();
      rt.Warn("Empty string", kName);
      return;
    }
    word = TakeFirstWord(line);
  });
}

}  // namespace vexal
