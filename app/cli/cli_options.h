// The command line of vexal-cli, read with CLI11 from the command table: the
// shared options (before or after the command), the command and its own
// arguments and options, checked as far as they can be without the program
// folder.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculator_state.h"

namespace vexal::cli {

struct Command;

enum class OutputFormat { Csv, Json };

// An emitter and one of its lines as typed: "Fe", "ka".
struct EmitterLine {
  std::string emitter;
  std::string line;
};

// The options every command is given, before or after it.
struct SharedOptions {
  std::string programFolder;  // empty: the folder of the executable
  MacMethod method = MacMethod::kMcMaster;
  bool allMethods = false;  // --method all (table)
  std::optional<std::string> kv;
  bool debug = false;
  OutputFormat format = OutputFormat::Csv;
  bool header = true;  // false with --no-header
};

// Each command's own arguments and options.
struct NoOptions {};  // startup
struct LineRequest {  // mac, range, compare
  std::string emitter, line, absorber;
};
struct EnergyOptions {
  std::string absorber;
  std::vector<std::string> energies;  // each KEV as typed, "-" for standard input
};
struct TableOptions {
  std::vector<EmitterLine> lines;
  std::vector<std::string> absorbers;
};
struct PlotOptions {
  std::string absorber;
  float fromKeV = 1.0f, toKeV = 20.0f;
  std::optional<EmitterLine> line;
  std::string outPath;  // absolute
};
using CommandOptions = std::variant<NoOptions, LineRequest, EnergyOptions, TableOptions, PlotOptions>;

// What CLI11 took in for the options of one command (or the shared ones):
// each option's values by its name ("--out", "ABSORBER"), still unchecked.
struct OptionWords {
  std::map<std::string, std::string, std::less<>> values;             // an option of one value
  std::map<std::string, std::vector<std::string>, std::less<>> lists;  // of two values, or any number
  std::map<std::string, bool, std::less<>> flags;

  // The value of `name`; empty when it was not given.
  const std::string& Value(std::string_view name) const;
  const std::vector<std::string>& List(std::string_view name) const;
  bool Flag(std::string_view name) const;
};

// A command to run: its row of the command table and its options.
struct ParsedCommand {
  const Command* command = nullptr;
  SharedOptions shared;
  CommandOptions own;
};

struct UsageError {
  std::string reason;
  std::string command;  // the command it concerns, for the hint; empty when none
};
struct HelpRequest {
  std::string command;  // empty: the whole usage
};
struct VersionRequest {};

using CommandLine = std::variant<ParsedCommand, UsageError, HelpRequest, VersionRequest>;

// The method as --method names it and the output shows it: "mcmaster", "mac30", "macjta".
std::string_view MethodKey(MacMethod method);

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The readers of each command's own options, from what CLI11 took in; each
// returns the reason a value is refused (the command's usage follows it).
std::optional<std::string> ReadNoOptions(const OptionWords& words, NoOptions& own);
std::optional<std::string> ReadLineRequest(const OptionWords& words, LineRequest& own);
std::optional<std::string> ReadEnergyOptions(const OptionWords& words, EnergyOptions& own);
std::optional<std::string> ReadTableOptions(const OptionWords& words, TableOptions& own);
std::optional<std::string> ReadPlotOptions(const OptionWords& words, PlotOptions& own);

// A list option's items: separated by "," or ";", blanks around them trimmed,
// empty ones dropped.
std::vector<std::string> SplitList(std::string_view list);

// The items of --absorbers: as SplitList, except that "Element:fraction"
// items next to one another (between two ";") make up one mass-fraction
// absorber: "Fe2O3,Fe:0.7,O:0.3;Si:0.47,O:0.53" holds three absorbers.
std::vector<std::string> SplitAbsorbers(std::string_view list);

}  // namespace vexal::cli
