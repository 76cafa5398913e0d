/*
 * Holds the constant tables that describe the commands and the options they share, with the
 * lookups over them. A command's row ties its help and arguments to two functions: ReadAs fills
 * the command's own alternative of CommandOptions, and RunAs later takes that same alternative out
 * and hands it to the runner, so reading has to come first. The Uses bits link the two tables: a
 * shared option concerns the commands whose bits include its own, and CommandsTaking turns bits
 * into names for the help texts.
 */
#include "command_table.h"

#include <algorithm>
#include <string>
#include <vector>
#include <variant>

#include "cli_commands.h"

namespace vexal::cli {
namespace {

// A reader and a runner of one command's own options, over CommandOptions.
template <class Own, std::optional<std::string> (*Read)(const OptionWords&, Own&)>
std::optional<std::string> ReadAs(const OptionWords& words, CommandOptions& own) {
  // emplace drops whatever alternative was held and builds a fresh Own, so the reader starts from
  // that type's defaults and RunAs finds the right alternative afterwards.
  return Read(words, own.emplace<Own>());
}
// The counterpart of ReadAs: it gives each runner, which takes its own options type, the one
// signature that the table's function pointers have.
template <class Own, bool (*Run)(CommandRun&, const Own&)>
bool RunAs(CommandRun& run, const CommandOptions& own) {
  // std::get throws std::bad_variant_access when another alternative is held, so a row must name
  // the same Own in its ReadAs and its RunAs.
  return Run(run, std::get<Own>(own));
}

// Used for the positional ABSORBER of compare, energy and plot, whose rows also carry
// use::kAbsorbers; mac and range take an element alone and have a text of their own.
constexpr std::string_view kAbsorberHelp = "the absorber: a formula, an element or mass fractions (below)";
constexpr OptionSpec kEmitter{"EMITTER", "", "the emitting element, in any letter case: Fe, fe", true};
constexpr OptionSpec kLine{"LINE", "", "its X-ray line: ka, kb, la, lb, ma or mb", true};

// Shared by mac and range. Both read it with ReadLineRequest, as compare does its own list, so the
// three positional arguments keep the same names and order in both arrays.
constexpr OptionSpec kElementRequestOptions[] = {
    kEmitter, kLine, {"ABSORBER", "", "the absorbing element, in any letter case", true}};
constexpr OptionSpec kCompareOptions[] = {kEmitter, kLine, {"ABSORBER", "", kAbsorberHelp, true}};
// KEV takes any number of values and therefore stands last: a positional argument after it could
// not be told from one more energy.
constexpr OptionSpec kEnergyOptions[] = {
    {"ABSORBER", "", kAbsorberHelp, true},
    {"KEV", "KEV|-", "an energy in keV above 0 (6.4, 1e1), or \"-\": the energies of standard input", true,
     Arity::kList},
};
// Both are named options and still required, unlike the required entries of the other commands,
// which are positional. The last example in the help holds three absorbers: Fe2O3, then Fe with O,
// then Si with O.
constexpr OptionSpec kTableOptions[] = {
    {"--lines", "LINES", "emitters and lines, \"Fe ka,Si ka,O ka\" (separated by \",\" or \";\")", true, Arity::kList},
    {"--absorbers", "ABSORBERS",
     "absorbers, \"Fe,SiO2,Fe2O3\" (separated by \",\" or \";\"); Element:fraction items next to one another form "
     "one mass-fraction absorber, so two of those are separated by \";\": \"Fe2O3;Fe:0.7,O:0.3;Si:0.47,O:0.53\"",
     true, Arity::kList},
};
// The 1 and 20 keV defaults stand here as help text only; changing the words does not change the
// range drawn. --line is a pair, so it consumes two words, as in --line Fe ka.
constexpr OptionSpec kPlotOptions[] = {
    {"ABSORBER", "", kAbsorberHelp, true},
    {"--out", "FILE", "the file to write: SVG or PNG by its extension (.svg, .png)", true},
    {"--from", "KEV", "the energy the chart starts at (default: 1 keV)"},
    {"--to", "KEV", "the energy the chart ends at (default: 20 keV)"},
    {"--line", "EMITTER LINE", "marks the energy of the emitter's line: --line Fe ka", false, Arity::kPair},
};

constexpr std::string_view kStartupDetails =
    "Reads and checks TESSERIN.INI and the data files of the program folder and prints the start-up's log.\n";

constexpr std::string_view kMacDetails =
    "The MAC of the emitting element's X-ray line in the absorbing element by the method of --method at the\n"
    "operating voltage of --kv, printed as the main window logs it. Where the method has no value the MAC fields\n"
    "are left blank and a third line says why and which method to choose instead.\n";

constexpr std::string_view kRangeDetails =
    "The MACs over 100 eV on either side of the line's energy, printed as the main window logs them. A line\n"
    "without a value leaves its MAC blank; the reason is printed once, before the first such line.\n";

// Describes by hand what the energy command writes: the column names are those of kEnergyColumns,
// and "points" and "no_value" are spelled out in its JSON writer. A change to either output has to
// be repeated here.
constexpr std::string_view kEnergyDetails =
    "The MAC of ABSORBER by the method of --method at each energy KEV. \"-\" reads the energies from standard\n"
    "input: one or more on a line, separated by blanks; a line holding anything else is refused with its number.\n"
    "CSV: the header line (left out with --no-header)\n"
    "  energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g\n"
    "then one line per energy: the energy in its shortest exact form (6.4), the MACs in cm2/g to 9 significant\n"
    "digits. McMaster, Elam and Henke split the total into photo, coherent and incoherent parts: with the\n"
    "others those fields are empty. Where the method has no value (outside the energies its publication covers,\n"
    "listed under Methods in vexal-cli --help; an element beyond a method's data) the MAC\n"
    "fields are empty and a note on standard error names the reason, once per reason.\n"
    "JSON: {\"absorber\", \"composition\": [{\"element\", \"mass_fraction\"}, ...], \"method\",\n"
    "\"points\": [{\"energy_keV\", \"photo_cm2g\", \"coherent_cm2g\", \"incoherent_cm2g\", \"total_cm2g\"}, ...]},\n"
    "null where there is no value, the reason in \"no_value\".\n";

// The CSV header quoted here repeats kCompareColumns of the compare command, and the kinds and the
// use of the source column follow its WriteCsv; keep them in step.
constexpr std::string_view kCompareDetails =
    "The MAC of ABSORBER at the energy of the emitter's line by McMaster, MAC30 and MACJTA, their spread\n"
    "(largest / smallest - 1, in %), the references (Chantler, Elam, Henke) and their median, each method's\n"
    "ratio to that median, the recommended value with its basis and uncertainty, and the MACs measured for the\n"
    "pair in EMPMAC.DAT and LITMAC.DAT with their sources (at most 20; a note says how many more).\n"
    "CSV: the header line (left out with --no-header)\n"
    "  method,kind,line_energy_keV,mac_cm2g,ratio_to_median,spread_percent,source,uncertainty_percent\n"
    "then a line each for mcmaster, mac30 and macjta (kind method), chantler, elam and henke (kind reference),\n"
    "recommended (its basis in source), the references' median (median) and each measured MAC (kind measured\n"
    "or literature, with its source). Notes on standard error explain a spread above 10 %, a method or\n"
    "reference more than 25 % off the references' median, an absorption edge within 100 eV of the line (edges\n"
    "of every shell, K to O, from EDGES.DAT) and a method or reference without a value.\n"
    "JSON: {\"emitter\", \"line\", \"absorber\", \"composition\": [{\"element\", \"mass_fraction\"}, ...],\n"
    "\"line_energy_keV\", \"methods\": [{\"method\", \"kind\", \"mac_cm2g\", \"ratio_to_median\", \"outside_band\",\n"
    "\"off_median\"}, ...], \"references_median_cm2g\", \"measured\": [{\"mac_cm2g\", \"source\", \"literature\"}, ...],\n"
    "\"measured_not_shown\", \"recommended\": {\"mac_cm2g\", \"uncertainty_percent\", \"basis\", \"basis_text\"},\n"
    "\"spread_percent\", \"spread_high\", \"nearest_edge\": {\"label\", \"energy_keV\", \"distance_eV\"}, \"edge_near\",\n"
    "\"notes\"}.\n";

// With --method all the number of data lines is the emitter lines times seven, the names listed
// here: three emitter lines give 21, whatever the number of absorbers, since those are columns.
constexpr std::string_view kTableDetails =
    "Both options may be given more than once; their items add up.\n"
    "CSV: the header line (left out with --no-header)\n"
    "  line,energy_keV,ABSORBER,ABSORBER,...\n"
    "then one line per emitter line: the line as given, its energy in keV and its MAC in cm2/g (9 significant\n"
    "digits) in each absorber by the method of --method. With --method all a method column follows energy_keV\n"
    "and every emitter line has a line per method and reference: mcmaster, mac30, macjta, chantler, elam,\n"
    "henke and recommended. A MAC without a value is an empty field\n"
    "with a note on standard error. A field holding \",\" or '\"' is quoted.\n"
    "JSON: {\"method\", \"absorbers\": [...], \"compositions\": [[{\"element\", \"mass_fraction\"}, ...], one per\n"
    "absorber], \"rows\": [{\"line\", \"energy_keV\", \"method\", \"mac_cm2g\": [one per absorber, null where there\n"
    "is no value]}, ...]}.\n";

constexpr std::string_view kPlotDetails =
    "The chart of the plot window drawn without a display: the three methods and the references (Chantler,\n"
    "Elam, Henke) over the references' shaded band against energy on log-log axes, with the absorber's\n"
    "absorption edges marked; with --line, a method more than 25 % outside the band there is ringed and each\n"
    "measured MAC of EMPMAC.DAT for the pair is a point labelled with its source. It is drawn by the module\n"
    "vexal-cli-plot.so beside this program (or in ../lib/vexal/modules); no other command loads it.\n";

// The fields follow the order of Command: name, summary, details, options, uses, read, run. The
// order of the rows shows in the help, as Commands() and CommandsTaking both keep it. A new
// command needs its Uses bits set here, or the shared options tied to those bits do not concern
// it.
constexpr Command kCommandTable[] = {
    {"startup", "runs the program's start-up on the program folder and prints its log", kStartupDetails, {},
     use::kStartupLog, ReadAs<NoOptions, ReadNoOptions>, RunAs<NoOptions, RunStartupCommand>},
    {"mac", "the \"Calculate MAC\" request: prints the two log lines", kMacDetails, kElementRequestOptions,
     use::kMethod | use::kKv, ReadAs<LineRequest, ReadLineRequest>, RunAs<LineRequest, RunMac>},
    {"range", "the \"Calculate Range\" request: prints its log lines", kRangeDetails, kElementRequestOptions,
     use::kMethod | use::kKv, ReadAs<LineRequest, ReadLineRequest>, RunAs<LineRequest, RunRange>},
    {"energy", "the MAC of ABSORBER at each energy in keV, as CSV or JSON", kEnergyDetails, kEnergyOptions,
     use::kMethod | use::kReferences | use::kFormat | use::kAbsorbers | use::kResultsAlone,
     ReadAs<EnergyOptions, ReadEnergyOptions>, RunAs<EnergyOptions, RunEnergy>},
    {"compare", "the methods, the references and the measured MACs at the line's energy", kCompareDetails,
     kCompareOptions, use::kMethod | use::kKv | use::kFormat | use::kAbsorbers | use::kResultsAlone,
     ReadAs<LineRequest, ReadLineRequest>, RunAs<LineRequest, RunCompare>},
    {"table", "the MACs of every line in every absorber, as CSV or JSON", kTableDetails, kTableOptions,
     use::kMethod | use::kReferences | use::kAllMethods | use::kKv | use::kFormat | use::kAbsorbers |
         use::kResultsAlone,
     ReadAs<TableOptions, ReadTableOptions>, RunAs<TableOptions, RunTable>},
    {"plot", "the chart of ABSORBER's MACs against energy as an SVG or PNG file", kPlotDetails, kPlotOptions,
     use::kMethod | use::kReferences | use::kKv | use::kAbsorbers | use::kResultsAlone,
     ReadAs<PlotOptions, ReadPlotOptions>, RunAs<PlotOptions, RunPlot>},
};

// The values of --method that `command` takes beside the methods.
std::string MethodValuesFor(const Command* command) {
  // This local text shares its name with a bit; the qualified use::kReferences below still means
  // the bit.
  constexpr std::string_view kReferences = "the references chantler, elam and henke and the recommended value";
  // No command means the whole usage, so the text says which commands take which values: ";
  // energy, table and plot also take the references ..., and table all: ...".
  if (command == nullptr)
    return "; " + CommandsTaking(use::kReferences) + " also take " + std::string(kReferences) + ", and " +
           CommandsTaking(use::kAllMethods) + " all: every method and reference (the list below)";
  std::string text;
  if (command->Takes(use::kReferences)) text += "; also " + std::string(kReferences);
  // Worded to continue the sentence begun by the references, so a command with kAllMethods needs
  // kReferences as well; table, the one that has it, does. For mac and range neither part is added
  // and only the closing pointer to --help remains.
  if (command->Takes(use::kAllMethods)) text += ", or all: every method and reference";
  return text + " (vexal-cli --help lists each with its energies)";
}

// An entry without bits has uses 0, and Takes(0) is true for any command because (uses & 0) == 0;
// that is how --program-folder, --debug, --help and --version reach all of them. --format and
// --no-header share kFormat, so a command gets both or neither.
constexpr SharedOptionSpec kSharedOptions[] = {
    {{"--program-folder", "DIR",
      "the folder with the data files (default: $VEXAL_PROGRAM_FOLDER, else the folder of this program when it "
      "holds TESSERIN.INI, else the per-user folder $XDG_DATA_HOME/vexal, made on first use from the installed "
      "one)"}},
    {{"--method", "NAME", "the MAC method, mcmaster (the default), mac30 or macjta, in any letter case"}, use::kMethod,
     MethodValuesFor},
    {{"--kv", "TEXT",
      "the operating voltage as typed into the KeV box (default: KiloVolts of TESSERIN.INI), against which the "
      "emitter lines are checked"},
     use::kKv},
    {{"--format", "csv|json", "CSV lines (the default) or one JSON document"}, use::kFormat},
    {{"--no-header", "", "CSV without its header line", false, Arity::kFlag}, use::kFormat},
    {{"--debug", "",
      "prints the start-up's log lines too, and turns debug mode on for the request (method warnings are logged), "
      "whatever DebugMode of TESSERIN.INI says",
      false, Arity::kFlag}},
    {{"-h,--help", "", "prints this help, or with a command the command's", false, Arity::kHelp}},
    {{"--version", "", "prints the version", false, Arity::kFlag}},
};

}  // namespace

// The span views a constant with static storage, so it and pointers into it stay valid for the
// whole run.
std::span<const Command> Commands() { return kCommandTable; }

// The comparison is exact, letter case included, so "Mac" or an empty name gives nullptr. The
// result points into the table itself and is not owned by the caller.
const Command* FindCommand(std::string_view name) {
  const auto found = std::find_if(std::begin(kCommandTable), std::end(kCommandTable),
                                  [&](const Command& c) { return c.name == name; });
  return found == std::end(kCommandTable) ? nullptr : &*found;
}

// A command is named only if it has every bit of `what`, so two bits joined with | narrow the
// list; 0 names all commands, and bits that no command has in full give an empty text.
std::string CommandsTaking(Uses what) {
  std::vector<std::string_view> names;
  for (const Command& c : kCommandTable)
    if (c.Takes(what)) names.push_back(c.name);
  std::string text;
  // The first name is tested for before the last, since a single name is both and must get no "
  // and ". With energy, table and plot the separators are "", ", " and " and ", which gives
  // "energy, table and plot".
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  return text;
}

std::span<const SharedOptionSpec> SharedOptionSpecs() { return kSharedOptions; }

}  // namespace vexal::cli
