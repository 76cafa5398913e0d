/*
 * Compares texts and finds values in lists. The IPOS functions each hand their own match test to
 * one shared template, which owns the count checks and the 1-based result, so they differ only in
 * what counts as a match. Trimming and word splitting return views into the caller's text, which
 * must outlive them. Case is folded one character at a time, and only for ASCII letters.
 */
#include "core/misc/strings.h"

#include <algorithm>
#include <stdexcept>

namespace vexal {
namespace {

// Plain range tests instead of std::tolower: the result does not depend on the locale, and bytes
// of UTF-8 sequences pass through unchanged.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

template <class T, class Matches>
int16_t Search(int count, std::span<const T> list, Matches matches) {
  if (count <= 0) return 0;
  // Tested before any comparison, so a list of 3 searched for 5 throws even if its first entry
  // matches. Counts below 0 have to be gone by now, as the cast would make them huge.
  if (static_cast<std::size_t>(count) > list.size())
    throw std::out_of_range("Subscript out of range: list of " + std::to_string(list.size()) +
                            " entries searched for " + std::to_string(count));
  for (int i = 0; i < count; ++i)
    if (matches(list[static_cast<std::size_t>(i)])) return static_cast<int16_t>(i + 1);
  return 0;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Cannot be npos here, since a non-blank was found above.
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

bool MiscStringsAreSame(std::string_view a, std::string_view b) {
  return EqualsIgnoreCase(TrimBlanks(a), TrimBlanks(b));
}

int16_t IPOS1(int count, std::string_view value, std::span<const std::string> list) {
  const std::string_view wanted = TrimBlanks(value);
  return Search(count, list, [&](const std::string& entry) { return EqualsIgnoreCase(TrimBlanks(entry), wanted); });
}

int16_t IPOS2(int count, int16_t value, std::span<const int16_t> list) {
  return Search(count, list, [&](int16_t entry) { return entry == value; });
}

int16_t IPOS3(int count, float value, std::span<const float> list) {
  // Exact comparison: a NaN matches nothing, while 0 and -0 match each other.
  return Search(count, list, [&](float entry) { return entry == value; });
}

int16_t IPOS4(int count, std::string_view value, std::span<const std::string> list) {
  const std::string_view wanted = TrimBlanks(value);
  return Search(count, list, [&](const std::string& entry) {
    const std::string_view e = TrimBlanks(entry);
    // A blank text matches only a blank entry; this also keeps front() from being called on an
    // empty view.
    if (e.empty() || wanted.empty()) return e.empty() && wanted.empty();
    return LowerChar(e.front()) == LowerChar(wanted.front());
  });
}

std::vector<std::string_view> BlankSeparatedWords(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  std::vector<std::string_view> words;
  for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;
       at = line.find_first_not_of(kBlanks, at)) {
    // The last word may run to the end of the line, where find_first_of gives npos; min turns that
    // into the line's length.
    const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace vexal
