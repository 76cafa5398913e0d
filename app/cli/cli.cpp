#include "cli.h"

#include <filesystem>
#include <memory>
#include <variant>

#include "calc/range.h"
#include "calc/request.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "cli_usage.h"
#include "energy_input.h"
#include "init/startup.h"
#include "io/log.h"
#include "misc/file_system.h"
#include "misc/format.h"
#include "program.h"
#include "stream_platform.h"

namespace vexal::cli {
namespace {

namespace fs = std::filesystem;

bool IsNotFound(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// Why `folder` (shown as `shown`) cannot be the program folder, as the start of
// a one-line message; empty when it can.
std::string ProgramFolderProblem(const std::string& shown, const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (ec && !IsNotFound(ec)) return "the program folder " + shown + ": " + ec.message();
  if (!fs::exists(status)) return "there is no program folder " + shown;
  if (!fs::is_directory(status)) return "the program folder " + shown + " is a file, not a folder";

  const fs::path settings = ResolvePath((folder / "TESSERIN.INI").string());
  const fs::file_status settingsStatus = fs::status(settings, ec);
  if (ec && !IsNotFound(ec)) return "the program folder " + shown + ": TESSERIN.INI: " + ec.message();
  if (!fs::is_regular_file(settingsStatus)) return "the program folder " + shown + " has no TESSERIN.INI";
  return {};
}

// The executable as start-up sees it: the real one, or one of the same name
// in the folder given by --program-folder. Sets `problem` when the program
// folder cannot serve.
std::string ExecutableFor(const Options& o, const Platform& platform, std::string& problem) {
  const std::string real = platform.ExecutablePath();
  if (o.programFolder.empty()) {
    const fs::path folder = fs::path(real).parent_path();
    if (!real.empty()) problem = ProgramFolderProblem(folder.string(), folder);
    return real;
  }
  std::error_code ec;
  const fs::path folder = fs::absolute(o.programFolder, ec);
  problem = ec ? "the program folder " + o.programFolder + ": " + ec.message()
               : ProgramFolderProblem(o.programFolder, folder);
  const std::string name = real.empty() ? std::string("vexal-cli") : fs::path(real).filename().string();
  return (folder / name).string();
}

}  // namespace

namespace {

// The energies of "energy": its arguments, with standard input's in place of "-".
EnergyRead CommandEnergies(const Options& o, std::istream& in) {
  EnergyRead read;
  for (const std::string& text : o.energies) {
    if (text != "-") {
      read.energies.push_back(*ParseEnergy(text));
      continue;
    }
    EnergyRead input = ReadEnergies(in);
    if (!input.error.empty()) return input;
    read.energies.insert(read.energies.end(), input.energies.begin(), input.energies.end());
  }
  return read;
}

// The commands whose standard output holds their results alone; their log
// lines go with the messages to standard error.
bool WritesResults(const std::string& command) {
  return command == "energy" || command == "compare" || command == "table" || command == "plot";
}

int RunCommand(const Options& o, const std::vector<float>& energies, std::ostream& out, std::ostream& err) {
  StreamPlatform platform(WritesResults(o.command) ? err : out, err);
  std::string problem;
  const std::string executable = ExecutableFor(o, platform, problem);
  if (!problem.empty()) {
    err << "vexal-cli: " << problem << " (name the folder of the data files with --program-folder)\n";
    return kExitFailed;
  }

  auto program = std::make_unique<Program>(platform);
  Program& p = *program;

  // The start-up's own log lines are shown by "startup" and with --debug only.
  const bool showStartup = o.command == "startup" || o.debug;
  platform.MuteLog(!showStartup);
  const Outcome started = RunStartup(p, executable);
  IODumpLog(p);
  platform.MuteLog(false);
  if (started == Outcome::End) return kExitFailed;
  if (o.command == "startup") return kExitOk;
  if (o.debug) p.settings.DebugMode = true;
  p.calc.MACMethod = o.method;

  bool done = true;
  CommandRun run{p, o, out, err};
  if (o.command == "mac" || o.command == "range") {
    const MacRequest request{o.operands[0], o.operands[1], o.operands[2],
                             o.kv.value_or(PlainNumber(p.settings.DefaultKiloVolts))};
    if (o.command == "mac") VexalCalculate(p, request);
    if (o.command == "range") VexalCalculateRange(p, request);
  }
  if (o.command == "energy") done = RunEnergy(run, energies);
  if (o.command == "compare") done = RunCompare(run);
  if (o.command == "table") done = RunTable(run);
  if (o.command == "plot") done = RunPlot(run);

  const bool failed = !done || p.ErrorFlag;
  IODumpLog(p);
  return failed ? kExitFailed : kExitOk;
}

int UsageFailure(const UsageError& usage, std::ostream& err) {
  err << "vexal-cli: " << usage.reason << "\n" << UsageHint(usage.command);
  return kExitUsage;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const CommandLine parsed = ParseCommandLine(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) return UsageFailure(*usage, err);
  if (const auto* help = std::get_if<HelpRequest>(&parsed)) {
    out << (help->command.empty() ? UsageText() : CommandHelp(help->command));
    return kExitOk;
  }
  if (std::holds_alternative<VersionRequest>(parsed)) {
    out << "vexal-cli " << VEXAL_VERSION << "\n";
    return kExitOk;
  }
  const Options& o = std::get<Options>(parsed);
  // Standard input is read before the start-up, so that bad input is a usage error like a bad argument.
  const EnergyRead energies = CommandEnergies(o, in);
  if (!energies.error.empty()) return UsageFailure({energies.error, o.command}, err);
  return RunCommand(o, energies.energies, out, err);
}

std::string WriteFailureReason(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  return buffer != nullptr && buffer->Failure() ? ": " + buffer->Failure().message() : std::string();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
  int status = kExitFailed;
  try {
    status = Run(args, in, out, err);
    out.flush();
  } catch (const std::exception& e) {
    // An output stream that throws is reported below as output that failed.
    if (out) err << "vexal-cli: " << e.what() << "\n";
    status = kExitFailed;
  }
  // Output that did not arrive is a failure, whatever the request gave.
  if (!out) {
    err << "vexal-cli: unable to write standard output" << WriteFailureReason(out) << "\n";
    return kExitFailed;
  }
  return status;
}

}  // namespace vexal::cli
