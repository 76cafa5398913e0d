// Every command of vexal-cli described once: its name, its help, its own
// arguments and options with their descriptions, which of the shared options
// it reads, and the functions that read its options and run it. The command
// line (CLI11), the help texts and the run all walk this table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli_options.h"

namespace vexal::cli {

struct CommandRun;

enum class Arity {
  kValue,  // --out FILE, or a positional argument: one value
  kPair,   // --line EMITTER LINE: two values
  kList,   // KEV [KEV ...] or --lines LINES given more than once: any number
  kFlag,   // --debug: no value
  kHelp,   // -h, --help: the help, from any place on the command line
};

// An option or a positional argument, as CLI11 takes it and the help shows it.
struct OptionSpec {
  std::string_view name;   // CLI11's name: "--out", "-h,--help"; a positional argument's: "ABSORBER"
  std::string_view value;  // what follows an option ("FILE"); what a positional argument shows ("KEV|-")
  std::string_view help;   // its description
  bool required = false;
  Arity arity = Arity::kValue;
};

// What a command takes of the shared options, and how its output goes.
using Uses = unsigned;
namespace use {
inline constexpr Uses kMethod = 1 << 0;        // --method mcmaster, mac30 or macjta
inline constexpr Uses kReferences = 1 << 1;    // --method chantler, elam, henke or recommended too
inline constexpr Uses kAllMethods = 1 << 2;    // --method all
inline constexpr Uses kKv = 1 << 3;            // --kv: the voltage its lines are checked against
inline constexpr Uses kFormat = 1 << 4;        // --format and --no-header
inline constexpr Uses kAbsorbers = 1 << 5;     // its absorbers are formulas, elements or mass fractions
inline constexpr Uses kResultsAlone = 1 << 6;  // standard output holds its results; log lines go to standard error
inline constexpr Uses kStartupLog = 1 << 7;    // prints the start-up's log without --debug
}  // namespace use

// An option every command is given, and the commands it concerns: those that
// use all of `uses` (0: every command). `valuesFor`, where the values differ
// between commands, tells which a command takes (with none, which commands
// take which): the rest of its description.
struct SharedOptionSpec {
  OptionSpec option;
  Uses uses = 0;
  std::string (*valuesFor)(const Command* command) = nullptr;
};

// Reads a command's options into its alternative of CommandOptions; the
// reason a value is refused, if one is.
using ReadOptions = std::optional<std::string> (*)(const OptionWords& words, CommandOptions& own);
// Runs a command on the started program; false when it failed, its message written.
using RunCommandFunction = bool (*)(CommandRun& run, const CommandOptions& own);

struct Command {
  std::string_view name;
  std::string_view summary;             // its line in the whole usage
  std::string_view details;             // its own help, after its options
  std::span<const OptionSpec> options;  // its own arguments and options, in the synopsis's order
  Uses uses;
  ReadOptions read;
  RunCommandFunction run;

  bool Takes(Uses what) const { return (uses & what) == what; }
};

// The commands, in the order the usage lists them.
std::span<const Command> Commands();

// The command named `name`; none for a name that is no command.
const Command* FindCommand(std::string_view name);

// The names of the commands that use all of `what`: "energy, table and plot".
std::string CommandsTaking(Uses what);

// The shared options, in the order the usage lists them.
std::span<const SharedOptionSpec> SharedOptionSpecs();

}  // namespace vexal::cli
