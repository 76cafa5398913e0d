// The absorber parser: an element symbol, mass fractions or a formula read by
// recursive descent. Positions in messages count characters (UTF-8), from 1,
// in the text as typed.
#include "absorb/compound.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "misc/strings.h"

namespace vexal {
namespace {

constexpr int kMaxNesting = 32;                      // parentheses deeper than this are refused
constexpr double kFractionTolerance = 0.005;         // mass fractions must sum to 1 within 0.5 %
constexpr std::string_view kMiddleDot = "\xC2\xB7";  // "·" in UTF-8

// Atoms (or mass, for fractions) per element, indexed by atomic number.
using ElementAmounts = std::array<double, kMaxElements + 1>;

// A refusal inside the parser, carried to ParseAbsorber.
struct Refusal {
  std::string message;
};

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text starting at `offset`, as UTF-8 characters, for positions and quotes.
class Located {
 public:
  explicit Located(std::string_view whole) : whole_(whole) {}

  // 1-based character position of byte `offset` of the whole text.
  int Position(std::size_t offset) const {
    const std::string_view before = whole_.substr(0, offset);
    return 1 +
           static_cast<int>(std::count_if(before.begin(), before.end(), [](char c) { return !IsContinuationByte(c); }));
  }
  std::string At(std::size_t offset) const { return " at position " + std::to_string(Position(offset)); }

  // The one character (whole UTF-8 sequence) at byte `offset`.
  std::string_view CharacterAt(std::size_t offset) const {
    std::size_t end = offset + 1;
    while (end < whole_.size() && IsContinuationByte(whole_[end])) ++end;
    return whole_.substr(offset, end - offset);
  }

  std::string_view whole() const { return whole_; }

 private:
  std::string_view whole_;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Atomic number of a formula symbol written exactly so (case matters); 0 for none.
int16_t FormulaElement(const ElementTables& elements, std::string_view symbol) {
  for (int z = 1; z <= kMaxElements; ++z)
    if (TrimBlanks(elements.ElementFormulaSymbols[z]) == symbol) return static_cast<int16_t>(z);
  return 0;
}

// Atomic number of a symbol as the main window accepts it (blanks and case ignored); 0 for none.
int16_t LookupElement(const ElementTables& elements, std::string_view symbol) {
  if (TrimBlanks(symbol).empty()) return 0;
  const int16_t index = IPOS1(kMaxElements, symbol, Symbols(elements.ElementSymbols));
  return index == 0 ? int16_t{0} : elements.AtomicNumbers[index];
}

std::string FormulaSymbol(const ElementTables& elements, int16_t z) {
  return std::string(TrimBlanks(elements.ElementFormulaSymbols[z]));
}

// ---------------------------------------------------------------- formulas

// formula := part { separator [count] part }      separator: "·" or "*"
// part    := group { group }
// group   := ( symbol | "(" part ")" | "[" part "]" ) [count]
// count   := digits [ "." digits ]
class FormulaParser {
 public:
  FormulaParser(const ElementTables& elements, const Located& text, std::size_t begin, std::size_t end)
      : elements_(elements), text_(text), at_(begin), end_(end) {}

  ElementAmounts Formula() {
    ElementAmounts atoms = Part(0);
    while (at_ < end_) {
      if (Peek() == ')' || Peek() == ']') throw Refusal{"Unbalanced parenthesis" + text_.At(at_)};
      const std::size_t separator = Separator();
      if (separator == 0) throw Unexpected();
      at_ += separator;
      const double count = IsDigit(Peek()) ? Count() : 1.0;
      AddScaled(atoms, Part(0), count);
    }
    return atoms;
  }

 private:
  char Peek() const { return at_ < end_ ? text_.whole()[at_] : '\0'; }

  // Length of the hydrate separator at the current place, 0 when there is none.
  std::size_t Separator() const {
    const std::string_view rest = text_.whole().substr(at_, end_ - at_);
    if (rest.starts_with('*')) return 1;
    if (rest.starts_with(kMiddleDot)) return kMiddleDot.size();
    return 0;
  }

  // One or more groups, up to a closing bracket, a separator or the end.
  ElementAmounts Part(int depth) {
    ElementAmounts atoms{};
    if (at_ >= end_)
      throw Refusal{"Element symbol expected at the end (position " + std::to_string(text_.Position(at_)) + ")"};
    do {
      Group(atoms, depth);
    } while (at_ < end_ && Peek() != ')' && Peek() != ']' && Separator() == 0);
    return atoms;
  }

  void Group(ElementAmounts& atoms, int depth) {
    const char c = Peek();
    if (c == '(' || c == '[') {
      const ElementAmounts inner = Bracketed(depth);
      AddScaled(atoms, inner, IsDigit(Peek()) ? Count() : 1.0);
      return;
    }
    if (c == ')' || c == ']') throw Refusal{"Unbalanced parenthesis" + text_.At(at_)};
    if (!IsUpper(c) && !IsLower(c)) throw Unexpected();

    const std::size_t start = at_;
    const std::size_t length = at_ + 1 < end_ && IsLower(text_.whole()[at_ + 1]) ? 2 : 1;
    const std::string_view symbol = text_.whole().substr(start, length);
    const int16_t z = IsUpper(c) ? FormulaElement(elements_, symbol) : int16_t{0};
    if (z == 0) throw Refusal{"Unknown element symbol " + Quoted(symbol) + text_.At(start)};
    at_ += length;
    atoms[static_cast<std::size_t>(z)] += IsDigit(Peek()) ? Count() : 1.0;
  }

  // "(" part ")" or "[" part "]".
  ElementAmounts Bracketed(int depth) {
    const std::size_t open = at_;
    const char close = Peek() == '(' ? ')' : ']';
    if (depth >= kMaxNesting) throw Refusal{"Parentheses nested too deeply" + text_.At(open)};
    ++at_;
    if (Peek() == close) throw Refusal{"Empty parentheses" + text_.At(open)};
    if (at_ >= end_) throw Refusal{"Unbalanced parenthesis" + text_.At(open)};
    ElementAmounts atoms = Part(depth + 1);
    if (at_ >= end_) throw Refusal{"Unbalanced parenthesis" + text_.At(open)};
    if (Separator() != 0) throw Unexpected();
    if (Peek() != close) throw Refusal{"Unbalanced parenthesis" + text_.At(at_)};
    ++at_;
    return atoms;
  }

  // digits [ "." digits ], above 0.
  double Count() {
    const std::size_t start = at_;
    while (IsDigit(Peek())) ++at_;
    if (Peek() == '.') {
      ++at_;
      if (!IsDigit(Peek())) {
        const std::string_view typed = text_.whole().substr(start, at_ - start);
        throw Refusal{"Incomplete number " + Quoted(typed) + text_.At(start)};
      }
      while (IsDigit(Peek())) ++at_;
    }
    const std::string_view typed = text_.whole().substr(start, at_ - start);
    double count = 0.0;
    const auto result = std::from_chars(typed.data(), typed.data() + typed.size(), count);
    // Out of range either way: a count below 1 (all its digits before the
    // point are 0) underflows.
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(count)) {
      const bool belowOne = typed.find_first_not_of('0') == std::string_view::npos ||
                            typed[typed.find_first_not_of('0')] == '.';
      throw Refusal{(belowOne ? "Count too small" : "Count too large") + text_.At(start)};
    }
    if (count == 0.0) throw Refusal{"Count " + std::string(typed) + text_.At(start)};
    return count;
  }

  Refusal Unexpected() const {
    if (Peek() == ' ') return Refusal{"Unexpected blank" + text_.At(at_)};
    return Refusal{"Unexpected " + Quoted(text_.CharacterAt(at_)) + text_.At(at_)};
  }

  static void AddScaled(ElementAmounts& sum, const ElementAmounts& part, double factor) {
    for (std::size_t z = 1; z < sum.size(); ++z) sum[z] += part[z] * factor;
  }

  const ElementTables& elements_;
  const Located& text_;
  std::size_t at_;
  std::size_t end_;
};

// ---------------------------------------------------------------- mass fractions

std::string FixedFour(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// "Sym:fraction" parts separated by commas; blanks around symbols and numbers are ignored.
ElementAmounts MassFractions(const ElementTables& elements, const Located& text, std::size_t begin, std::size_t end) {
  ElementAmounts fractions{};
  std::array<bool, kMaxElements + 1> seen{};
  std::size_t partBegin = begin;
  while (true) {
    const std::size_t comma = std::min(text.whole().find(',', partBegin), end);
    const std::string_view part = text.whole().substr(partBegin, comma - partBegin);
    const std::size_t lead = part.find_first_not_of(' ');
    if (lead == std::string_view::npos) throw Refusal{"Empty part" + text.At(partBegin)};
    const std::size_t partStart = partBegin + lead;

    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos)
      throw Refusal{"No \":\" in part " + Quoted(TrimBlanks(part)) + text.At(partStart)};
    const std::string_view symbol = TrimBlanks(part.substr(0, colon));
    if (symbol.empty()) throw Refusal{"No element symbol" + text.At(partStart)};
    const int16_t z = LookupElement(elements, symbol);
    if (z == 0) throw Refusal{"Unknown element symbol " + Quoted(symbol) + text.At(partStart)};
    const std::string name = FormulaSymbol(elements, z);
    if (seen[static_cast<std::size_t>(z)]) throw Refusal{"Element " + name + " repeated" + text.At(partStart)};
    seen[static_cast<std::size_t>(z)] = true;

    const std::string_view afterColon = part.substr(colon + 1);
    const std::string_view number = TrimBlanks(afterColon);
    const std::size_t numberStart =
        partBegin + colon + 1 + std::min(afterColon.find_first_not_of(' '), afterColon.size());
    double fraction = 0.0;
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), fraction);
    if (number.empty() || error != std::errc() || last != number.data() + number.size() || !std::isfinite(fraction))
      throw Refusal{"Fraction of " + name + text.At(numberStart) + " is not a number: " + Quoted(number)};
    if (fraction < 0.0)
      throw Refusal{"Fraction of " + name + text.At(numberStart) + " is negative: " + std::string(number)};
    if (fraction == 0.0) throw Refusal{"Fraction of " + name + text.At(numberStart) + " is 0"};
    fractions[static_cast<std::size_t>(z)] = fraction;

    if (comma >= end) break;
    partBegin = comma + 1;
  }

  double sum = 0.0;
  for (const double f : fractions) sum += f;
  if (std::fabs(sum - 1.0) > kFractionTolerance)
    throw Refusal{"Mass fractions sum to " + FixedFour(sum) + ", not 1 within 0.5 %"};
  return fractions;
}

// ---------------------------------------------------------------- the compound

// Constituents in order of atomic number; masses are atoms times atomic
// weight for a formula, the fractions themselves for fraction input.
Compound MakeCompound(std::string_view text, const ElementAmounts& amounts, const ElementAmounts& masses,
                      bool countsAtoms) {
  double totalMass = 0.0;
  for (const double m : masses) totalMass += m;
  if (!std::isfinite(totalMass)) throw Refusal{"Counts too large"};
  Compound compound{std::string(text), {}};
  for (std::size_t z = 1; z < amounts.size(); ++z) {
    if (amounts[z] == 0.0) continue;
    compound.constituents.push_back(
        {static_cast<int16_t>(z), totalMass > 0.0 ? masses[z] / totalMass : 0.0, countsAtoms ? amounts[z] : 0.0});
  }
  return compound;
}

Compound FromAtoms(const ElementTables& elements, std::string_view text, const ElementAmounts& atoms) {
  ElementAmounts masses{};
  for (std::size_t z = 1; z < atoms.size(); ++z)
    masses[z] = atoms[z] * static_cast<double>(elements.AtomicWeights[static_cast<int>(z)]);
  return MakeCompound(text, atoms, masses, true);
}

}  // namespace

AbsorberParse ParseAbsorber(const ElementTables& elements, std::string_view text) {
  const Located located(text);
  const std::size_t begin = std::min(text.find_first_not_of(' '), text.size());
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (begin >= text.size()) return {std::nullopt, "No absorber was entered"};
  const std::string_view trimmed = text.substr(begin, end - begin);

  try {
    if (trimmed.find(':') != std::string_view::npos) {
      const ElementAmounts fractions = MassFractions(elements, located, begin, end);
      return {MakeCompound(trimmed, fractions, fractions, false), {}};
    }
    // A lone symbol means what it means in the main window's absorber box, in any case.
    if (const int16_t z = LookupElement(elements, trimmed); z != 0) {
      ElementAmounts atoms{};
      atoms[static_cast<std::size_t>(z)] = 1.0;
      return {FromAtoms(elements, trimmed, atoms), {}};
    }
    return {FromAtoms(elements, trimmed, FormulaParser(elements, located, begin, end).Formula()), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.message};
  }
}

}  // namespace vexal
