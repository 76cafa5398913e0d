#include "cli.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>

#include "calc/range.h"
#include "calc/request.h"
#include "element/element_arrays.h"
#include "init/program_folder.h"
#include "init/startup.h"
#include "io/log.h"
#include "misc/format.h"
#include "program.h"
#include "stream_platform.h"

namespace vexal::cli {

const char* const kUsage =
    "usage: vexal-cli [--program-folder DIR] [--method mcmaster|mac30|macjta] [--kv TEXT] [--debug] COMMAND ARGS\n"
    "       vexal-cli --help | --version\n"
    "  startup                        runs the program's start-up on the program folder and prints its log\n"
    "  mac EMITTER LINE ABSORBER      the \"Calculate MAC\" request: prints the two log lines\n"
    "  range EMITTER LINE ABSORBER    the \"Calculate Range\" request: prints its log lines\n"
    "  energy ABSORBER KEV [KEV ...]  the MAC of ABSORBER at each energy in keV, one CSV line per energy:\n"
    "                                 energy,photo,coherent,incoherent,total (9 significant digits;\n"
    "                                 MAC30 and MACJTA give 0 for the three parts)\n"
    "\n"
    "  --program-folder DIR  the folder with the data files (default: $VEXAL_PROGRAM_FOLDER, else the folder of\n"
    "                        this program when it holds TESSERIN.INI, else the per-user folder\n"
    "                        $XDG_DATA_HOME/vexal, made on first use from the installed one)\n"
    "  --method NAME         the MAC method (default: mcmaster)\n"
    "  --kv TEXT             the operating voltage as typed into the KeV box (default: KiloVolts of TESSERIN.INI)\n"
    "  --debug               prints the start-up's log lines too, and turns debug mode on for the request\n"
    "                        (method warnings are logged), whatever DebugMode of TESSERIN.INI says\n"
    "  --version             prints the version\n"
    "\n"
    "Every command first runs the start-up: TESSERIN.INI and the data files of the program folder are read and\n"
    "checked, and a broken installation is refused with the same messages as the desktop program gives.\n"
    "Log lines go to standard output (for energy, to standard error: standard output holds the CSV lines\n"
    "alone); message boxes go to standard error as \"Icon: Title: Text\".\n"
    "Exit status: 0 done, 1 the request or the start-up ended with an error, or standard output could not be\n"
    "written, 2 usage error.\n";

namespace {

struct Options {
  std::string programFolder;
  int16_t method = kMcMaster;
  std::optional<std::string> kv;
  bool debug = false;
  bool help = false;
  bool version = false;
  std::string command;
  std::vector<std::string> operands;
};

struct UsageError {
  std::string text;
};

std::optional<int16_t> MethodNumber(std::string_view name) {
  if (name == "mcmaster") return kMcMaster;
  if (name == "mac30") return kMac30;
  if (name == "macjta") return kMacJta;
  return std::nullopt;
}

// Options come before the command; "--name value" and "--name=value" both work.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--help") {
      o.help = true;
      return o;
    } else if (name == "--version") {
      o.version = true;
      return o;
    } else if (name == "--debug" && !value) {
      o.debug = true;
    } else if (name == "--program-folder" || name == "--method" || name == "--kv") {
      const auto v = takeValue();
      if (!v) return UsageError{name + " needs a value"};
      if (name == "--program-folder") o.programFolder = *v;
      if (name == "--kv") o.kv = *v;
      if (name == "--method") {
        const auto m = MethodNumber(*v);
        if (!m) return UsageError{"unknown method \"" + *v + "\""};
        o.method = *m;
      }
    } else {
      return UsageError{"unknown option " + args[i]};
    }
  }
  if (i == args.size()) return UsageError{"no command given"};
  o.command = args[i++];
  o.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());

  if (o.command == "startup") {
    if (!o.operands.empty()) return UsageError{"startup takes no arguments"};
  } else if (o.command == "mac" || o.command == "range") {
    if (o.operands.size() != 3) return UsageError{o.command + " takes EMITTER LINE ABSORBER"};
  } else if (o.command == "energy") {
    if (o.operands.size() < 2) return UsageError{"energy takes ABSORBER KEV [KEV ...]"};
  } else {
    return UsageError{"unknown command \"" + o.command + "\""};
  }
  return o;
}

// A positive energy in keV written as a plain decimal number.
std::optional<float> ParseEnergy(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  return value;
}

std::string Significant9(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  return std::string(buffer, result.ptr);
}

void RunEnergies(Program& p, const Options& o, std::ostream& out) {
  std::string formula, formulaSymbol;
  const int16_t absorber = ElementGetSymbols(p, o.operands[0], 1, 0, formula, formulaSymbol);
  if (p.ErrorFlag) return;
  p.calc.MacSample[1].AtomicNumber[2] = p.elements.AtomicNumbers[absorber];

  for (std::size_t i = 1; i < o.operands.size(); ++i) {
    float energy = *ParseEnergy(o.operands[i]);
    float photo = 0.0f, coherent = 0.0f, incoherent = 0.0f, total = 0.0f;
    VexalGetMAC(p, energy, photo, coherent, incoherent, total);
    if (p.ErrorFlag) return;
    IODumpLog(p);  // method warnings first, then the value they belong to
    out << Significant9(energy) << ',' << Significant9(photo) << ',' << Significant9(coherent) << ','
        << Significant9(incoherent) << ',' << Significant9(total) << '\n';
  }
}

}  // namespace

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseOptions(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    err << "vexal-cli: " << usage->text << "\n" << kUsage;
    return kExitUsage;
  }
  const Options& o = std::get<Options>(parsed);
  if (o.help) {
    out << kUsage;
    return kExitOk;
  }
  if (o.version) {
    out << "vexal-cli " << kProgramVersionText << "\n";
    return kExitOk;
  }
  if (o.command == "energy") {
    for (std::size_t i = 1; i < o.operands.size(); ++i) {
      if (!ParseEnergy(o.operands[i])) {
        err << "vexal-cli: \"" << o.operands[i] << "\" is not a positive energy in keV\n" << kUsage;
        return kExitUsage;
      }
    }
  }

  // For "energy" standard output holds the CSV lines alone; the log goes with the messages.
  StreamPlatform platform(o.command == "energy" ? err : out, err);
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
  p.calc.MACMethod = o.method;

  if (o.command == "energy") {
    RunEnergies(p, o, out);
  } else {
    const MacRequest request{o.operands[0], o.operands[1], o.operands[2],
                             o.kv.value_or(PlainNumber(p.settings.DefaultKiloVolts))};
    if (o.command == "mac") VexalCalculate(p, request);
    if (o.command == "range") VexalCalculateRange(p, request);
  }

  const bool failed = p.ErrorFlag;
  IODumpLog(p);
  return failed ? kExitFailed : kExitOk;
}

std::string WriteFailureReason(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  return buffer != nullptr && buffer->Failure() ? ": " + buffer->Failure().message() : std::string();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int status = kExitFailed;
  try {
    status = Run(args, out, err);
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
