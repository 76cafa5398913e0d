#include "cli.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <variant>

#include "calc/range.h"
#include "calc/request.h"
#include "calc/startup_run.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "cli_usage.h"
#include "core/misc/format.h"
#include "energy_input.h"
#include "init/list_parsing.h"
#include "init/program_folder.h"
#include "init/program_info.h"
#include "io/log.h"
#include "program.h"
#include "stream_platform.h"

namespace vexal::cli {
namespace {

// The commands whose standard output holds their results alone; their log
// lines go with the messages to standard error.
bool WritesResults(const std::string& command) {
  return command == "energy" || command == "compare" || command == "table" || command == "plot";
}

// --kv as the request reads the KeV box: its leading number.
float KiloVolts(const std::string& text) {
  const double kiloVolts = LeadingNumber(text);
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(kiloVolts, -kLargest, kLargest));
}

// Runs the command on the started program; false when it failed, its message
// written.
bool RunOnProgram(CommandRun& run, EnergyStream& energies) {
  const Options& o = run.o;
  // The operating voltage that the lines of compare, table and plot are checked
  // against; mac and range take the text itself, as the KeV box gives it.
  if (o.kv) run.p.settings.DefaultKiloVolts = KiloVolts(*o.kv);
  if (o.command == "energy") return RunEnergy(run, energies);
  if (o.command == "compare") return RunCompare(run);
  if (o.command == "table") return RunTable(run);
  if (o.command == "plot") return RunPlot(run);
  const MacRequest request{o.operands[0], o.operands[1], o.operands[2],
                           o.kv.value_or(PlainNumber(run.p.settings.DefaultKiloVolts))};
  if (o.command == "mac") VexalCalculate(run.p, request);
  if (o.command == "range") VexalCalculateRange(run.p, request);
  return !run.p.ErrorFlag;  // the procedure has shown its message
}

int UsageFailure(const UsageError& usage, std::ostream& err) {
  err << "vexal-cli: " << usage.reason << "\n" << UsageHint(usage.command);
  return kExitUsage;
}

int RunCommand(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  StreamPlatform platform(WritesResults(o.command) ? err : out, err);
  const std::string executable = platform.ExecutablePath();
  const ProgramFolderChoice folder = ChooseProgramFolder(ReadProgramFolderFacts(o.programFolder, executable));
  if (const std::string problem = ProgramFolderProblem(folder); !problem.empty()) {
    err << "vexal-cli: " << problem << " (name the folder of the data files with --program-folder)\n";
    return kExitFailed;
  }

  auto program = std::make_unique<Program>(platform);
  Program& p = *program;
  p.files.ProgramFolder = folder;

  // The start-up's own log lines are shown by "startup" and with --debug only.
  const bool showStartup = o.command == "startup" || o.debug;
  platform.MuteLog(!showStartup);
  const Outcome started = RunStartup(p, executable);
  IODumpLog(p);
  platform.MuteLog(false);
  if (started == Outcome::End) return kExitFailed;
  if (o.command == "startup") return kExitOk;
  if (o.debug) p.settings.DebugMode = true;
  p.calc.MACMethod = MethodNumber(o.method);

  CommandRun run{p, o, out, err};
  // Standard input is read while the results are written. A line that holds
  // no energy is a usage error like a bad argument; the results of the lines
  // before it have been written.
  EnergyStream energies(o.energies, in);
  const bool done = RunOnProgram(run, energies);
  const bool failed = !done;
  IODumpLog(p);
  if (!energies.Error().empty()) return UsageFailure({energies.Error(), o.command}, err);
  return failed ? kExitFailed : kExitOk;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const CommandLine parsed = ParseCommandLine(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) return UsageFailure(*usage, err);
  if (const auto* help = std::get_if<HelpRequest>(&parsed)) {
    out << (help->command.empty() ? UsageText() : CommandHelp(help->command));
    return kExitOk;
  }
  if (std::holds_alternative<VersionRequest>(parsed)) {
    out << "vexal-cli " << kProgramVersionText << "\n";
    return kExitOk;
  }
  return RunCommand(std::get<Options>(parsed), in, out, err);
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
  } catch (const std::bad_alloc&) {
    err << "vexal-cli: out of memory\n";
    status = kExitFailed;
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
