// EDGES.DAT, every shell's edges for the notes and the plot: what its reader
// takes and refuses, the shipped file against XEDGE.DAT, and a program whose
// file cannot be read.
#include "core/absorb/edges_dat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "calc/scan.h"
#include "core/element/elements_dat.h"
#include "core/element/record_file.h"
#include "core/misc/failure.h"
#include "shipped_program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ElementTables& Elements() {
  static const ElementTables elements = ReadElementsDat(testing::DataPath() + "ELEMENTS.DAT");
  return elements;
}

// The shell's index in ShellEdges.
std::size_t ShellIndex(std::string_view name) {
  return static_cast<std::size_t>(std::find(std::begin(kEdgeShellNames), std::end(kEdgeShellNames), name) -
                                  std::begin(kEdgeShellNames));
}

TEST(EdgesDat, ReadsEachEdgeInKeVAndNothingElse) {
  const EdgeTable table =
      ParseEdgesDat("# comment\n\nFe 26 K 7112\r\nfe 26 L3 708.1\n  Pb\t82 N7 136.3\n# Pb 82 O1 147.3\nPb 82 O7 2.5",
                    "E", Elements());
  EXPECT_EQ(table[26][ShellIndex("K")], 7.112f);
  EXPECT_EQ(table[26][ShellIndex("L3")], 708.1f / 1000.0f);
  EXPECT_EQ(table[82][ShellIndex("N7")], 136.3f / 1000.0f);
  EXPECT_EQ(table[82][ShellIndex("O7")], 2.5f / 1000.0f);
  int edges = 0;
  for (const ShellEdges& element : table)
    for (const float edge : element) edges += edge != 0.0f;
  EXPECT_EQ(edges, 4);
}

TEST(EdgesDat, RefusesABadLineNamingFileAndLine) {
  const struct {
    std::string text;
    std::string message;  // before " in EDGES.DAT on line N"
    int line;
  } cases[] = {
      {"Fe 26 K", "An edge's line must be: symbol, atomic number, shell, energy", 1},
      {"Fe 26 K 7112 eV", "An edge's line must be: symbol, atomic number, shell, energy", 1},
      {"# Fe\n\nFe 2x K 7112", "\"2x\" is no atomic number", 3},
      {"Fe 101 K 7112", "Atomic number 101 outside 1 to 100", 1},
      {"Fe 0 K 7112", "Atomic number 0 outside 1 to 100", 1},
      {"Co 26 K 7112", "\"Co\" is not the symbol of element 26", 1},
      {"Fe 26 P1 3", "Unknown shell \"P1\"", 1},
      {"Fe 26 l3 708.1", "Unknown shell \"l3\"", 1},
      {"Fe 26 K 7,112", "\"7,112\" is no energy", 1},
      {"Fe 26 K 0", "An energy must be above 0", 1},
      {"Fe 26 K -7112", "An energy must be above 0", 1},
      {"Fe 26 K nan", "An energy must be above 0", 1},
      {"Fe 26 K inf", "An energy must be above 0", 1},
      {"Fe 26 K 7112\nFe 26 L1 846.1\nFE 26 K 7112", "The FE K edge is given twice", 3},
  };
  for (const auto& c : cases) {
    try {
      ParseEdgesDat(c.text, "EDGES.DAT", Elements());
      ADD_FAILURE() << c.text << ": taken";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message + " in EDGES.DAT on line " + std::to_string(c.line)) << c.text;
    }
  }
  const std::string missing = testing::DataPath() + "NOEDGES.DAT";
  try {
    ReadEdgesDat(missing, Elements());
    ADD_FAILURE() << "a missing file taken";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "File not found: " + missing);
  }
}

// The K to M5 edges that notes name are the very ones of XEDGE.DAT, which the
// request's line check reads; EDGES.DAT adds the N and O shells.
TEST(EdgesDat, TheShippedFileHoldsXedgesEdgesAndTheNAndOShells) {
  const EdgeTable table = ReadEdgesDat(testing::DataPath() + "EDGES.DAT", Elements());
  RecordFile xedge(testing::DataPath() + "XEDGE.DAT");
  for (int16_t z = 1; z <= kMaxElements; ++z) {
    const std::array<float, 9> record = xedge.Read<9>(z + 2);
    for (std::size_t shell = 0; shell < record.size(); ++shell)
      EXPECT_EQ(table[z][shell], record[shell] > 0.0f ? record[shell] / 1000.0f : 0.0f) << z << " " << shell;
  }
  int beyondM = 0;
  for (const ShellEdges& element : table)
    for (std::size_t shell = ShellIndex("N1"); shell < element.size(); ++shell) beyondM += element[shell] != 0.0f;
  EXPECT_EQ(beyondM, 651);
  EXPECT_EQ(table[92][ShellIndex("N1")], 1.441f);
  EXPECT_EQ(table[100][ShellIndex("O7")], 14.7f / 1000.0f);
}

// A program folder whose EDGES.DAT cannot be read: no edges, the reason
// naming the file and line, and the scan and the comparison stop with it.
using EdgesDatProgram = testing::ShippedProgramTest;

TEST_F(EdgesDatProgram, ABadFileGivesNoEdgesAndSaysWhy) {
  const testing::ScratchFolder folder;
  const std::string path = folder.CopyFilesOf(testing::DataPath()) + "EDGES.DAT";
  folder.Write("EDGES.DAT", "# edges\nFe 26 K 7112\nFe 26 Q1 1\n");
  Load(folder.ProgramPath());
  EXPECT_THAT(AbsorberEdges(*p, Parse("Fe"), 1.0f, 10.0f), IsEmpty());
  EXPECT_TRUE(p->ErrorFlag);
  EXPECT_THAT(platform.Lines(), ElementsAre("Critical: AbsorberEdges: Unknown shell \"Q1\" in " + path + " on line 3"));
}

}  // namespace
}  // namespace vexal
