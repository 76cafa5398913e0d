// The command line of vexal-cli, read with CLI11: the options (before or
// after the command), the command and its arguments, checked as far as they
// can be without the program folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculator_state.h"

namespace vexal::cli {

enum class OutputFormat { Csv, Json };

// An emitter and one of its lines as typed: "Fe", "ka".
struct EmitterLine {
  std::string emitter;
  std::string line;
};

struct Options {
  std::string programFolder;  // empty: the folder of the executable
  MacMethod method = MacMethod::kMcMaster;
  bool allMethods = false;  // --method all (table)
  std::optional<std::string> kv;
  bool debug = false;
  OutputFormat format = OutputFormat::Csv;
  bool header = true;  // false with --no-header

  std::string command;                  // one of kCommands
  std::vector<std::string> operands;    // mac, range, compare: EMITTER LINE ABSORBER; energy, plot: ABSORBER
  std::vector<std::string> energies;    // energy: each KEV as typed, "-" for standard input
  std::vector<EmitterLine> lines;       // table
  std::vector<std::string> absorbers;   // table
  float fromKeV = 1.0f, toKeV = 20.0f;  // plot
  std::optional<EmitterLine> line;      // plot
  std::string outPath;                  // plot
};

struct UsageError {
  std::string reason;
  std::string command;  // the command it concerns, for the hint; empty when none
};
struct HelpRequest {
  std::string command;  // empty: the whole usage
};
struct VersionRequest {};

using CommandLine = std::variant<Options, UsageError, HelpRequest, VersionRequest>;

// The method as --method names it and the output shows it: "mcmaster", "mac30", "macjta".
std::string_view MethodKey(MacMethod method);

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A list option's items: separated by "," or ";", blanks around them trimmed,
// empty ones dropped.
std::vector<std::string> SplitList(std::string_view list);

// The items of --absorbers: as SplitList, except that "Element:fraction"
// items next to one another (between two ";") make up one mass-fraction
// absorber: "Fe2O3,Fe:0.7,O:0.3;Si:0.47,O:0.53" holds three absorbers.
std::vector<std::string> SplitAbsorbers(std::string_view list);

}  // namespace vexal::cli
