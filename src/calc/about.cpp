/*
 * Builds the About window's texts from fixed line tables and a few values of the running program,
 * and turns a program name into an icon number. The text function only reads the program state and
 * returns new strings, so it can be called repeatedly. The tables pass through one helper that
 * ends each entry with CR LF, which keeps line ends uniform across both texts. The icon lookup is
 * independent of the texts.
 */
#include "calc/about.h"

#include <string>

#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "misc/platform_name.h"
#include "program.h"

namespace vexal {
namespace {

// The programs of the suite in the order of the icon list (icon n = entry n).
constexpr std::string_view kSuitePrograms[] = {
    "Vexal",    "Dalvor",  "Pixanth", "Quorind", "Stannex", "Corvale", "Tesserin", "Lumadrin", "Fennowe",  "Gravelt",
    "Hallicor", "Ibrenna", "Jorvant", "Kestrim", "Marrowin", "Nuvelle", "Oskarth", "Prendal",  "Ruvanne", "Sylvorin"};
// Icon numbers are positions in this list, so a name inserted or moved shifts the icons after it;
// the fallback number below must then follow "Tesserin", now seventh.
static_assert(std::size(kSuitePrograms) == 20);

// The suite's main program, whose icon stands for a program not in the list.
constexpr int16_t kMainProgramIcon = 7;

constexpr const char* kAuthorship[] = {
    "Written by the Vexal developers",
    "as a program of the Tesserin suite for electron-beam microanalysis",
    "Mass absorption coefficients by three published methods:",
    "McMaster et al. (1969), Compilation of X-Ray Cross Sections,",
    "with its fits of photoelectric, coherent and incoherent parts",
    "Heinrich (1987), the MAC30 parametric formula",
    "Armstrong (1992), the MACJTA formula",
    "Line and edge energies and atomic weights of the data files",
    "come from the McMaster compilation, xraylib and xraydb",
    "Our thanks go to the analysts who tested the suite",
    "and reported what they found",
};

constexpr const char* kSupport[] = {
    "Technical support",
    "Read README.md in the Vexal source repository:",
    "it tells how to build and run the program,",
    "the settings it reads and how to report a problem.",
    "With a report, send the disk log of the session",
    "(Output menu, Save To Disk Log) and your TESSERIN.INI",
};

// Adjacent literals join into one entry up to the comma, so this holds three entries: a paragraph,
// an empty line and a paragraph. The space closing each piece keeps words apart.
constexpr const char* kDisclaimer[] = {
    "IN NO EVENT SHALL THE VEXAL DEVELOPERS OR THE CONTRIBUTORS TO THE TESSERIN SUITE BE LIABLE FOR ANY DIRECT, "
    "INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY OR CONSEQUENTIAL DAMAGES, INCLUDING LOSS OF DATA, LOSS OF USE OR "
    "WRONG ANALYTICAL RESULTS, ARISING IN ANY WAY OUT OF THE USE OF THIS PROGRAM OR OF THE VALUES IT CALCULATES, "
    "EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.",
    "",
    "THIS PROGRAM IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT "
    "LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. THE "
    "ENTIRE RISK AS TO THE QUALITY AND ACCURACY OF THE PROGRAM AND ITS RESULTS IS WITH THE USER.",
};

constexpr std::string_view kLineEnd = "\r\n";

// N is deduced from the array itself, so a table can grow without a count to update; an empty
// entry adds a bare CR LF.
template <std::size_t N>
void AppendLines(std::string& text, const char* const (&lines)[N]) {
  for (const char* line : lines) (text += line) += kLineEnd;
}

}  // namespace

int16_t MiscLoadIcon(std::string_view programName) {
  // The index counts from 0 and icons from 1: "Pixanth" at index 2 gives 3.
  for (std::size_t i = 0; i < std::size(kSuitePrograms); ++i)
    if (MiscStringsAreSame(programName, kSuitePrograms[i])) return static_cast<int16_t>(i + 1);
  return kMainProgramIcon;
}

AboutTexts AboutWindowTexts(const Program& p) {
  AboutTexts texts;
  std::string& about = texts.about;
  (about += "Program " + p.files.ExecutableName + " v. " + PlainNumber(p.startup.ProgramVersion)) += kLineEnd;
  (about += PlatformName()) += kLineEnd;
  // The platform line has already ended, so this CR LF alone makes the empty line.
  about += kLineEnd;
  AppendLines(about, kAuthorship);
  about += kLineEnd;
  AppendLines(about, kSupport);
  AppendLines(texts.disclaimer, kDisclaimer);
  return texts;
}

}  // namespace vexal
