/*
 * Turns the argument words into one of four results: a command to run, a usage error, a help
 * request or a version request. ParseCommandLine describes the command table to CLI11, which
 * stores the words unchecked in OptionWords. Complete then checks the shared options and calls the
 * reader of the command's table row for the rest. Readers and checks report a refusal as a
 * returned text, an empty optional meaning success, and ParseCommandLine wraps that text in a
 * UsageError with the command's name. The maps that CLI11 writes to must stay in place from the
 * description until the parse has ended.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <utility>

#include "command_table.h"
#include "core/absorb/methods.h"
#include "core/misc/strings.h"
#include "energy_input.h"

namespace vexal::cli {
namespace {

constexpr std::string_view kAllMethods = "all";

// Splits `text` at any of `separators`, trimming blanks; empty items are kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  // The end of the text closes an item too, so "a,,b" gives "a", "", "b" and an empty text gives
  // one empty item. The items are views into `text` and must not outlive it.
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find_first_of(separators, start);
    items.push_back(TrimBlanks(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

// Value and List return references, so what they give for a missing name must live as long as the
// program.
const std::string kNone;
const std::vector<std::string> kNoList;

// Adds `spec` to `app` with the description `help`, its values going into `words`.
void AddOption(CLI::App& app, const OptionSpec& spec, const std::string& help, OptionWords& words) {
  // CLI11 keeps a reference to the map entry made here and fills it during the parse. Entries of a
  // std::map do not move when others are added, so later options leave it valid. The entry's key
  // is the spec's whole name, which the readers must use in turn.
  const std::string name(spec.name);
  CLI::Option* option = nullptr;
  switch (spec.arity) {
    case Arity::kValue:
      option = app.add_option(name, words.values[name], help);
      break;
    case Arity::kPair:
      // Exactly two words are taken; a third is left over for the positional arguments instead of
      // starting another pair.
      option = app.add_option(name, words.lists[name], help)->expected(2)->allow_extra_args(false);
      break;
    case Arity::kList:
      option = app.add_option(name, words.lists[name], help);
      break;
    case Arity::kFlag:
      option = app.add_flag(name, words.flags[name], help);
      break;
    case Arity::kHelp:
      // Help has no entry in `words`: CLI11 reports it by throwing CallForHelp from the parse.
      option = app.set_help_flag(name, help);
      break;
  }
  if (spec.required) option->required();
}

// The CLI11 description of the command line from the command table: the
// shared options into `shared`, each command's own into its item of `own`.
void Describe(CLI::App& app, OptionWords& shared, std::vector<OptionWords>& own) {
  for (const SharedOptionSpec& spec : SharedOptionSpecs())
    AddOption(app, spec.option, std::string(spec.option.help) + (spec.valuesFor ? spec.valuesFor(nullptr) : ""),
              shared);
  // Words that are no command, and arguments beyond a command's own.
  app.add_option("stray", shared.lists["stray"]);
  // What a command does not recognise is passed up to the main app. This lets shared options
  // follow the command, and surplus words reach "stray".
  app.fallthrough();
  // No command at all is let through here, since --version needs none; ParseCommandLine reports
  // the missing command itself.
  app.require_subcommand(0, 1);
  const std::span<const Command> commands = Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    CLI::App* command = app.add_subcommand(std::string(commands[i].name), std::string(commands[i].summary));
    for (const OptionSpec& spec : commands[i].options) AddOption(*command, spec, std::string(spec.help), own[i]);
  }
}

// Letter case is ignored, and an empty text keeps the default method. A returned text is the
// reason for refusal.
std::optional<std::string> ReadMethod(const std::string& text, const Command& command, SharedOptions& o) {
  if (text.empty()) return std::nullopt;
  const std::string name = ToLower(text);
  if (name == kAllMethods && command.Takes(use::kAllMethods)) {
    o.allMethods = true;
    return std::nullopt;
  }
  for (const MethodInfo& method : kMethods) {
    if (method.key != name) continue;
    // A known name can still be refused: rows that are not plain methods need a command that takes
    // references.
    if (method.kind != MethodKind::kMethod && !command.Takes(use::kReferences))
      return "\"" + name + "\" is " +
             (method.kind == MethodKind::kReference ? "a reference" : "no method of the Method menu") + ", which " +
             std::string(command.name) + " does not take: it takes mcmaster, mac30 or macjta";
    o.method = method.method;
    return std::nullopt;
  }
  // Reached with "all" when the command does not take it, so the message can name those that do.
  if (name == kAllMethods)
    return "--method all is for " + CommandsTaking(use::kAllMethods) + "; " + std::string(command.name) +
           " takes one method";
  return "unknown method \"" + text + "\"";
}

std::optional<std::string> ReadFormat(const std::string& text, SharedOptions& o) {
  const std::string name = ToLower(text);
  if (name.empty() || name == "csv") return std::nullopt;
  if (name == "json") {
    o.format = OutputFormat::Json;
    return std::nullopt;
  }
  return "unknown format \"" + text + "\" (csv or json)";
}

// Checks the shared options and the command's own and completes `parsed`.
std::optional<std::string> Complete(const OptionWords& shared, const OptionWords& own, ParsedCommand& parsed) {
  // The first error ends the checks, so a bad --method is reported before a bad --format, and both
  // before the command's own options.
  const Command& command = *parsed.command;
  SharedOptions& o = parsed.shared;
  o.programFolder = shared.Value("--program-folder");
  o.debug = shared.Flag("--debug");
  if (auto error = ReadMethod(shared.Value("--method"), command, o)) return error;
  if (auto error = ReadFormat(shared.Value("--format"), o)) return error;
  o.header = !shared.Flag("--no-header");
  return command.read(own, parsed.own);
}

std::string CommandName(const CLI::App& app) {
  const std::vector<const CLI::App*> commands = app.get_subcommands([](const CLI::App* c) { return c->parsed(); });
  return commands.empty() ? std::string() : commands.front()->get_name();
}

}  // namespace

std::string_view MethodKey(MacMethod method) { return Row(method).key; }

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> items;
  for (const std::string_view item : Split(list, ",;"))
    if (!item.empty()) items.emplace_back(item);
  return items;
}

// Neighbouring items with a colon are gathered in `fractions` and joined again by commas; anything
// else closes the group. "Fe:0.7,O:0.3,Cu" gives "Fe:0.7,O:0.3" and "Cu", while "Fe:0.7,Cu,O:0.3"
// gives three items.
std::vector<std::string> SplitAbsorbers(std::string_view list) {
  std::vector<std::string> items;
  for (const std::string_view piece : Split(list, ";")) {
    std::string fractions;
    const auto endFractions = [&] {
      if (!fractions.empty()) items.push_back(std::move(fractions));
      // A moved-from string has an unspecified value, so it is emptied explicitly before the next
      // group.
      fractions.clear();
    };
    for (const std::string_view item : Split(piece, ",")) {
      if (item.find(':') != std::string_view::npos) {
        fractions += (fractions.empty() ? "" : ",") + std::string(item);
        continue;
      }
      // An empty item closes the group as well: "Fe:0.7,,O:0.3" gives two absorbers.
      endFractions();
      if (!item.empty()) items.emplace_back(item);
    }
    // A group may run to the end of the piece, and it must not join the one after the ";".
    endFractions();
  }
  return items;
}

namespace {

// A word after "energy" that is a number with a sign but no digit after it,
// as "-inf", "-nan" or "-.5": CLI11 takes it for a short option, and the
// energy it stands for would be missing. Such a word is never one of ours.
std::optional<std::string> SignedNonDigitEnergy(const std::vector<std::string>& args) {
  const auto energy = std::find(args.begin(), args.end(), "energy");
  if (energy == args.end()) return std::nullopt;
  for (auto it = energy + 1; it != args.end(); ++it) {
    const std::string& word = *it;
    // A lone "-" means standard input, "-5" is left to CLI11 and "--" begins a long option; none
    // of these is tested further.
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9') || word[1] == '-') continue;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be read as a number, so "-h" passes by. A number out of float's range
    // still counts as one.
    if (end == word.data() + word.size() && ec != std::errc::invalid_argument) return word;
  }
  return std::nullopt;
}

}  // namespace

const std::string& OptionWords::Value(std::string_view name) const {
  const auto found = values.find(name);
  return found == values.end() ? kNone : found->second;
}

const std::vector<std::string>& OptionWords::List(std::string_view name) const {
  const auto found = lists.find(name);
  return found == lists.end() ? kNoList : found->second;
}

bool OptionWords::Flag(std::string_view name) const {
  const auto found = flags.find(name);
  return found != flags.end() && found->second;
}

std::optional<std::string> ReadNoOptions(const OptionWords& /*words*/, NoOptions& /*own*/) { return std::nullopt; }

std::optional<std::string> ReadLineRequest(const OptionWords& words, LineRequest& own) {
  own = {words.Value("EMITTER"), words.Value("LINE"), words.Value("ABSORBER")};
  return std::nullopt;
}

std::optional<std::string> ReadEnergyOptions(const OptionWords& words, EnergyOptions& own) {
  own = {words.Value("ABSORBER"), words.List("KEV")};
  // Reading standard input uses it up, so a second "-" would find nothing left.
  if (std::count(own.energies.begin(), own.energies.end(), "-") > 1)
    return "standard input (\"-\") can be read once";
  // The texts are checked but kept as typed.
  for (const std::string& text : own.energies)
    if (text != "-" && !ParseEnergy(text)) return NotAnEnergy(text);
  return std::nullopt;
}

std::optional<std::string> ReadTableOptions(const OptionWords& words, TableOptions& own) {
  for (const std::string& list : words.List("--lines")) {
    for (const std::string& item : SplitList(list)) {
      // Several blanks in a row leave empty parts: "Fe  ka" splits into "Fe", "", "ka". Moving the
      // empty ones behind the others leaves two, whereas "Fe" leaves one and "Fe ka kb" three,
      // which are refused.
      std::vector<std::string_view> parts = Split(item, " \t");
      const auto blank = std::remove(parts.begin(), parts.end(), std::string_view());
      if (blank - parts.begin() != 2)
        return "\"" + item + "\" in --lines is not an emitter and a line, as in \"Fe ka\"";
      own.lines.push_back({std::string(parts[0]), std::string(parts[1])});
    }
  }
  for (const std::string& list : words.List("--absorbers")) {
    const std::vector<std::string> items = SplitAbsorbers(list);
    own.absorbers.insert(own.absorbers.end(), items.begin(), items.end());
  }
  // Tested after splitting, because a value such as "," is present yet names nothing.
  if (own.lines.empty()) return "--lines names no line";
  if (own.absorbers.empty()) return "--absorbers names no absorber";
  return std::nullopt;
}

std::optional<std::string> ReadPlotOptions(const OptionWords& words, PlotOptions& own) {
  own.absorber = words.Value("ABSORBER");
  // Each limit is written straight into `own`, so one that is not given keeps its default of 1 or
  // 20 keV. The comparison below covers the defaults too: --from 25 alone is refused, as 25 is
  // above 20.
  for (const auto& [name, limit] : {std::pair{"--from", &own.fromKeV}, {"--to", &own.toKeV}}) {
    const std::string& text = words.Value(name);
    if (text.empty()) continue;
    const std::optional<float> energy = ParseEnergy(text);
    if (!energy) return std::string(name) + ": " + NotAnEnergy(text);
    *limit = *energy;
  }
  if (own.toKeV <= own.fromKeV) return "the plot must end (--to) above its start (--from)";
  // Indexing both words relies on the option being described as a pair, for which CLI11 accepts no
  // other number of values.
  if (const std::vector<std::string>& line = words.List("--line"); !line.empty())
    own.line = EmitterLine{line[0], line[1]};
  const std::string& out = words.Value("--out");
  // Without a dot rfind gives npos, which min turns into the length, so the extension is empty and
  // refused. "Chart.PNG" gives ".png".
  const std::string extension = ToLower(out.substr(std::min(out.rfind('.'), out.size())));
  if (extension != ".svg" && extension != ".png") return "--out " + out + ": the file name must end in .svg or .png";
  // Made absolute now: the start-up makes the program folder the working folder.
  // A working folder that was removed has no path: a relative name would then
  // be taken from that other folder.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(out, ec);
  if (ec) return "--out " + out + ": the working folder cannot be found (" + ec.message() + ")";
  own.outPath = absolute.string();
  return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // Must come before the parse, where CLI11 would take such a word for an option.
  if (const std::optional<std::string> word = SignedNonDigitEnergy(args))
    return UsageError{NotAnEnergy(*word), "energy"};
  OptionWords shared;
  // Sized once, with one item per table row in the same order; resizing it after Describe would
  // break CLI11's references into it.
  std::vector<OptionWords> own(Commands().size());
  CLI::App app("", "vexal-cli");
  Describe(app, shared, own);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first or help would become a
    // usage error.
    return HelpRequest{CommandName(app)};
  } catch (const CLI::ParseError& e) {
    return UsageError{e.what(), CommandName(app)};
  }
  if (shared.Flag("--version")) return VersionRequest{};
  const std::string name = CommandName(app);
  const std::vector<std::string>& stray = shared.List("stray");
  // With no command recognised the first stray word is taken as a mistyped command, otherwise as
  // an argument too many.
  if (!stray.empty()) {
    if (name.empty()) return UsageError{"unknown command \"" + stray.front() + "\"", ""};
    return UsageError{"unexpected argument \"" + stray.front() + "\"", name};
  }
  if (name.empty()) return UsageError{"no command given", ""};
  ParsedCommand parsed;
  parsed.command = FindCommand(name);
  // The count tells --kv given with an empty value from --kv not given, which Value would both
  // show as an empty text.
  if (app.get_option("--kv")->count() > 0) parsed.shared.kv = shared.Value("--kv");
  // The row's position in the table selects the matching item of `own`, so FindCommand has to
  // return a pointer into the same table.
  const auto index = static_cast<std::size_t>(parsed.command - Commands().data());
  if (auto error = Complete(shared, own[index], parsed)) return UsageError{*error, name};
  return parsed;
}

}  // namespace vexal::cli
