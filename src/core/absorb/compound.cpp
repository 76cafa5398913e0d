// The absorber parser: mass fractions, or a formula read by recursive descent
// with a lone symbol in another letter case as its fallback. Positions in
// messages count characters (UTF-8), from 1, in the text as typed.
#include "core/absorb/compound.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "core/misc/shown_text.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr int kMaxNesting = 32;                      // parentheses deeper than this are refused
constexpr double kFractionTolerance = 0.005;         // mass fractions must sum to 1 (or 100) within 0.5 %
constexpr double kWeightPercent = 100.0;             // the sum of fractions typed as weight percent
constexpr std::string_view kMiddleDot = "\xC2\xB7";  // "·" in UTF-8

// Atoms (or mass, for fractions) per element, indexed by atomic number.
using ElementAmounts = std::array<double, kMaxElements + 1>;

// A refusal inside the parser, carried to ParseAbsorber.
struct Refusal {
  std::string message;
};

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text starting at `offset`, as UTF-8 characters, for positions and quotes.
class Located {
 public:
  explicit Located(std::string_view whole) : whole_(whole) {}

  // 1-based character position of byte `offset` of the whole text; a byte
  // that is not UTF-8 counts as a character.
  int Position(std::size_t offset) const {
    int position = 1;
    for (std::size_t at = 0; at < offset; at += CharacterLength(whole_.substr(at))) ++position;
    return position;
  }
  std::string At(std::size_t offset) const { return " at position " + std::to_string(Position(offset)); }

  // The one character (whole UTF-8 sequence) at byte `offset`.
  std::string_view CharacterAt(std::size_t offset) const {
    const std::string_view rest = whole_.substr(offset);
    return rest.substr(0, CharacterLength(rest));
  }

  std::string_view whole() const { return whole_; }

 private:
  std::string_view whole_;
};

// Typed text in a message: quoted, shown readable and cut short.
std::string Quoted(std::string_view text) { return "\"" + ShownText(text) + "\""; }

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
// count   := digits [ "." digits ] | "." digits
class FormulaParser {
  // A count after a symbol or group, or a hydrate's count after its separator.
  enum class CountOf { Atoms, Hydrate };

 public:
  FormulaParser(const ElementTables& elements, const Located& text, std::size_t begin, std::size_t end)
      : elements_(elements), text_(text), begin_(begin), at_(begin), end_(end) {}

  ElementAmounts Formula() {
    ElementAmounts atoms = Part(0);
    while (at_ < end_) {
      if (Peek() == ')' || Peek() == ']') throw Refusal{"Unbalanced parenthesis" + text_.At(at_)};
      const std::size_t separator = Separator();
      if (separator == 0) throw Unexpected();
      at_ += separator;
      const double count = AtCount() ? Count(CountOf::Hydrate) : 1.0;
      AddScaled(atoms, Part(0), count);
    }
    return atoms;
  }

  // Notes on a formula read in full.
  std::vector<std::string> TakeNotes() { return std::move(notes_); }

 private:
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < end_ ? text_.whole()[at_ + ahead] : '\0'; }
  bool AtCount() const { return IsDigit(Peek()) || (Peek() == '.' && IsDigit(Peek(1))); }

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
      AddScaled(atoms, inner, AtCount() ? Count() : 1.0);
      return;
    }
    if (c == ')' || c == ']') throw Refusal{"Unbalanced parenthesis" + text_.At(at_)};
    if (!IsLetter(c)) throw Unexpected();

    const std::size_t start = at_;
    const std::size_t length = IsLower(Peek(1)) ? 2 : 1;
    const std::string_view symbol = text_.whole().substr(start, length);
    const int16_t z = IsUpper(c) ? FormulaElement(elements_, symbol) : int16_t{0};
    if (z == 0) throw UnknownSymbol(start, symbol);
    at_ += length;
    lastSymbolEnd_ = length == 1 ? at_ : 0;
    atoms[static_cast<std::size_t>(z)] += AtCount() ? Count() : 1.0;
  }

  // An unknown symbol that is one in another letter case gets the rule: "FE"
  // (read as F, then E), "AL" (A, then L), "fe", "o".
  Refusal UnknownSymbol(std::size_t start, std::string_view symbol) const {
    std::optional<Refusal> cased;
    if (IsUpper(symbol[0])) {
      if (start > begin_ && lastSymbolEnd_ == start) cased = InAnotherCase(start - 1, 2);
      if (!cased && IsUpper(Peek(1))) cased = InAnotherCase(start, 2);
    } else {
      if (IsLetter(Peek(1))) cased = InAnotherCase(start, 2);
      if (!cased) cased = InAnotherCase(start, 1);
    }
    return cased.value_or(Refusal{"Unknown element symbol " + Quoted(symbol) + text_.At(start)});
  }

  // The refusal for the letters at `start` when, in any letter case, they are an element's symbol.
  std::optional<Refusal> InAnotherCase(std::size_t start, std::size_t length) const {
    const std::string_view letters = text_.whole().substr(start, std::min(length, end_ - start));
    if (letters.size() != length || !std::all_of(letters.begin(), letters.end(), IsLetter)) return std::nullopt;
    const int16_t z = LookupElement(elements_, letters);
    if (z == 0) return std::nullopt;
    return Refusal{"Element symbols are case-sensitive in formulas: " + Quoted(letters) + text_.At(start) +
                   " is written " + Quoted(FormulaSymbol(elements_, z))};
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

  // digits [ "." digits ] or "." digits, above 0.
  double Count(CountOf of = CountOf::Atoms) {
    const std::size_t start = at_;
    std::optional<std::size_t> point;
    while (IsDigit(Peek())) ++at_;
    if (Peek() == '.') {
      point = at_;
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
    if (count == 0.0) throw Refusal{"Count " + ShownText(typed) + text_.At(start)};
    if (point && of == CountOf::Atoms) NoteDecimalHydrate(start, *point);
    return count;
  }

  // "CuSO4.5H2O" is read with 4.5 oxygens, as "." is always a decimal point;
  // a count of one or two digits after the point followed by water was more
  // likely meant as a hydrate's count ("Fe0.5H2O" was not).
  void NoteDecimalHydrate(std::size_t start, std::size_t point) {
    const std::string_view whole = text_.whole();
    const std::string_view decimals = whole.substr(point + 1, at_ - point - 1);
    if (whole[start] == '0' || decimals.size() > 2 || decimals[0] == '0' ||
        whole.substr(at_, end_ - at_).substr(0, 3) != "H2O")
      return;
    const std::string_view typed = whole.substr(start, at_ - start);
    std::string hydrate(whole.substr(begin_, end_ - begin_));
    hydrate[point - begin_] = '*';
    notes_.push_back(Quoted(typed) + text_.At(start) + " is read as a count of " + (point == start ? "0" : "") +
                     ShownText(typed) + "; a hydrate is written " + Quoted(hydrate));
  }

  Refusal Unexpected() const {
    if (Peek() == ' ') return Refusal{"Unexpected blank" + text_.At(at_)};
    const std::string_view character = text_.CharacterAt(at_);
    if (const std::string code = NonPrintingCode(character); !code.empty())
      return Refusal{(code.starts_with("U+") ? "Unexpected character " : "Unexpected byte ") + code + text_.At(at_)};
    return Refusal{"Unexpected " + Quoted(character) + text_.At(at_)};
  }

  static void AddScaled(ElementAmounts& sum, const ElementAmounts& part, double factor) {
    for (std::size_t z = 1; z < sum.size(); ++z) sum[z] += part[z] * factor;
  }

  const ElementTables& elements_;
  const Located& text_;
  std::size_t begin_;
  std::size_t at_;
  std::size_t end_;
  std::size_t lastSymbolEnd_ = 0;  // where the last symbol ended, when it had one letter
  std::vector<std::string> notes_;
};

// ---------------------------------------------------------------- mass fractions

// A sum of fractions, to 4 decimals; with an exponent when large (a fraction
// typed with many digits must not make a long message).
std::string SumText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, value < 1e6 ? "%.4f" : "%.4e", value);
  return buffer;
}

// "Sym:fraction" parts separated by commas; blanks around symbols and numbers
// are ignored. Fractions that sum to 100 are weight percent, with a note.
ElementAmounts MassFractions(const ElementTables& elements, const Located& text, std::size_t begin, std::size_t end,
                             std::vector<std::string>& notes) {
  if (const std::size_t semicolon = text.whole().find(';', begin); semicolon < end)
    throw Refusal{"Unexpected \";\"" + text.At(semicolon) + ": separate mass fractions with \",\""};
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
      throw Refusal{"Fraction of " + name + text.At(numberStart) + " is negative: " + ShownText(number)};
    if (fraction == 0.0) throw Refusal{"Fraction of " + name + text.At(numberStart) + " is 0"};
    fractions[static_cast<std::size_t>(z)] = fraction;

    if (comma >= end) break;
    partBegin = comma + 1;
  }

  double sum = 0.0;
  for (const double f : fractions) sum += f;
  if (std::fabs(sum - kWeightPercent) <= kWeightPercent * kFractionTolerance) {
    notes.push_back("Mass fractions sum to " + SumText(sum) + ": read as weight percent");
    return fractions;
  }
  if (std::fabs(sum - 1.0) > kFractionTolerance)
    throw Refusal{"Mass fractions sum to " + SumText(sum) + ", not 1 (or 100 for weight percent) within 0.5 %"};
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

// A formula as written; failing that, a lone element symbol in another
// letter case ("FE", "hf"), which means the element as in the main window's
// absorber box, with a note. A text that is both, a formula in its own case
// and a symbol in another ("CU", "HF"), is refused with both readings: a
// silent choice would misread the other.
AbsorberParse FormulaOrSymbol(const ElementTables& elements, const Located& located, std::size_t begin,
                              std::size_t end) {
  const std::string_view trimmed = located.whole().substr(begin, end - begin);
  const int16_t element = LookupElement(elements, trimmed);
  FormulaParser parser(elements, located, begin, end);
  ElementAmounts atoms{};
  try {
    atoms = parser.Formula();
  } catch (const Refusal&) {
    if (element == 0) throw;
    atoms[static_cast<std::size_t>(element)] = 1.0;
    return {FromAtoms(elements, trimmed, atoms),
            {},
            {Quoted(trimmed) + " is read as the element " + FormulaSymbol(elements, element)}};
  }
  // Only two one-letter symbols can also be read as an element's symbol.
  const std::string symbol = element != 0 ? FormulaSymbol(elements, element) : "";
  if (!symbol.empty() && symbol != trimmed) {
    const std::string first(trimmed.substr(0, 1)), second(trimmed.substr(1));
    throw Refusal{Quoted(trimmed) + " may be the element " + symbol + " or a formula of " + first + " and " + second +
                  ": write " + symbol + " for the element, " + first + "1" + second + "1 for the formula"};
  }
  return {FromAtoms(elements, trimmed, atoms), {}, parser.TakeNotes()};
}

// 4 significant digits, without an exponent.
std::string FourSignificant(double value) {
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(value))));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

AbsorberParse ParseAbsorber(const ElementTables& elements, std::string_view text) {
  const Located located(text);
  const std::size_t begin = std::min(text.find_first_not_of(' '), text.size());
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (begin >= text.size()) return {std::nullopt, "No absorber was entered", {}};
  const std::string_view trimmed = text.substr(begin, end - begin);

  try {
    if (trimmed.find(':') == std::string_view::npos) return FormulaOrSymbol(elements, located, begin, end);
    std::vector<std::string> notes;
    const ElementAmounts fractions = MassFractions(elements, located, begin, end, notes);
    return {MakeCompound(trimmed, fractions, fractions, false), {}, std::move(notes)};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.message, {}};
  }
}

std::string ConstituentSymbol(const ElementTables& elements, const Constituent& constituent) {
  return FormulaSymbol(elements, constituent.atomicNumber);
}

std::string CompositionText(const ElementTables& elements, const Compound& compound) {
  if (compound.IsElement()) return "Element " + ConstituentSymbol(elements, compound.constituents.front());
  std::string text = "Mass fractions:";
  for (const Constituent& part : compound.constituents)
    text += (&part == &compound.constituents.front() ? " " : ", ") + ConstituentSymbol(elements, part) + " " +
            FourSignificant(part.massFraction);
  return text;
}

std::string ElementAsFormula(const ElementTables& elements, std::string_view symbol) {
  const int16_t z = LookupElement(elements, symbol);
  return z == 0 ? std::string(TrimBlanks(symbol)) : FormulaSymbol(elements, z);
}

}  // namespace vexal
