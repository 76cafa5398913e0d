#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/absorb/methods.h"
#include "core/misc/strings.h"
#include "energy_input.h"

namespace vexal::cli {
namespace {

constexpr std::string_view kAllMethods = "all";

// What CLI11 fills in; checked and turned into Options afterwards.
struct Words {
  std::array<std::string, 3> request;  // mac, range, compare: EMITTER LINE ABSORBER
  std::string absorber;                // energy, plot
  std::string method, format, kv, from, to;
  std::vector<std::string> lines, absorbers, line, stray;
  bool noHeader = false, version = false;
};

// Splits `text` at any of `separators`, trimming blanks; empty items are kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find_first_of(separators, start);
    items.push_back(TrimBlanks(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

// The CLI11 description of the command line, writing into `o` and `w`.
// Returns the --kv option, whose presence matters.
CLI::Option* Describe(CLI::App& app, Options& o, Words& w) {
  app.set_help_flag("-h,--help");
  app.add_flag("--version", w.version);
  app.add_option("--program-folder", o.programFolder);
  app.add_option("--method", w.method);
  CLI::Option* kv = app.add_option("--kv", w.kv);
  app.add_option("--format", w.format);
  app.add_flag("--no-header", w.noHeader);
  app.add_flag("--debug", o.debug);
  // Words that are no command, and arguments beyond a command's own.
  app.add_option("stray", w.stray);
  app.fallthrough();
  app.require_subcommand(0, 1);

  app.add_subcommand("startup");
  // Only one command is parsed, so those of the same arguments share them.
  for (const char* name : {"mac", "range", "compare"}) {
    CLI::App* request = app.add_subcommand(name);
    request->add_option("EMITTER", w.request[0])->required();
    request->add_option("LINE", w.request[1])->required();
    request->add_option("ABSORBER", w.request[2])->required();
  }

  CLI::App* energy = app.add_subcommand("energy");
  energy->add_option("ABSORBER", w.absorber)->required();
  energy->add_option("KEV", o.energies)->required();

  CLI::App* table = app.add_subcommand("table");
  table->add_option("--lines", w.lines)->required();
  table->add_option("--absorbers", w.absorbers)->required();

  CLI::App* plot = app.add_subcommand("plot");
  plot->add_option("ABSORBER", w.absorber)->required();
  plot->add_option("--out", o.outPath)->required();
  plot->add_option("--from", w.from);
  plot->add_option("--to", w.to);
  plot->add_option("--line", w.line)->expected(2)->allow_extra_args(false);
  return kv;
}

std::optional<UsageError> ReadMethod(const std::string& text, Options& o) {
  if (text.empty()) return std::nullopt;
  const std::string name = ToLower(text);
  if (name == kAllMethods && o.command == "table") {
    o.allMethods = true;
    return std::nullopt;
  }
  for (const MethodInfo& method : kMethods) {
    if (method.key != name) continue;
    const bool takesReferences = o.command == "energy" || o.command == "table" || o.command == "plot";
    if (method.kind != MethodKind::kMethod && !takesReferences)
      return UsageError{"\"" + name + "\" is " +
                            (method.kind == MethodKind::kReference ? "a reference" : "no method of the Method menu") +
                            ", which " + o.command + " does not take: it takes mcmaster, mac30 or macjta",
                        o.command};
    o.method = method.method;
    return std::nullopt;
  }
  if (name == kAllMethods)
    return UsageError{"--method all is for table; " + o.command + " takes one method", o.command};
  return UsageError{"unknown method \"" + text + "\"", o.command};
}

std::optional<UsageError> ReadFormat(const std::string& text, Options& o) {
  const std::string name = ToLower(text);
  if (name.empty() || name == "csv") return std::nullopt;
  if (name == "json") {
    o.format = OutputFormat::Json;
    return std::nullopt;
  }
  return UsageError{"unknown format \"" + text + "\" (csv or json)", o.command};
}

std::optional<UsageError> ReadEnergyOperands(const Options& o) {
  if (std::count(o.energies.begin(), o.energies.end(), "-") > 1)
    return UsageError{"standard input (\"-\") can be read once", o.command};
  for (const std::string& text : o.energies)
    if (text != "-" && !ParseEnergy(text)) return UsageError{NotAnEnergy(text), o.command};
  return std::nullopt;
}

std::optional<UsageError> ReadTable(const Words& w, Options& o) {
  for (const std::string& list : w.lines) {
    for (const std::string& item : SplitList(list)) {
      std::vector<std::string_view> words = Split(item, " \t");
      const auto blank = std::remove(words.begin(), words.end(), std::string_view());
      if (blank - words.begin() != 2)
        return UsageError{"\"" + item + "\" in --lines is not an emitter and a line, as in \"Fe ka\"", o.command};
      o.lines.push_back({std::string(words[0]), std::string(words[1])});
    }
  }
  for (const std::string& list : w.absorbers) {
    const std::vector<std::string> items = SplitAbsorbers(list);
    o.absorbers.insert(o.absorbers.end(), items.begin(), items.end());
  }
  if (o.lines.empty()) return UsageError{"--lines names no line", o.command};
  if (o.absorbers.empty()) return UsageError{"--absorbers names no absorber", o.command};
  return std::nullopt;
}

std::optional<UsageError> ReadPlot(const Words& w, Options& o) {
  for (const auto& [text, limit, name] : {std::tuple{&w.from, &o.fromKeV, "--from"}, {&w.to, &o.toKeV, "--to"}}) {
    if (text->empty()) continue;
    const std::optional<float> energy = ParseEnergy(*text);
    if (!energy) return UsageError{std::string(name) + ": " + NotAnEnergy(*text), o.command};
    *limit = *energy;
  }
  if (o.toKeV <= o.fromKeV) return UsageError{"the plot must end (--to) above its start (--from)", o.command};
  if (!w.line.empty()) o.line = EmitterLine{w.line[0], w.line[1]};
  const std::string extension = ToLower(o.outPath.substr(std::min(o.outPath.rfind('.'), o.outPath.size())));
  if (extension != ".svg" && extension != ".png")
    return UsageError{"--out " + o.outPath + ": the file name must end in .svg or .png", o.command};
  // Made absolute now: the start-up makes the program folder the working folder.
  // A working folder that was removed has no path: a relative name would then
  // be taken from that other folder.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(o.outPath, ec);
  if (ec)
    return UsageError{"--out " + o.outPath + ": the working folder cannot be found (" + ec.message() + ")", o.command};
  o.outPath = absolute.string();
  return std::nullopt;
}

// Checks what CLI11 took in and completes `o`.
std::optional<UsageError> Complete(const Words& w, Options& o) {
  if (!w.stray.empty()) {
    if (o.command.empty()) return UsageError{"unknown command \"" + w.stray.front() + "\"", ""};
    return UsageError{"unexpected argument \"" + w.stray.front() + "\"", o.command};
  }
  if (o.command.empty()) return UsageError{"no command given", ""};
  if (auto error = ReadMethod(w.method, o)) return error;
  if (auto error = ReadFormat(w.format, o)) return error;
  o.header = !w.noHeader;
  if (o.command == "mac" || o.command == "range" || o.command == "compare")
    o.operands.assign(w.request.begin(), w.request.end());
  if (o.command == "energy" || o.command == "plot") o.operands = {w.absorber};
  if (o.command == "energy") return ReadEnergyOperands(o);
  if (o.command == "table") return ReadTable(w, o);
  if (o.command == "plot") return ReadPlot(w, o);
  return std::nullopt;
}

std::string ParsedCommand(const CLI::App& app) {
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

std::vector<std::string> SplitAbsorbers(std::string_view list) {
  std::vector<std::string> items;
  for (const std::string_view piece : Split(list, ";")) {
    std::string fractions;
    const auto endFractions = [&] {
      if (!fractions.empty()) items.push_back(std::move(fractions));
      fractions.clear();
    };
    for (const std::string_view item : Split(piece, ",")) {
      if (item.find(':') != std::string_view::npos) {
        fractions += (fractions.empty() ? "" : ",") + std::string(item);
        continue;
      }
      endFractions();
      if (!item.empty()) items.emplace_back(item);
    }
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
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9') || word[1] == '-') continue;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end == word.data() + word.size() && ec != std::errc::invalid_argument) return word;
  }
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (const std::optional<std::string> word = SignedNonDigitEnergy(args))
    return UsageError{NotAnEnergy(*word), "energy"};
  Options o;
  Words w;
  CLI::App app("", "vexal-cli");
  const CLI::Option* kv = Describe(app, o, w);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return HelpRequest{ParsedCommand(app)};
  } catch (const CLI::ParseError& e) {
    return UsageError{e.what(), ParsedCommand(app)};
  }
  if (w.version) return VersionRequest{};
  o.command = ParsedCommand(app);
  if (kv->count() > 0) o.kv = w.kv;
  if (auto error = Complete(w, o)) return *error;
  return o;
}

}  // namespace vexal::cli
