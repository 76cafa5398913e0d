// The recommended value as the command line and the log give it: its basis
// in each branch (the analyst's records, the literature's, the rule), the
// advice of a no-value line, the notes that hold each row against a
// measured value, and the references' differing placements of an edge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct Folder {
  bool literature = true;      // LITMAC.DAT as shipped, or none
  std::string own = "";        // EMPMAC.DAT's records
};

// Runs the command line on a copy of the shipped program folder; standard
// output and standard error together.
std::string RunOn(const Folder& f, std::vector<std::string> args) {
  testing::ScratchFolder folder;
  folder.CopyFilesOf(testing::DataPath(), f.literature ? std::initializer_list<std::string>{}
                                                         : std::initializer_list<std::string>{"LITMAC.DAT"});
  if (!f.own.empty()) folder.Write("EMPMAC.DAT", f.own);
  args.insert(args.begin(), {"--program-folder", folder.ProgramPath()});
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli(args, out, err), 0) << err.str();
  return out.str() + err.str();
}

TEST(Recommended, TheLogSaysWhatToTrustAndWhenTheMethodIsFarFromIt) {
  const Folder shipped, bare{false}, own{true, "O,ka,Fe,4100,\"our SX100\"\n"};
  struct Case {
    Folder folder;
    std::vector<std::string> args;
    std::vector<std::string> lines;  // each a whole line of the output
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      // The literature's two papers: their mean and spread; no method is advised where none agrees.
      {shipped,
       {"--method", "mac30", "mac", "B", "ka", "Zr"},
       {"MAC30 falls below zero for Zr at this energy (B ka, .1833 keV): no other method agrees with the "
        "recommended value here",
        "Measured: 4100 cm²/g (Bastin & Heijligers 1985-1989, literature)",
        "Measured: 4400 cm²/g (Pouchou & Pichoir 1991, literature)",
        "Recommended: 4250 cm²/g ± 4 % (literature, Bastin & Heijligers 1985-1989 and Pouchou & Pichoir 1991)"},
       {"choose MACJTA"}},
      {shipped,
       {"--method", "macjta", "mac", "B", "ka", "Zr"},
       {"MACJTA is 65 times the measured value here (4250 cm²/g): see Recommended"},
       {}},
      // The analyst's own record comes first and is what is recommended.
      {own,
       {"--method", "mac30", "mac", "O", "ka", "Fe"},
       {"Measured: 4100 cm²/g (our SX100)", "Measured: 3630 cm²/g (Bastin & Heijligers 1985-1989, literature)",
        "Recommended: 4100 cm²/g ± 3 % (measured, our SX100)"},
       {"times the measured value"}},
      // Nothing measured: the rule, and MACJTA held against it.
      {bare,
       {"--method", "macjta", "mac", "O", "ka", "Fe"},
       {"Recommended: 3903 cm²/g ± 11 % (MAC30 and the references)",
        "MACJTA is 2.1 times the recommended value here (3903 cm²/g): see Recommended"},
       {"Measured:"}},
      {bare, {"--method", "mac30", "mac", "O", "ka", "Fe"}, {}, {"times the recommended value"}},
      // The range keeps its table and says only that the method is far from the recommended value.
      {bare,
       {"--method", "macjta", "range", "O", "ka", "Fe"},
       {"MACJTA is 2.1 times the recommended value here (3903 cm²/g): see Recommended"},
       {"Recommended: "}},
  };
  for (const Case& c : cases) {
    const std::string output = RunOn(c.folder, c.args);
    SCOPED_TRACE(output);
    for (const std::string& line : c.lines) EXPECT_THAT(output, HasSubstr("\n" + line + "\n"));
    for (const std::string& text : c.absent) EXPECT_THAT(output, Not(HasSubstr(text)));
  }
}

TEST(Recommended, CompareHoldsEveryRowAgainstAMeasuredValueAndNamesDifferingEdgePlacements) {
  const Folder shipped, bare{false};
  struct Case {
    Folder folder;
    std::vector<std::string> args;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {shipped,
       {"compare", "Si", "ka", "Ta"},
       {"recommended,recommended,1.74,1490,,,\"literature, Pouchou & Pichoir 1991\",3\n",
        "measured,literature,1.74,1490,,,Pouchou & Pichoir 1991,\n",
        "note: Chantler is 2.2 times the measured value here (1490 cm²/g): see Recommended\n"},
       {"median here", "The references disagree"}},
      // Without the literature the rule takes Elam near Ta M5 and never calls it the odd one out.
      {bare,
       {"compare", "Si", "ka", "Ta"},
       {"recommended,recommended,1.74,1501.30225,,,\"Elam, near an M4,5 edge\",18\n",
        "note: Chantler is 2.2 times the recommended value here (1501 cm²/g): see Recommended\n"},
       {"The references disagree", "Elam is"}},
      {bare,
       {"compare", "O", "ka", "O"},
       {"note: Chantler places the O K edge at 532 eV, Elam and Henke at 543 eV: values between are uncertain\n"},
       {"The references disagree"}},
      {bare,
       {"compare", "O", "ka", "Fe", "--format", "json"},
       {"\"recommended\": {\n    \"mac_cm2g\": 3902.61841,\n    \"uncertainty_percent\": 11.0,\n"
        "    \"basis\": \"rule\",\n    \"basis_text\": \"MAC30 and the references\"\n  }"},
       {}},
      {shipped,
       {"compare", "O", "ka", "Fe", "--format", "json"},
       {"\"source\": \"Bastin & Heijligers 1985-1989\",\n      \"literature\": true", "\"basis\": \"literature\""},
       {}},
  };
  for (const Case& c : cases) {
    const std::string output = RunOn(c.folder, c.args);
    SCOPED_TRACE(output);
    for (const std::string& text : c.present) EXPECT_THAT(output, HasSubstr(text));
    for (const std::string& text : c.absent) EXPECT_THAT(output, Not(HasSubstr(text)));
  }
}

// --method recommended gives the rule's value wherever a method's is taken;
// mac, range and compare take only the Method menu's methods.
TEST(Recommended, IsAMethodOfEnergyTableAndPlotOnly) {
  EXPECT_THAT(RunOn({false}, {"--method", "recommended", "energy", "Fe", "0.5249", "--no-header"}),
              HasSubstr("0.5249,,,,3902.61841\n"));
  testing::ScratchFolder folder;
  folder.CopyFilesOf(testing::DataPath());
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"--program-folder", folder.ProgramPath(), "--method", "recommended", "mac", "O", "ka", "Fe"},
                        out, err),
            2);
  EXPECT_THAT(err.str(), HasSubstr("\"recommended\" is no method of the Method menu, which mac does not take: it "
                                   "takes mcmaster, mac30 or macjta"));
}

// At most 20 records of a pair are shown, and 20 unreadable lines of a file
// reported; the rest are counted in one line each.
TEST(Recommended, ManyRecordsAndBadLinesAreBounded) {
  std::string own;
  for (int i = 0; i < 1000; ++i) own += "O,ka,Fe," + std::to_string(4000 + i) + ",run\n";
  for (int i = 0; i < 500; ++i) own += "O,ka,Xx,4000,bad\n";
  const std::string log = RunOn({false, own}, {"--method", "mac30", "mac", "O", "ka", "Fe"});
  std::size_t shown = 0;
  for (std::size_t at = log.find("\nMeasured: "); at != std::string::npos; at = log.find("\nMeasured: ", at + 1)) ++shown;
  EXPECT_EQ(shown, 20u);
  EXPECT_THAT(log, HasSubstr("\nAnd 980 more records of this pair are not shown\n"));
  EXPECT_THAT(log, AllOf(HasSubstr("is skipped"), HasSubstr("And 480 more lines of ")));
  EXPECT_THAT(log, HasSubstr("EMPMAC.DAT are skipped"));
  const std::string compare = RunOn({false, own}, {"compare", "O", "ka", "Fe", "--format", "json"});
  EXPECT_THAT(compare, HasSubstr("\"measured_not_shown\": 980"));
}

}  // namespace
}  // namespace vexal
