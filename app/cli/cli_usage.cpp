#include "cli_usage.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/absorb/methods.h"
#include "core/misc/format.h"

namespace vexal::cli {
namespace {

struct CommandText {
  std::string_view name;
  std::string_view synopsis;  // after "vexal-cli [OPTIONS] "
  std::string_view summary;   // the line of the whole usage
  std::string_view details;   // the rest of the command's own help
};

constexpr CommandText kCommandTexts[] = {
    {"startup", "startup", "runs the program's start-up on the program folder and prints its log",
     "Reads and checks TESSERIN.INI and the data files of the program folder and prints the start-up's log.\n"},
    {"mac", "mac EMITTER LINE ABSORBER", "the \"Calculate MAC\" request: prints the two log lines",
     "The MAC of the emitting element's X-ray line (ka, kb, la, lb, ma, mb) in the absorbing element by the method\n"
     "of --method at the operating voltage of --kv, printed as the main window logs it. Where the method has\n"
     "no value the MAC fields are left blank and a third line says why and which method to choose instead.\n"},
    {"range", "range EMITTER LINE ABSORBER", "the \"Calculate Range\" request: prints its log lines",
     "The MACs over 100 eV on either side of the line's energy, printed as the main window logs them. A line\n"
     "without a value leaves its MAC blank; the reason is printed once, before the first such line.\n"},
    {"energy", "energy ABSORBER KEV|- [KEV|- ...]", "the MAC of ABSORBER at each energy in keV, as CSV or JSON",
     "The MAC of ABSORBER by the method of --method at each energy KEV (keV, a number above 0). \"-\" reads the\n"
     "energies from standard input: one or more on a line, separated by blanks; a line holding anything else is\n"
     "refused with its number.\n"
     "CSV: the header line (left out with --no-header)\n"
     "  energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g\n"
     "then one line per energy: the energy in its shortest exact form (6.4), the MACs in cm2/g to 9 significant\n"
     "digits. McMaster, Elam and Henke split the total into photo, coherent and incoherent parts: with the\n"
     "others those fields are empty. Where the method has no value (outside the energies its publication covers,\n"
     "listed under Methods in vexal-cli --help; an element beyond a method's data) the MAC\n"
     "fields are empty and a note on standard error names the reason, once per reason.\n"
     "JSON: {\"absorber\", \"composition\": [{\"element\", \"mass_fraction\"}, ...], \"method\",\n"
     "\"points\": [{\"energy_keV\", \"photo_cm2g\", \"coherent_cm2g\", \"incoherent_cm2g\", \"total_cm2g\"}, ...]},\n"
     "null where there is no value, the reason in \"no_value\".\n"},
    {"compare", "compare EMITTER LINE ABSORBER",
     "the methods, the references and the measured MACs at the line's energy",
     "The MAC of ABSORBER at the energy of the emitter's line by McMaster, MAC30 and MACJTA, their spread\n"
     "(largest / smallest - 1, in %), the references (Chantler, Elam, Henke) and their median, each method's\n"
     "ratio to that median, and the MACs measured for the pair in EMPMAC.DAT with their sources.\n"
     "CSV: the header line (left out with --no-header)\n"
     "  method,kind,line_energy_keV,mac_cm2g,ratio_to_median,spread_percent,source\n"
     "then a line each for mcmaster, mac30 and macjta (kind method), chantler, elam and henke (kind reference),\n"
     "the references' median (median) and each measured MAC (measured, with its source). Notes on standard\n"
     "error explain a spread above 10 %, a method or reference more than 25 % off the references' median, an\n"
     "absorption edge within 100 eV of the line (edges of every shell, K to O, from EDGES.DAT) and a method or\n"
     "reference without a value.\n"
     "JSON: {\"emitter\", \"line\", \"absorber\", \"composition\": [{\"element\", \"mass_fraction\"}, ...],\n"
     "\"line_energy_keV\", \"methods\": [{\"method\", \"kind\", \"mac_cm2g\", \"ratio_to_median\", \"outside_band\",\n"
     "\"off_median\"}, ...], \"references_median_cm2g\", \"measured\": [{\"mac_cm2g\", \"source\"}, ...], \"spread_percent\",\n"
     "\"spread_high\", \"nearest_edge\": {\"label\", \"energy_keV\", \"distance_eV\"}, \"edge_near\", \"notes\"}.\n"},
    {"table", "table --lines LINES --absorbers ABSORBERS", "the MACs of every line in every absorber, as CSV or JSON",
     "  --lines LINES          emitters and lines, \"Fe ka,Si ka,O ka\" (separated by \",\" or \";\")\n"
     "  --absorbers ABSORBERS  absorbers, \"Fe,SiO2,Fe2O3\" (separated by \",\" or \";\"); Element:fraction items\n"
     "                         next to one another form one mass-fraction absorber, so two of those are\n"
     "                         separated by \";\": \"Fe2O3;Fe:0.7,O:0.3;Si:0.47,O:0.53\"\n"
     "Both options may be given more than once; their items add up.\n"
     "CSV: the header line (left out with --no-header)\n"
     "  line,energy_keV,ABSORBER,ABSORBER,...\n"
     "then one line per emitter line: the line as given, its energy in keV and its MAC in cm2/g (9 significant\n"
     "digits) in each absorber by the method of --method. With --method all a method column follows energy_keV\n"
     "and every emitter line has a line per method and reference: mcmaster, mac30, macjta, chantler, elam,\n"
     "henke. A MAC without a value is an empty field\n"
     "with a note on standard error. A field holding \",\" or '\"' is quoted.\n"
     "JSON: {\"method\", \"absorbers\": [...], \"compositions\": [[{\"element\", \"mass_fraction\"}, ...], one per\n"
     "absorber], \"rows\": [{\"line\", \"energy_keV\", \"method\", \"mac_cm2g\": [one per absorber, null where there\n"
     "is no value]}, ...]}.\n"},
    {"plot", "plot ABSORBER --out FILE [--from KEV] [--to KEV] [--line EMITTER LINE]",
     "the chart of ABSORBER's MACs against energy as an SVG or PNG file",
     "  --out FILE            the file to write: SVG or PNG by its extension (.svg, .png)\n"
     "  --from KEV, --to KEV  the energy limits (default: 1 and 20 keV)\n"
     "  --line EMITTER LINE   marks the energy of the emitter's line\n"
     "The chart of the plot window drawn without a display: the three methods and the references (Chantler,\n"
     "Elam, Henke) over the references' shaded band against energy on log-log axes, with the absorber's\n"
     "absorption edges marked; with --line, a method more than 25 % outside the band there is ringed and each\n"
     "measured MAC of EMPMAC.DAT for the pair is a point labelled with its source. It is drawn by the module\n"
     "vexal-cli-plot.so beside this program (or in ../lib/vexal/modules); no other command loads it.\n"},
};

const CommandText* FindCommand(std::string_view command) {
  const auto found = std::find_if(std::begin(kCommandTexts), std::end(kCommandTexts),
                                  [&](const CommandText& c) { return c.name == command; });
  return found == std::end(kCommandTexts) ? nullptr : &*found;
}

constexpr std::string_view kProgramSynopsis = "COMMAND [ARGS]";

constexpr std::string_view kOptions =
    "Options, before or after the command:\n"
    "  --program-folder DIR  the folder with the data files (default: $VEXAL_PROGRAM_FOLDER, else the folder of\n"
    "                        this program when it holds TESSERIN.INI, else the per-user folder\n"
    "                        $XDG_DATA_HOME/vexal, made on first use from the installed one)\n"
    "  --method NAME         the MAC method (below): mcmaster (the default), mac30 or macjta, in any letter\n"
    "                        case; energy, table and plot also take the references chantler, elam and henke,\n"
    "                        and table all\n"
    "  --kv TEXT             the operating voltage as typed into the KeV box (default: KiloVolts of\n"
    "                        TESSERIN.INI), against which the lines of mac, range, compare, table and plot\n"
    "                        are checked\n"
    "  --format csv|json     energy, compare and table: CSV lines (the default) or one JSON document\n"
    "  --no-header           energy, compare and table: CSV without its header line\n"
    "  --debug               prints the start-up's log lines too, and turns debug mode on for the request\n"
    "                        (method warnings are logged), whatever DebugMode of TESSERIN.INI says\n"
    "  -h, --help            prints this help, or with a command the command's\n"
    "  --version             prints the version\n";

constexpr std::string_view kAbsorbers =
    "An ABSORBER is a chemical formula, in which letter case matters (Fe2O3, CaMg(CO3)2, CuSO4*5H2O; Co is\n"
    "cobalt, C1O1 carbon monoxide, and CO, either, is refused; \".\" is a decimal point, also without a leading\n"
    "0: Ca5(PO.448)3OH), an element\n"
    "symbol (Fe, or FE and fe in another letter case where that is no formula) or mass fractions separated by\n"
    "\",\" (Fe:0.6994,O:0.3006) summing to 1, or to 100 as weight percent, within 0.5 %. A note on standard\n"
    "error says how a text was read where that may surprise, and the JSON of energy, compare and table gives\n"
    "each absorber's composition: its elements and their mass fractions. mac and range take an element.\n";

constexpr std::string_view kBehaviour =
    "Every command first runs the start-up: TESSERIN.INI and the data files of the program folder are read and\n"
    "checked, and a broken installation is refused with the same messages as the desktop program gives.\n"
    "Log lines go to standard output (for energy, compare, table and plot, to standard error: standard output\n"
    "holds the results alone); message boxes go to standard error as \"Icon: Title: Text\".\n"
    "Exit status: 0 done, 1 the request or the start-up ended with an error, or standard output could not be\n"
    "written, 2 usage error.\n";

// The methods, from the method table: key, name, energies, parts, data file
// and publication.
std::string MethodsText() {
  std::string text = "Methods and references:\n";
  for (const MethodInfo& m : kMethods) {
    std::string key(m.key);
    key.resize(std::max<std::size_t>(10, key.size() + 1), ' ');
    const std::string kind = m.kind == MethodKind::kReference     ? " (reference)"
                             : m.kind == MethodKind::kRecommended ? " (not in the Method menu)"
                                                                  : "";
    // The recommended value has no file of its own: it is built from its rows'.
    std::string files(m.dataFile);
    if (files.empty())
      for (std::size_t i = 0; i < std::size(kRecommendedFrom); ++i)
        files += (i == 0 ? "" : i + 1 == std::size(kRecommendedFrom) ? " and " : ", ") +
                 std::string(Row(kRecommendedFrom[i]).dataFile);
    text += "  " + key + std::string(m.name) + kind + ", " + BareNumber(m.lowestKeV) + " to " + BareNumber(m.highestKeV) +
            " keV, " + (m.givesParts ? "the total with its photo, coherent and incoherent parts" : "the total alone") +
            ", from " + files + "\n";
    text += "            " + std::string(m.citation) + "\n";
  }
  return text;
}

std::string UsageLine(std::string_view synopsis) {
  return "usage: vexal-cli [OPTIONS] " + std::string(synopsis) + "\n";
}

}  // namespace

std::string UsageText() {
  std::string text = UsageLine(kProgramSynopsis);
  text += "       vexal-cli COMMAND --help\n";
  text += "       vexal-cli --help | --version\n";
  for (const CommandText& c : kCommandTexts) {
    std::string synopsis(c.synopsis.substr(0, c.synopsis.find(" [--")));
    synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 43), ' ');
    text += "  " + synopsis + std::string(c.summary) + "\n";
  }
  text += "\n";
  text += kOptions;
  text += "\n";
  text += MethodsText();
  text += "\n";
  text += kAbsorbers;
  text += "\n";
  text += kBehaviour;
  return text;
}

std::string CommandHelp(std::string_view command) {
  const CommandText* c = FindCommand(command);
  if (c == nullptr) return UsageText();
  return UsageLine(c->synopsis) + std::string(c->details) + "\n" + std::string(kOptions) + "\n" +
         std::string(kAbsorbers);
}

std::string UsageHint(std::string_view command) {
  const CommandText* c = FindCommand(command);
  const std::string more = c == nullptr ? "vexal-cli --help" : "vexal-cli " + std::string(c->name) + " --help";
  std::string line = UsageLine(c == nullptr ? kProgramSynopsis : c->synopsis);
  line.pop_back();
  return line + "  (" + more + " for more)\n";
}

}  // namespace vexal::cli
