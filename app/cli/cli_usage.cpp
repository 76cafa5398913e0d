#include "cli_usage.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "command_table.h"
#include "core/absorb/methods.h"
#include "core/misc/format.h"

namespace vexal::cli {
namespace {

// The longest line of the help, in characters; option descriptions are wrapped to it.
constexpr std::size_t kLineWidth = 112;

constexpr std::string_view kProgramSynopsis = "COMMAND [ARGS]";

constexpr std::string_view kAbsorbers =
    "An ABSORBER is a chemical formula, in which letter case matters (Fe2O3, CaMg(CO3)2, CuSO4*5H2O; Co is\n"
    "cobalt, C1O1 carbon monoxide, and CO, either, is refused; \".\" is a decimal point, also without a leading\n"
    "0: Ca5(PO.448)3OH), an element\n"
    "symbol (Fe, or FE and fe in another letter case where that is no formula) or mass fractions separated by\n"
    "\",\" (Fe:0.6994,O:0.3006) summing to 1, or to 100 as weight percent, within 0.5 %. A note on standard\n"
    "error says how a text was read where that may surprise, and the JSON of energy, compare and table gives\n"
    "each absorber's composition: its elements and their mass fractions. mac and range take an element.\n";

constexpr std::string_view kBehaviour =
    "Every command first runs the start-up: TESSERIN.INI and the data files of the program folder are read and\n"
    "checked, and a broken installation is refused with the same messages as the desktop program gives.\n"
    "Log lines go to standard output (for energy, compare, table and plot, to standard error: standard output\n"
    "holds the results alone); message boxes go to standard error as \"Icon: Title: Text\".\n"
    "Exit status: 0 done, 1 the request or the start-up ended with an error, or standard output could not be\n"
    "written, 2 usage error.\n";

bool IsPositional(const OptionSpec& o) { return !o.name.starts_with('-'); }

// An option as its line of the help begins: "--out FILE", "-h, --help"; a positional argument: "KEV|-".
std::string Label(const OptionSpec& o) {
  if (IsPositional(o)) return std::string(o.value.empty() ? o.name : o.value);
  std::string label;
  for (const char c : o.name) label += c == ',' ? std::string(", ") : std::string(1, c);
  return o.value.empty() ? label : label + " " + std::string(o.value);
}

// The command as its usage line shows it; `full` adds the options it can do without.
std::string Synopsis(const Command& c, bool full) {
  std::string text(c.name);
  for (const OptionSpec& o : c.options) {
    if (!full && !o.required) continue;
    const std::string label = Label(o);
    text += " " + (o.required ? label : "[" + label + "]");
    if (IsPositional(o) && o.arity == Arity::kList) text += " [" + label + " ...]";
  }
  return text;
}

// `text` after `first`, wrapped to kLineWidth; the lines after the first
// begin with as many blanks as `first` is long.
std::string Wrapped(const std::string& first, std::string_view text) {
  std::string out = first, line;
  const std::string indent(first.size(), ' ');
  std::size_t column = first.size();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (column > indent.size() && column + 1 + word.size() > kLineWidth) {
      out += "\n" + indent;
      column = indent.size();
    } else if (column > indent.size()) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out + "\n";
}

// One line (or more, wrapped) per option: its label, then its description
// in a column; `before` and `after` hold texts that begin and end the
// descriptions, one per option.
std::string OptionLines(const std::vector<const OptionSpec*>& options, std::size_t indent,
                        const std::vector<std::string>& before = {}, const std::vector<std::string>& after = {}) {
  std::size_t widest = 0;
  for (const OptionSpec* o : options) widest = std::max(widest, Label(*o).size());
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string first = std::string(indent, ' ') + Label(*options[i]);
    first.resize(indent + widest + 2, ' ');
    text += Wrapped(first, (i < before.size() ? before[i] : "") + std::string(options[i]->help) +
                               (i < after.size() ? after[i] : ""));
  }
  return text;
}

std::vector<const OptionSpec*> Pointers(std::span<const OptionSpec> options) {
  std::vector<const OptionSpec*> pointers;
  for (const OptionSpec& o : options) pointers.push_back(&o);
  return pointers;
}

// The shared options: those `command` takes, or with none, every one followed
// by the commands it concerns where that is not every command.
std::string SharedOptionsText(const Command* command) {
  std::vector<const OptionSpec*> options;
  std::vector<std::string> concerned, values;
  for (const SharedOptionSpec& s : SharedOptionSpecs()) {
    if (command != nullptr && !command->Takes(s.uses)) continue;
    options.push_back(&s.option);
    concerned.push_back(command == nullptr && s.uses != 0 ? "for " + CommandsTaking(s.uses) + ": " : "");
    values.push_back(s.valuesFor ? s.valuesFor(command) : "");
  }
  return "Options, before or after the command:\n" + OptionLines(options, 2, concerned, values);
}

// Every command's own arguments and options with their descriptions.
std::string CommandsOptionsText() {
  std::string text = "Arguments and options of each command:\n";
  for (const Command& c : Commands()) {
    if (c.options.empty()) {
      text += "  " + std::string(c.name) + ": none\n";
      continue;
    }
    text += "  " + Synopsis(c, true) + "\n" + OptionLines(Pointers(c.options), 4);
  }
  return text;
}

// The methods, from the method table: key, name, energies, parts, data file
// and publication.
std::string MethodsText() {
  std::string text = "Methods and references:\n";
  for (const MethodInfo& m : kMethods) {
    std::string key(m.key);
    key.resize(std::max<std::size_t>(10, key.size() + 1), ' ');
    const std::string kind = m.kind == MethodKind::kReference     ? " (reference)"
                             : m.kind == MethodKind::kRecommended ? " (not in the Method menu)"
                                                                  : "";
    // The recommended value has no file of its own: it is built from its rows'.
    std::string files(m.dataFile);
    if (files.empty())
      for (std::size_t i = 0; i < std::size(kRecommendedFrom); ++i)
        files += (i == 0 ? "" : i + 1 == std::size(kRecommendedFrom) ? " and " : ", ") +
                 std::string(Row(kRecommendedFrom[i]).dataFile);
    text += "  " + key + std::string(m.name) + kind + ", " + BareNumber(m.lowestKeV) + " to " + BareNumber(m.highestKeV) +
            " keV, " + (m.givesParts ? "the total with its photo, coherent and incoherent parts" : "the total alone") +
            ", from " + files + "\n";
    text += "            " + std::string(m.citation) + "\n";
  }
  return text;
}

std::string UsageLine(std::string_view synopsis) {
  return "usage: vexal-cli [OPTIONS] " + std::string(synopsis) + "\n";
}

}  // namespace

std::string UsageText() {
  std::string text = UsageLine(kProgramSynopsis);
  text += "       vexal-cli COMMAND --help\n";
  text += "       vexal-cli --help | --version\n";
  std::size_t widest = 0;
  for (const Command& c : Commands()) widest = std::max(widest, Synopsis(c, false).size());
  for (const Command& c : Commands()) {
    std::string synopsis = Synopsis(c, false);
    synopsis.resize(widest + 2, ' ');
    text += "  " + synopsis + std::string(c.summary) + "\n";
  }
  for (const std::string& part : {CommandsOptionsText(), SharedOptionsText(nullptr), MethodsText(),
                                  std::string(kAbsorbers), std::string(kBehaviour)})
    text += "\n" + part;
  return text;
}

std::string CommandHelp(std::string_view name) {
  const Command* c = FindCommand(name);
  if (c == nullptr) return UsageText();
  std::string text = UsageLine(Synopsis(*c, true)) + OptionLines(Pointers(c->options), 2) + std::string(c->details);
  text += "\n" + SharedOptionsText(c);
  if (c->Takes(use::kAbsorbers)) text += "\n" + std::string(kAbsorbers);
  return text;
}

std::string UsageHint(std::string_view name) {
  const Command* c = FindCommand(name);
  const std::string more = c == nullptr ? "vexal-cli --help" : "vexal-cli " + std::string(c->name) + " --help";
  std::string line = UsageLine(c == nullptr ? std::string(kProgramSynopsis) : Synopsis(*c, true));
  line.pop_back();
  return line + "  (" + more + " for more)\n";
}

}  // namespace vexal::cli
