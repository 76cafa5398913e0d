/*
 * Turns the edge file's text into a table of energies by atomic number and shell. ParseEdgesDat
 * splits the text into lines and passes each that holds data to ReadEdge, which checks the fields
 * before it stores anything. The first bad line ends the parse with an InputError, so no partly
 * filled table is returned.
 */
#include "core/absorb/edges_dat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {


// One line of the file, its words and where it is, to name in a refusal.
struct EdgeLine {
  // Views only: the text and path must outlive the line.
  std::vector<std::string_view> words;
  std::string_view path;
  int number = 0;

  // Does not return, so the checks below go on without an else.
  [[noreturn]] void Fail(const std::string& what) const {
    throw InputError(what + " in " + std::string(path) + " on line " + std::to_string(number));
  }

  template <class Number>
  Number Read(std::string_view word, std::string_view what) const {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "26x" is refused although 26 could be read from it.
    if (error != std::errc() || end != word.data() + word.size())
      Fail("\"" + std::string(word) + "\" is no " + std::string(what));
    return value;
  }
};

// The range is checked before z indexes the symbols. Number and symbol must agree, so "Fe 27" is
// refused.
int AtomicNumber(const EdgeLine& line, const ElementTables& elements) {
  const int z = line.Read<int>(line.words[1], "atomic number");
  if (z < 1 || z > kMaxElements) line.Fail("Atomic number " + std::to_string(z) + " outside 1 to 100");
  if (!EqualsIgnoreCase(line.words[0], TrimBlanks(elements.ElementSymbols[z])))
    line.Fail("\"" + std::string(line.words[0]) + "\" is not the symbol of element " + std::to_string(z));
  return z;
}

// Unlike the symbol, the shell must match in letter case; its position among the names is its
// column in the table.
std::size_t Shell(const EdgeLine& line) {
  const auto* found = std::find(std::begin(kEdgeShellNames), std::end(kEdgeShellNames), line.words[2]);
  if (found == std::end(kEdgeShellNames)) line.Fail("Unknown shell \"" + std::string(line.words[2]) + "\"");
  return static_cast<std::size_t>(found - std::begin(kEdgeShellNames));
}

void ReadEdge(const EdgeLine& line, const ElementTables& elements, EdgeTable& table) {
  // Must come first, as the helpers index the words without checking.
  if (line.words.size() != 4) line.Fail("An edge's line must be: symbol, atomic number, shell, energy");
  const int z = AtomicNumber(line, elements);
  const std::size_t shell = Shell(line);
  const float eV = line.Read<float>(line.words[3], "energy");
  // from_chars accepts "nan" and "inf", which this refuses along with 0 and negative numbers.
  if (!(eV > 0.0f) || !std::isfinite(eV)) line.Fail("An energy must be above 0");
  float& edge = table[z][shell];
  // 0 marks an edge not yet given, which works because no stored energy may be 0.
  if (edge != 0.0f)
    line.Fail("The " + std::string(line.words[0]) + " " + std::string(line.words[2]) + " edge is given twice");
  edge = eV / 1000.0f;
}

}  // namespace

EdgeTable ParseEdgesDat(std::string_view text, std::string_view path, const ElementTables& elements) {
  EdgeTable table;
  table.fill(ShellEdges{});
  EdgeLine line{{}, path, 0};
  for (std::size_t at = 0; at < text.size();) {
    // A last line without a newline ends at the text's size.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    line.words = BlankSeparatedWords(text.substr(at, end - at));
    // Skipped lines count too, so errors name the line as an editor shows it.
    ++line.number;
    at = end + 1;
    if (!line.words.empty() && line.words.front().front() != '#') ReadEdge(line, elements, table);
  }
  return table;
}

EdgeTable ReadEdgesDat(std::string_view path, const ElementTables& elements) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::runtime_error& e) {
    // Rethrown with the same message, so that callers need to catch only InputError for a bad or
    // unreadable file.
    throw InputError(e.what());
  }
  return ParseEdgesDat(text, path, elements);
}

}  // namespace vexal
