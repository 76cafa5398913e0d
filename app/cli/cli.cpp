#include "cli.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <variant>

#include "calc/startup_run.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "cli_usage.h"
#include "command_table.h"
#include "core/misc/format.h"
#include "init/list_parsing.h"
#include "init/program_folder.h"
#include "init/program_info.h"
#include "io/log.h"
#include "program.h"
#include "stream_platform.h"

namespace vexal::cli {
namespace {

// --kv as the request reads the KeV box: its leading number.
float KiloVolts(const std::string& text) {
  const double kiloVolts = LeadingNumber(text);
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(kiloVolts, -kLargest, kLargest));
}

int UsageFailure(const UsageError& usage, std::ostream& err) {
  err << "vexal-cli: " << usage.reason << "\n" << UsageHint(usage.command);
  return kExitUsage;
}

int RunCommand(const ParsedCommand& parsed, std::istream& in, std::ostream& out, std::ostream& err) {
  const Command& command = *parsed.command;
  const SharedOptions& o = parsed.shared;
  StreamPlatform platform(command.Takes(use::kResultsAlone) ? err : out, err);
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
  platform.MuteLog(!command.Takes(use::kStartupLog) && !o.debug);
  const Outcome started = RunStartup(p, executable);
  IODumpLog(p);
  platform.MuteLog(false);
  if (started == Outcome::End) return kExitFailed;
  if (o.debug) p.settings.DebugMode = true;
  p.calc.MACMethod = MethodNumber(o.method);
  // The operating voltage that the lines of compare, table and plot are checked
  // against; mac and range take the text itself, as the KeV box gives it.
  if (o.kv) p.settings.DefaultKiloVolts = KiloVolts(*o.kv);

  CommandRun run{p, o, out, err, in, Notes(err), {}};
  const bool done = command.run(run, parsed.own);
  IODumpLog(p);
  // A line of standard input that holds no energy is a usage error like a bad
  // argument; the results of the lines before it have been written.
  if (!run.usageError.empty()) return UsageFailure({run.usageError, std::string(command.name)}, err);
  return done ? kExitOk : kExitFailed;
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
  return RunCommand(std::get<ParsedCommand>(parsed), in, out, err);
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
